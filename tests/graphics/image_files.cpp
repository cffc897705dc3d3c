/*
 * Builds PNG files and packed images in memory, so that tests can state their pixels in code. The
 * PNG builders gather header, palette and rows as strings and pass each through one chunk writer,
 * which adds length and checksum. Packing puts a small header in front of a compressed image file.
 * PNG numbers are big-endian while those of the packed header are little-endian, so the two append
 * helpers must not be swapped.
 */
#include "tests/graphics/image_files.h"

#include <zlib.h>

namespace zolt::dxt::test {
namespace {

// Highest byte first: 0x12345678 is written as 12 34 56 78.
void appendBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift & 0xFF));
    }
}

void appendLittle32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift <= 24; shift += 8) {
        out.push_back(static_cast<char>(value >> shift & 0xFF));
    }
}

std::string compressed(const std::string& data) {
    // On the way in, length is the room available, with compressBound giving the worst case. On
    // the way out it is the size actually written, so the string has to be cut to it.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(length);
    return out;
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
    appendBig32(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined before
    // it is computed.
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    appendBig32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                      static_cast<uInt>(typed.size()))));
}

} // namespace

std::string makePng(int width, int height, const std::vector<std::uint32_t>& argb) {
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    appendBig32(header, static_cast<std::uint32_t>(width));
    appendBig32(header, static_cast<std::uint32_t>(height));
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    appendChunk(png, "IHDR", header);
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back('\0'); // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y) * width + x];
            // ARGB input becomes RGBA bytes: 0x8000FF00 is written as 00 FF 00 80.
            for (const int shift : {16, 8, 0, 24}) {
                rows.push_back(static_cast<char>(pixel >> shift & 0xFF));
            }
        }
    }
    appendChunk(png, "IDAT", compressed(rows));
    appendChunk(png, "IEND", "");
    return png;
}

// Gives a PNG whose header states any size while its pixel data stays that of a 2 × 2 image. The
// checksum is computed anew, so the header chunk itself remains valid.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = makePng(2, 2, {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0xFF123456u});
    std::string header;
    appendBig32(header, width);
    appendBig32(header, height);
    // Offset 24 is past the signature (8), the chunk's length and type (4 + 4) and both dimensions
    // (8). The five bytes there hold the format and are kept.
    header += png.substr(24, 5);
    std::string chunk;
    appendChunk(chunk, "IHDR", header);
    // The new chunk is as long as the old one, 4 + 4 + 13 + 4 = 25 bytes, so the chunks after it
    // stay in place.
    return png.replace(8, chunk.size(), chunk);
}

std::string makePalettePng(int width, int height, const std::vector<std::uint32_t>& palette,
                           const std::vector<std::uint8_t>& indices) {
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    appendBig32(header, static_cast<std::uint32_t>(width));
    appendBig32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8-bit palette indices, no interlace
    appendChunk(png, "IHDR", header);
    std::string colours;
    std::string alphas;
    for (const std::uint32_t entry : palette) {
        for (const int shift : {16, 8, 0}) {
            colours.push_back(static_cast<char>(entry >> shift & 0xFF));
        }
        // A palette chunk holds only RGB, so the alphas go in the same order into a transparency
        // chunk of their own.
        alphas.push_back(static_cast<char>(entry >> 24));
    }
    appendChunk(png, "PLTE", colours);
    appendChunk(png, "tRNS", alphas);
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back('\0');
        for (int x = 0; x < width; ++x) {
            rows.push_back(static_cast<char>(indices[static_cast<std::size_t>(y) * width + x]));
        }
    }
    appendChunk(png, "IDAT", compressed(rows));
    appendChunk(png, "IEND", "");
    return png;
}

std::string makeSolidPng(int width, int height, std::uint32_t argb) {
    return makePng(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb));
}

std::string packImage(const std::string& imageFile, PackedHeader header, std::uint32_t key) {
    std::string out;
    appendLittle32(out, static_cast<std::uint32_t>(header.version));
    out.push_back(static_cast<char>(header.flags));
    appendLittle32(out, static_cast<std::uint32_t>(header.width));
    appendLittle32(out, static_cast<std::uint32_t>(header.height));
    // A test can state an unpacked size that differs from the real one. Without one, the true size
    // of the image file is written.
    const std::int32_t unpacked = header.unpackedSize.value_or(static_cast<std::int32_t>(imageFile.size()));
    appendLittle32(out, static_cast<std::uint32_t>(unpacked));
    for (const char byte : compressed(imageFile)) {
        // Only the lowest byte of the key is used, so 0x1234 acts as 0x34. It is applied to the
        // compressed data alone, and the 17 header bytes stay readable.
        out.push_back(static_cast<char>(byte ^ static_cast<char>(key & 0xFF)));
    }
    return out;
}

} // namespace zolt::dxt::test
