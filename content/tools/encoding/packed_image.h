// The packed image container of ".ztx" textures and ".zsf" full-screen pictures.
#pragma once

#include "content/tools/encoding/byte_order.h"

#include <cstdint>
#include <span>

namespace vesk::content {

// Offsets of the container's plain header; the zlib body starts right after it.
inline constexpr std::size_t packedHeaderSize = 17;
inline constexpr std::uint32_t packedFormatVersion = 1;
// Flag bit set when the body is scrambled (the key's low byte is not 0).
inline constexpr std::uint8_t packedFlagScrambled = 0x01;

struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Width and height from a PNG file's IHDR chunk; throws std::invalid_argument when the bytes are no PNG.
ImageSize readPngSize(std::span<const std::uint8_t> png);

// Packs an image file: header (version, flags, width, height, the image file's size), then the image
// compressed with zlib, every body byte XORed with the key's low byte.
Bytes packImage(std::span<const std::uint8_t> imageFile, ImageSize size, std::uint32_t key);

} // namespace vesk::content
