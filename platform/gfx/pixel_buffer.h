// The CPU copy of a texture's or surface's pixels (32-bit ARGB, rows top to bottom) and the lock
// rules both backends share: one lock at a time, rectangles inside the image.
#pragma once

#include "platform/gfx/results.h"
#include "platform/gfx/types.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

class PixelBuffer {
public:
    PixelBuffer(std::uint32_t width, std::uint32_t height, std::uint32_t fill = 0)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}
    // Takes the pixels as its own: width × height of them (more are cut off, missing ones are 0).
    PixelBuffer(std::uint32_t width, std::uint32_t height, std::vector<std::uint32_t>&& pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {
        pixels_.resize(static_cast<std::size_t>(width) * height);
    }

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    std::int32_t pitch() const { return static_cast<std::int32_t>(width_ * 4); }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels_[y * width_ + x]; }

    // D3DERR_INVALIDCALL while locked or for a rectangle that leaves the image.
    Result lock(LockedRect& locked, const Rect* rect);
    Result unlock();
    bool locked() const { return locked_; }
    // The whole image, or the rectangle inside it; false when it leaves the image or is empty.
    bool contains(const Rect& rect) const;
    Rect whole() const {
        return {0, 0, static_cast<std::int32_t>(width_), static_cast<std::int32_t>(height_)};
    }

private:
    std::uint32_t width_;
    std::uint32_t height_;
    std::vector<std::uint32_t> pixels_;
    bool locked_ = false;
};

// Copies a rectangle of one buffer into another at a point; D3DERR_INVALIDCALL when either side
// leaves its image.
Result copyPixels(const PixelBuffer& source, const Rect& rect, PixelBuffer& destination, Point at);

} // namespace platform::gfx
