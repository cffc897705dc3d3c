/*
 * Answers descriptions and locks straight from the one pixel buffer a resource holds, which is why
 * a texture has the single level 0 and refuses any other.
 */
#include "platform/gfx/sdl/software_resources.h"

namespace platform::gfx::sdl {

Result SoftwareTexture::getLevelDesc(std::uint32_t level, SurfaceDesc& desc) {
    if (level != 0) {
        return D3DERR_INVALIDCALL;
    }
    // Format and pool are fixed for textures, whereas a surface reports the ones it was
    // constructed with.
    desc = {D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, pixels_.width(), pixels_.height()};
    return D3D_OK;
}

Result SoftwareTexture::lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect, std::uint32_t) {
    return level == 0 ? pixels_.lock(locked, rect) : D3DERR_INVALIDCALL;
}

Result SoftwareTexture::unlockRect(std::uint32_t level) {
    return level == 0 ? pixels_.unlock() : D3DERR_INVALIDCALL;
}

Result SoftwareSurface::getDesc(SurfaceDesc& desc) {
    desc = {format_, pool_, pixels_.width(), pixels_.height()};
    return D3D_OK;
}

Result SoftwareSurface::lockRect(LockedRect& locked, const Rect* rect, std::uint32_t) {
    return pixels_.lock(locked, rect);
}

Result SoftwareSurface::unlockRect() {
    return pixels_.unlock();
}

} // namespace platform::gfx::sdl
