/*
 * Keeps pixels in CPU memory and hands them to SDL textures only when a draw asks for them.
 * Unlocking a texture or image surface just marks its SDL copy stale; the next texture() call
 * uploads the buffer and clears the mark, so several locks between two draws cost one upload. The
 * back buffer works the other way round: its pixels live in a render target, are read into a
 * temporary buffer by lockRect and go back, if wanted, in unlockRect.
 */
#include "platform/gfx/sdl/sdl_resources.h"

#include <algorithm>

namespace platform::gfx::sdl {

namespace {

// A null texture is skipped, which is what OwnedSdlTexture::get returns once the renderer is gone,
// so callers need no check of their own.
void upload(SDL_Texture* texture, const PixelBuffer& pixels) {
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.pixels().data(), pixels.pitch());
    }
}

} // namespace

SdlTexture::SdlTexture(SharedRenderer renderer, SDL_Texture* texture, PixelBuffer&& pixels)
    : renderer_(renderer), texture_(renderer, texture), twin_(renderer, nullptr), pixels_(std::move(pixels)) {
}

SDL_Texture* SdlTexture::texture() {
    if (!uploaded_) {
        upload(texture_.get(), pixels_);
        uploaded_ = true;
    }
    return texture_.get();
}

Result SdlTexture::getLevelDesc(std::uint32_t level, SurfaceDesc& desc) {
    if (level != 0) {
        return D3DERR_INVALIDCALL;
    }
    desc = {D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, pixels_.width(), pixels_.height()};
    return D3D_OK;
}

Result SdlTexture::lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect, std::uint32_t) {
    return level == 0 ? pixels_.lock(locked, rect) : D3DERR_INVALIDCALL;
}

Result SdlTexture::unlockRect(std::uint32_t level) {
    if (level != 0) {
        return D3DERR_INVALIDCALL;
    }
    // Only a successful unlock marks both SDL copies stale; a refused one leaves them as they
    // were.
    const Result result = pixels_.unlock();
    if (succeeded(result)) {
        uploaded_ = false;
        twinCurrent_ = false;
    }
    return result;
}

SDL_Texture* SdlTexture::opaqueTwin() {
    // The flag alone is not enough: it is set below even when no twin could be made, so the
    // pointer is tested too and a later call tries again.
    if (twinCurrent_ && twin_.get()) {
        return twin_.get();
    }
    if (!twin_.get() && renderer_->alive()) {
        twin_.reset(SDL_CreateTexture(renderer_->renderer(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, static_cast<int>(pixels_.width()),
                                      static_cast<int>(pixels_.height())));
    }
    PixelBuffer opaque(pixels_.width(), pixels_.height());
    // Only the alpha byte changes: 0x40336699 becomes 0xFF336699. The result goes to a separate
    // buffer, so pixels_ keeps its real alpha for locks and for texture().
    std::ranges::transform(pixels_.pixels(), opaque.pixels().begin(),
                           [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
    upload(twin_.get(), opaque);
    twinCurrent_ = true;
    return twin_.get() ? twin_.get() : texture();
}

SdlImageSurface::SdlImageSurface(SharedRenderer renderer, SDL_Texture* texture, PixelBuffer&& pixels,
                                 std::uint32_t format)
    : texture_(std::move(renderer), texture), pixels_(std::move(pixels)), format_(format) {}

SDL_Texture* SdlImageSurface::texture() {
    if (!uploaded_) {
        upload(texture_.get(), pixels_);
        uploaded_ = true;
    }
    return texture_.get();
}

Result SdlImageSurface::getDesc(SurfaceDesc& desc) {
    desc = {format_, D3DPOOL_SYSTEMMEM, pixels_.width(), pixels_.height()};
    return D3D_OK;
}

Result SdlImageSurface::lockRect(LockedRect& locked, const Rect* rect, std::uint32_t) {
    return pixels_.lock(locked, rect);
}

Result SdlImageSurface::unlockRect() {
    const Result result = pixels_.unlock();
    if (succeeded(result)) {
        commit();
    }
    return result;
}

SdlBackBuffer::SdlBackBuffer(SharedRenderer renderer, SDL_Texture* texture, std::uint32_t width,
                             std::uint32_t height, std::uint32_t format)
    : renderer_(renderer), texture_(renderer, texture), width_(width), height_(height), format_(format) {}

Result SdlBackBuffer::getDesc(SurfaceDesc& desc) {
    desc = {format_, D3DPOOL_DEFAULT, width_, height_};
    return D3D_OK;
}

// SDL reads from the current render target, so the back buffer is made the target for the read and
// the previous one is put back even when the read fails. The sizes must match because the whole
// target is written into the buffer.
Result SdlBackBuffer::readPixels(PixelBuffer& pixels) {
    if (!renderer_->alive() || pixels.width() != width_ || pixels.height() != height_) {
        return D3DERR_INVALIDCALL;
    }
    SDL_Renderer* renderer = renderer_->renderer();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture_.get());
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.pixels().data(),
                                          pixels.pitch());
    SDL_SetRenderTarget(renderer, previous);
    return read == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

Result SdlBackBuffer::lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) {
    // staging_ exists exactly while a lock is held, so a second lock is refused.
    if (staging_) {
        return D3DERR_INVALIDCALL;
    }
    staging_.emplace(width_, height_);
    Result result = readPixels(*staging_);
    if (succeeded(result)) {
        result = staging_->lock(locked, rect);
    }
    // Dropping the buffer here matters: left in place, it would make later locks fail as if one
    // were still held.
    if (failed(result)) {
        staging_.reset();
        return result;
    }
    writeBack_ = (flags & D3DLOCK_READONLY) == 0;
    return D3D_OK;
}

Result SdlBackBuffer::unlockRect() {
    if (!staging_) {
        return D3DERR_INVALIDCALL;
    }
    if (writeBack_) {
        // The whole buffer is written back, not just the locked rectangle, so it replaces anything
        // drawn since the lock.
        upload(texture_.get(), *staging_);
    }
    staging_.reset();
    return D3D_OK;
}

} // namespace platform::gfx::sdl
