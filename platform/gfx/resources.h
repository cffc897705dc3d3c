// The device's memory objects: image surfaces, textures and vertex buffers, each locked for CPU access.
#pragma once

#include "platform/gfx/results.h"
#include "platform/gfx/types.h"

#include <cstdint>

namespace platform::gfx {

// A 2D block of pixels: an image surface or the back buffer.
class Surface {
public:
    virtual ~Surface() = default;
    virtual Result getDesc(SurfaceDesc& desc) = 0;
    // A null rect locks the whole surface. The memory stays valid until unlockRect.
    virtual Result lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) = 0;
    virtual Result unlockRect() = 0;
};

// A texture of one level in A8R8G8B8 whose pixels a lock can read as well as write.
class Texture {
public:
    virtual ~Texture() = default;
    virtual Result getLevelDesc(std::uint32_t level, SurfaceDesc& desc) = 0;
    virtual Result lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect,
                            std::uint32_t flags) = 0;
    // Commits what was written during the lock to the texture that draws use.
    virtual Result unlockRect(std::uint32_t level) = 0;
};

// Vertices in the layout of the buffer's vertex format.
class VertexBuffer {
public:
    virtual ~VertexBuffer() = default;
    // A size of 0 locks the whole buffer.
    virtual Result lock(std::uint32_t offset, std::uint32_t size, void*& data, std::uint32_t flags) = 0;
    virtual Result unlock() = 0;
    virtual std::uint32_t length() const = 0;
};

} // namespace platform::gfx
