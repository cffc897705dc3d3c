// The software device's textures, image surfaces and back buffer: each is its pixels in memory and
// nothing else, so that a lock hands out the pixels the compositor draws from and into.
#pragma once

#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/resources.h"

namespace platform::gfx::sdl {

class SoftwareTexture final : public Texture {
public:
    explicit SoftwareTexture(PixelBuffer&& pixels) : pixels_(std::move(pixels)) {}

    Result getLevelDesc(std::uint32_t level, SurfaceDesc& desc) override;
    Result lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect(std::uint32_t level) override;

    const PixelBuffer& pixels() const { return pixels_; }

private:
    PixelBuffer pixels_;
};

// An image surface (format A8R8G8B8 or X8R8G8B8) or the back buffer (pool D3DPOOL_DEFAULT).
class SoftwareSurface final : public Surface {
public:
    SoftwareSurface(PixelBuffer&& pixels, std::uint32_t format, std::uint32_t pool)
        : pixels_(std::move(pixels)), format_(format), pool_(pool) {}

    Result getDesc(SurfaceDesc& desc) override;
    Result lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect() override;

    PixelBuffer& pixels() { return pixels_; }

private:
    PixelBuffer pixels_;
    std::uint32_t format_;
    std::uint32_t pool_;
};

} // namespace platform::gfx::sdl
