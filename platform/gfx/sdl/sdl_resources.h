// The SDL backend's textures and image surfaces (an SDL texture and the CPU copy a lock reads and
// writes, uploaded once before the next draw that uses it) and the back buffer (a render-target
// texture whose lock reads the rendered pixels).
#pragma once

#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/sdl/sdl_renderer_owner.h"

#include <optional>

namespace platform::gfx::sdl {

class SdlTexture final : public Texture {
public:
    SdlTexture(SharedRenderer renderer, SDL_Texture* texture, PixelBuffer&& pixels);

    Result getLevelDesc(std::uint32_t level, SurfaceDesc& desc) override;
    Result lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect(std::uint32_t level) override;

    // The SDL texture, holding the pixels as they were last unlocked.
    SDL_Texture* texture();
    // The same colours with every alpha 255, for modes whose alpha comes from the vertex colour only.
    SDL_Texture* opaqueTwin();
    const PixelBuffer& pixels() const { return pixels_; }

private:
    SharedRenderer renderer_;
    OwnedSdlTexture texture_;
    OwnedSdlTexture twin_;
    bool twinCurrent_ = false;
    bool uploaded_ = false;
    PixelBuffer pixels_;
};

class SdlImageSurface final : public Surface {
public:
    SdlImageSurface(SharedRenderer renderer, SDL_Texture* texture, PixelBuffer&& pixels,
                    std::uint32_t format);

    Result getDesc(SurfaceDesc& desc) override;
    Result lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect() override;

    // The SDL texture that copies draw from, holding the pixels as they were last committed.
    SDL_Texture* texture();
    PixelBuffer& pixels() { return pixels_; }
    // The CPU pixels are handed to the texture before it is next drawn from.
    void commit() { uploaded_ = false; }

private:
    OwnedSdlTexture texture_;
    PixelBuffer pixels_;
    std::uint32_t format_;
    bool uploaded_ = false;
};

class SdlBackBuffer final : public Surface {
public:
    SdlBackBuffer(SharedRenderer renderer, SDL_Texture* texture, std::uint32_t width, std::uint32_t height,
                  std::uint32_t format);

    Result getDesc(SurfaceDesc& desc) override;
    // Reads the rendered pixels; an unlock without D3DLOCK_READONLY writes them back.
    Result lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect() override;

    SDL_Texture* texture() const { return texture_.get(); }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // Every pixel of the back buffer as ARGB, rows top to bottom.
    Result readPixels(PixelBuffer& pixels);

private:
    SharedRenderer renderer_;
    OwnedSdlTexture texture_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t format_;
    std::optional<PixelBuffer> staging_;
    bool writeBack_ = false;
};

} // namespace platform::gfx::sdl
