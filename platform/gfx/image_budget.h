// The one limit on a decoded picture, for textures, surfaces and window icons alike. Every decoder
// checks the size its file's header names against it before it allocates a pixel: a damaged header
// could otherwise ask for far more memory than there is.
#pragma once

#include "platform/gfx/image_decoder.h"

#include <cstdint>

namespace platform::gfx {

inline constexpr std::uint64_t maxImageSide = 16384;
inline constexpr std::uint64_t maxImageBytes = 64ull << 20;

// Sides of 1 to maxImageSide pixels whose ARGB pixels take at most maxImageBytes.
constexpr bool fitsImageBudget(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && height >= 1 && width <= maxImageSide && height <= maxImageSide &&
           width * height * sizeof(std::uint32_t) <= maxImageBytes;
}

// Sizes the image for width × height pixels (all 0) when that fits the budget; otherwise leaves it
// as it is and returns false.
inline bool allocateImage(Image& image, std::uint64_t width, std::uint64_t height) {
    if (!fitsImageBudget(width, height)) {
        return false;
    }
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    image.pixels.assign(static_cast<std::size_t>(width * height), 0u);
    return true;
}

} // namespace platform::gfx
