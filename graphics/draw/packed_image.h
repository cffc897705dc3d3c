// Reading image files whole: the packed ".ztx" / ".zsf" container (a plain header, then a zlib body
// scrambled with the low byte of the extension's key) and plain image files.
#pragma once

#include "foundation/byte_array.h"
#include "platform/gfx/image_decoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace zolt::dxt::material {

struct PackedImageHeader {
    std::int32_t version = 0;
    std::uint8_t flags = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t unpackedSize = 0;
};

struct PackedImage {
    PackedImageHeader header;
    // The image file the body unpacks to.
    ByteArray file;
};

// True when the path's extension is "ztx" or "zsf" (case-sensitive).
bool isPackedImagePath(const char16_t* path);

// Reads and unpacks a packed file, its body keyed with the key store's entry for the path's extension.
// A header whose width and height lie outside the image budget (platform/gfx/image_budget.h) or whose
// unpacked size lies outside the unpacker's range, and a body that does not unpack, raise IOException
// naming the path; the reader's exceptions pass on.
PackedImage readPackedImage(const char16_t* path);

// Every byte of a file; an empty file gives an empty array.
ByteArray readWholeFile(const char16_t* path);

// The size of the picture a packed or plain image file holds, from the picture's own header: nothing
// is decoded. False when the decoder does not know the picture (the load then reports it); the
// readers' exceptions pass on.
bool measureImageFile(const char16_t* path, platform::gfx::ImageSize& size);

// The bytes of an array, as the image loaders take them.
std::span<const std::byte> bytesOf(const ByteArray& file);

// The text of a failed image load: "画像の読込みに失敗しました。：" and the path.
[[noreturn]] void throwImageLoadFailure(const char16_t* path);

} // namespace zolt::dxt::material
