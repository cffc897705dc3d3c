// Image files the decoder tests make byte by byte: BMP, TGA and JPEG pictures of given pixels, and
// the damaged files that fuzzing found, each of which must be refused without a hang or a large
// allocation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx::test {

// A BMP of width × height ARGB pixels (rows top to bottom in the vector), 8, 24 or 32 bits per pixel,
// its rows stored bottom up unless topDown. An 8-bit file gets the distinct colours as its palette.
std::string makeBmp(int width, int height, int bitsPerPixel, const std::vector<std::uint32_t>& argb,
                    bool topDown = false);

// A true-colour TGA of 24 or 32 bits, uncompressed or run-length, rows top down or bottom up.
struct TgaLayout {
    int bitsPerPixel = 32;
    bool runLength = false;
    bool topDown = true;
};
std::string makeTga(int width, int height, const std::vector<std::uint32_t>& argb, TgaLayout layout = {});

// A baseline JPEG of the pixels (alpha dropped), 4:4:4, quality 100.
std::string makeJpeg(int width, int height, const std::vector<std::uint32_t>& argb);

struct DamagedPicture {
    const char* name;
    std::string bytes;
};
std::vector<DamagedPicture> damagedPictures();

} // namespace platform::gfx::test
