/*
 * Reads a picture's dimensions from the front of a PNG and wraps a whole image file in a
 * compressed container. The picture is never decoded: packing stores the size it is given and
 * treats the file as plain bytes.
 */
#include "content/tools/encoding/packed_image.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <zlib.h>

namespace vesk::content {

namespace {

constexpr std::array<std::uint8_t, 8> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Does no bounds check: four bytes must exist at the offset. Widening to unsigned first keeps a
// high top byte from being shifted into a sign bit.
std::int32_t readBig32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(
        std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
        std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]});
}

Bytes compress(std::span<const std::uint8_t> data) {
    // The worst-case size goes in as the buffer's capacity; zlib replaces it with the real length,
    // to which the buffer is then cut.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    Bytes out(length);
    if (compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        throw std::runtime_error("zlib could not compress the image");
    }
    out.resize(length);
    return out;
}

} // namespace

// The length test runs first because the comparisons read up to byte 15 and the height ends at
// byte 23.
ImageSize readPngSize(std::span<const std::uint8_t> png) {
    // Signature, then the IHDR chunk: length, type, width, height (big-endian).
    if (png.size() < 24 || !std::equal(pngSignature.begin(), pngSignature.end(), png.begin()) ||
        !std::equal(png.begin() + 12, png.begin() + 16, "IHDR")) {
        throw std::invalid_argument("not a PNG file");
    }
    return {readBig32(png, 16), readBig32(png, 20)};
}

Bytes packImage(std::span<const std::uint8_t> imageFile, ImageSize size, std::uint32_t key) {
    // Only the low byte counts: key 0x1200 gives 0, which leaves the flag clear and the body
    // unchanged by the XOR.
    const auto bodyKey = static_cast<std::uint8_t>(key);
    Bytes out;
    appendLittle32(out, packedFormatVersion);
    out.push_back(bodyKey != 0 ? packedFlagScrambled : 0);
    appendLittle32(out, static_cast<std::uint32_t>(size.width));
    appendLittle32(out, static_cast<std::uint32_t>(size.height));
    appendLittle32(out, static_cast<std::uint32_t>(imageFile.size()));
    for (std::uint8_t byte : compress(imageFile)) {
        out.push_back(byte ^ bodyKey);
    }
    return out;
}

} // namespace vesk::content
