/*
 * Checks rectangles against the image bounds and hands out raw pointers into the pixel vector.
 * lock and copyPixels both depend on contains, which has to pass before a position in the pixels
 * is worked out. The lock flag matters to lock and unlock alone: copyPixels does not look at it.
 */
#include "platform/gfx/pixel_buffer.h"

#include <algorithm>

namespace platform::gfx {

bool PixelBuffer::contains(const Rect& rect) const {
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= static_cast<std::int32_t>(width_) &&
           rect.bottom <= static_cast<std::int32_t>(height_);
}

Result PixelBuffer::lock(LockedRect& locked, const Rect* rect) {
    const Rect area = rect ? *rect : whole();
    if (locked_ || !contains(area)) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = true;
    locked.pitch = pitch();
    // The index counts pixels while the pitch counts bytes: in a buffer 100 wide, left 5 and top 2
    // start at element 205, and the next row lies 400 bytes further on.
    locked.bits = pixels_.data() + static_cast<std::size_t>(area.top) * width_ + area.left;
    return D3D_OK;
}

Result PixelBuffer::unlock() {
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    return D3D_OK;
}

Result copyPixels(const PixelBuffer& source, const Rect& rect, PixelBuffer& destination, Point at) {
    const Rect target{at.x, at.y, at.x + rect.width(), at.y + rect.height()};
    if (!source.contains(rect) || !destination.contains(target)) {
        return D3DERR_INVALIDCALL;
    }
    for (std::int32_t row = 0; row < rect.height(); ++row) {
        const auto from = source.pixels().begin() + (rect.top + row) * source.width() + rect.left;
        std::copy_n(from, rect.width(),
                    destination.pixels().begin() + (at.y + row) * destination.width() + at.x);
    }
    return D3D_OK;
}

} // namespace platform::gfx
