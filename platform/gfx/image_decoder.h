// Decodes image files (PNG, JPEG, BMP, TGA) held in memory into ARGB pixels.
#pragma once

#include "platform/backend.h"
#include "platform/gfx/results.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::gfx {

// Pixels as 32-bit ARGB, rows top to bottom, width × height of them.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // D3DXERR_INVALIDDATA when the bytes are no whole image of a known format or name a picture beyond
    // the image budget (image_budget.h).
    virtual Result decode(std::span<const std::byte> file, Image& image) = 0;
    // The size the file's picture has, with the same refusals as decode; a decoder that cannot read a
    // header alone decodes the picture to learn it.
    virtual Result measure(std::span<const std::byte> file, ImageSize& size) {
        Image image;
        const Result decoded = decode(file, image);
        if (succeeded(decoded)) {
            size = {image.width, image.height};
        }
        return decoded;
    }
};

} // namespace platform::gfx

template <> platform::gfx::ImageDecoder& platform::Backend<platform::gfx::ImageDecoder>::real();

namespace platform::gfx {

inline ImageDecoder& imageDecoder() {
    return Backend<ImageDecoder>::get();
}

} // namespace platform::gfx
