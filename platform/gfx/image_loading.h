// Textures and surfaces filled from image files in memory, with an optional colour key: every pixel
// of exactly the key's colour (alpha included) becomes transparent black. A key of 0 keys nothing.
#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/image_decoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::gfx {

// An A8R8G8B8 texture of the image's own size, in the given pool.
Result createTextureFromFileInMemory(Device& device, std::span<const std::byte> file, std::uint32_t pool,
                                     std::uint32_t colourKey, std::unique_ptr<Texture>& texture);

// Decodes the file; an image whose pixels do not fill its size counts as undecodable.
Result decodeImageFile(std::span<const std::byte> file, Image& image);

// The image's pixels laid out as a width × height surface from its top-left corner: what does not fit
// is cut off, what the image does not cover is opaque black.
std::vector<std::uint32_t> fittedPixels(Image&& image, std::uint32_t width, std::uint32_t height);

// Copies the image into the surface from its top-left corner, unscaled; what does not fit is cut off.
Result loadSurfaceFromFileInMemory(Surface& surface, std::span<const std::byte> file,
                                   std::uint32_t colourKey);

// Width and height of the image in the file.
Result getImageInfoFromFileInMemory(std::span<const std::byte> file, std::uint32_t& width,
                                    std::uint32_t& height);

// Writes pixels into a locked A8R8G8B8 (or X8R8G8B8) surface of at least the image's size.
void copyImageToLocked(const Image& image, std::uint32_t colourKey, const LockedRect& locked,
                       std::uint32_t width, std::uint32_t height);

} // namespace platform::gfx
