/*
 * Builds picture files in memory for tests: intact BMP, TGA and JPEG files from 0xAARRGGBB pixels,
 * and a list of damaged ones with descriptions. The BMP and TGA writers fill a zeroed header at
 * fixed offsets and then append the rows, while JPEG goes through TurboJPEG. Pixels are expected
 * row by row from the top, width times height of them. The damaged files either promise far more
 * than they hold, name an impossible size or are intact files cut short.
 */
#include "tests/platform/picture_files.h"

#include "tests/graphics/image_files.h"

#include <turbojpeg.h>

#include <algorithm>
#include <stdexcept>

namespace platform::gfx::test {
namespace {

// Overwrites bytes that must already exist, lowest first: 0x1234 in two bytes becomes 34 12. At
// most four bytes make sense for a 32-bit value.
void putLittle(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> 8 * i & 0xFF);
    }
}

void appendLittle(std::string& out, std::uint32_t value, int bytes) {
    out.resize(out.size() + static_cast<std::size_t>(bytes));
    putLittle(out, out.size() - static_cast<std::size_t>(bytes), value, bytes);
}

// Blue, green, red and (for four bytes) alpha, as BMP and TGA store a pixel.
void appendPixel(std::string& out, std::uint32_t argb, int bytes) {
    // 0xFF112233 becomes 33 22 11 FF; with three bytes the alpha is dropped.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(argb >> (i == 3 ? 24 : 8 * i) & 0xFF));
    }
}

// Lists the colours in order of first appearance, and that position is the index bmpRow writes.
// Pixels that differ only in alpha get separate entries. An index is one byte, so at most 256
// colours fit.
std::vector<std::uint32_t> paletteOf(const std::vector<std::uint32_t>& argb) {
    std::vector<std::uint32_t> palette;
    for (const std::uint32_t pixel : argb) {
        if (std::find(palette.begin(), palette.end(), pixel) == palette.end()) {
            palette.push_back(pixel);
        }
    }
    return palette;
}

std::string bmpRow(const std::vector<std::uint32_t>& argb, std::size_t first, int width, int bitsPerPixel,
                   const std::vector<std::uint32_t>& palette) {
    std::string row;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = argb[first + static_cast<std::size_t>(x)];
        if (bitsPerPixel == 8) {
            const auto index = std::find(palette.begin(), palette.end(), pixel) - palette.begin();
            row.push_back(static_cast<char>(index));
        } else {
            appendPixel(row, pixel, bitsPerPixel / 8);
        }
    }
    // BMP rows fill whole groups of four bytes: three 24-bit pixels take 9 bytes and are padded to
    // 12.
    row.resize((row.size() + 3) / 4 * 4, '\0');
    return row;
}

// The 2 × 2 PNG with a tEXt chunk after its header whose length runs 4000 bytes past the end.
std::string pngWithTextPastTheEnd() {
    const std::string png = zolt::dxt::test::makeSolidPng(2, 2, 0xFF112233u);
    // The explicit length keeps the leading zero bytes, which would otherwise end the string. PNG
    // lengths are big-endian, so 0x0FA0 is 4000.
    const std::string text = std::string("\0\0\x0F\xA0", 4) + "tEXtComment\0damaged";
    // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk, which must come first.
    return png.substr(0, 33) + text + png.substr(33);
}

// A GIF of a 1 × 1 screen whose one frame claims 20617 × 18254 pixels.
std::string hugeGifFrame() {
    std::string gif = "GIF89a";
    appendLittle(gif, 1, 2);
    appendLittle(gif, 1, 2);
    gif += std::string("\0\0\0", 3);
    gif.push_back(',');
    // Left and top of the frame, two bytes each, written as one zero.
    appendLittle(gif, 0, 4);
    appendLittle(gif, 20617, 2);
    appendLittle(gif, 18254, 2);
    gif += std::string("\0\x02\x16\x8C\x2D\x99\x87\x2A\x1C\xDC\x33\xA0\x02\x75\xEC\x95\xFA\xA8\xDE\x60\x8C"
                       "\x04\x91\x4C\x01\x00\x3B",
                       27);
    // The parts add up to 49 bytes; one zero makes the 50 that the description names.
    gif.resize(50, '\0');
    return gif;
}

std::string hugeSvg() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\">"
                      "<rect width=\"20000\" height=\"20000\"/></svg>";
    // The markup is shorter than 130 characters, so this only adds spaces, which XML allows after
    // the root element. At four bytes a pixel the image would need 1.6 billion bytes.
    svg.resize(130, ' ');
    return svg;
}

// A run-length TGA header naming 12032 × 11008 pixels, and eight bytes of packets.
std::string hugeTga() {
    std::string tga(18, '\0');
    tga[2] = 10;
    putLittle(tga, 12, 12032, 2);
    putLittle(tga, 14, 11008, 2);
    tga[16] = 32;
    tga[17] = 0x28;
    // 0xFF starts a run of 128 equal pixels and takes a four-byte colour. The second run has only
    // two of its four bytes, so the data ends far short of the promised size.
    return tga + std::string("\xFF\x01\x02\x03\x04\xFF\x05\x06", 8);
}

std::string truncatedPgm() {
    // 200 × 100 pixels of one byte need 20000 bytes, and 64 follow.
    return "P5\n200 100\n255\n" + std::string(64, '\x7F');
}

std::string zeroWidthTga() {
    // Bytes 12 and 13 hold the width; the pixel data of the intact file stays behind them.
    return makeTga(1, 4, std::vector<std::uint32_t>(4, 0xFF000000u)).replace(12, 2, std::string(2, '\0'));
}

std::string cutToHalf(const std::string& file) {
    return file.substr(0, file.size() / 2);
}

std::vector<std::uint32_t> gradient(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both coordinates must stay below 16: 15 * 16 = 240 fits in a byte, but 16 * 16 would
            // spill into the next channel.
            pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 16) << 16 |
                             static_cast<std::uint32_t>(y * 16) << 8 | static_cast<std::uint32_t>(x ^ y));
        }
    }
    return pixels;
}

} // namespace

std::string makeBmp(int width, int height, int bitsPerPixel, const std::vector<std::uint32_t>& argb,
                    bool topDown) {
    const std::vector<std::uint32_t> palette =
        bitsPerPixel == 8 ? paletteOf(argb) : std::vector<std::uint32_t>{};
    // 14 bytes of file header, 40 of info header and 4 for each palette entry; three colours put
    // the pixels at 66.
    const std::size_t pixelOffset = 54 + 4 * palette.size();
    std::string bmp(pixelOffset, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittle(bmp, 10, static_cast<std::uint32_t>(pixelOffset), 4);
    putLittle(bmp, 14, 40, 4);
    putLittle(bmp, 18, static_cast<std::uint32_t>(width), 4);
    // A negative height marks rows stored from the top down.
    putLittle(bmp, 22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    putLittle(bmp, 26, 1, 2);
    putLittle(bmp, 28, static_cast<std::uint32_t>(bitsPerPixel), 2);
    putLittle(bmp, 46, static_cast<std::uint32_t>(palette.size()), 4);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The fourth byte of a palette entry is reserved, so the alpha is masked off.
        putLittle(bmp, 54 + 4 * i, palette[i] & 0xFFFFFFu, 4);
    }
    for (int row = 0; row < height; ++row) {
        // Without topDown the last row comes first: with a height of 4, row 0 of the file is y =
        // 3.
        const int y = topDown ? row : height - 1 - row;
        bmp += bmpRow(argb, static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width,
                      bitsPerPixel, palette);
    }
    // Written last, since the file size is known only once the padded rows are in place.
    putLittle(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
    return bmp;
}

std::string makeTga(int width, int height, const std::vector<std::uint32_t>& argb, TgaLayout layout) {
    std::string tga(18, '\0');
    // Type 2 is plain true colour and type 10 its run-length form.
    tga[2] = layout.runLength ? 10 : 2;
    putLittle(tga, 12, static_cast<std::uint32_t>(width), 2);
    putLittle(tga, 14, static_cast<std::uint32_t>(height), 2);
    tga[16] = static_cast<char>(layout.bitsPerPixel);
    // The low bits give the number of alpha bits, and 0x20 says that the first row is the top one.
    tga[17] = static_cast<char>((layout.bitsPerPixel == 32 ? 8 : 0) | (layout.topDown ? 0x20 : 0));
    const int bytes = layout.bitsPerPixel / 8;
    for (int row = 0; row < height; ++row) {
        const int y = layout.topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y * width + x)];
            if (layout.runLength) {
                tga.push_back('\0'); // a raw packet of one pixel
            }
            // Behind a packet byte a 32-bit pixel takes 5 bytes, so the run-length form made here
            // is larger than the plain one.
            appendPixel(tga, pixel, bytes);
        }
    }
    return tga;
}

std::string makeJpeg(int width, int height, const std::vector<std::uint32_t>& argb) {
    tjhandle encoder = tjInitCompress();
    unsigned char* encoded = nullptr;
    unsigned long length = 0;
    // On a little-endian machine an ARGB word lies in memory as B, G, R, A, which is what
    // TJPF_BGRA reads. A pitch of 0 means rows without padding; quality 100 and full chroma keep
    // the loss small.
    const int result = tjCompress2(encoder, reinterpret_cast<const unsigned char*>(argb.data()), width, 0,
                                   height, TJPF_BGRA, &encoded, &length, TJSAMP_444, 100, 0);
    // The data is copied before tjFree releases it. A failure becomes an empty string, so the
    // exception is thrown only after the buffer and the encoder are freed.
    std::string jpeg = result == 0 ? std::string(reinterpret_cast<const char*>(encoded), length) : "";
    tjFree(encoded);
    tjDestroy(encoder);
    if (jpeg.empty()) {
        throw std::runtime_error("the JPEG encoder failed");
    }
    return jpeg;
}

std::vector<DamagedPicture> damagedPictures() {
    // 16 × 16 is the largest size gradient can fill without overflowing a channel.
    const std::vector<std::uint32_t> pixels = gradient(16, 16);
    return {
        {"a PNG whose tEXt chunk runs past the end", pngWithTextPastTheEnd()},
        {"a 50-byte GIF of a 20617 x 18254 frame", hugeGifFrame()},
        {"a 130-byte SVG of 20000 x 20000", hugeSvg()},
        {"a 26-byte TGA of 12032 x 11008", hugeTga()},
        {"a truncated PGM of 20000 pixels", truncatedPgm()},
        {"a TGA of width 0", zeroWidthTga()},
        {"a truncated PNG", cutToHalf(zolt::dxt::test::makePng(16, 16, pixels))},
        {"a truncated JPEG", cutToHalf(makeJpeg(16, 16, pixels))},
        {"a truncated BMP", cutToHalf(makeBmp(16, 16, 24, pixels))},
    };
}

} // namespace platform::gfx::test
