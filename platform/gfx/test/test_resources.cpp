/*
 * Serves locks on the test textures, surfaces and vertex buffers from plain memory while logging
 * them in the shared GfxScript. Each lock records itself, then asks the script for a result: a
 * failing one goes straight back to the caller and the memory stays unlocked, otherwise the pixel
 * buffer or the base vertex buffer does the work.
 */
#include "platform/gfx/test/test_resources.h"

namespace platform::gfx::test {

Result TestTexture::getLevelDesc(std::uint32_t level, SurfaceDesc& desc) {
    // There is a single mip level, number 0; for others desc is left untouched.
    if (level != 0) {
        return D3DERR_INVALIDCALL;
    }
    desc = {D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, pixels_.width(), pixels_.height()};
    return D3D_OK;
}

Result TestTexture::lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect, std::uint32_t flags) {
    script_.record("lockTexture", {level, flags});
    // The call is already recorded, so a test sees the attempt even when the script makes it fail.
    if (const Result scripted = script_.check(GfxOperation::lockTexture); failed(scripted)) {
        return scripted;
    }
    // The level is tested after the script, so a scripted failure takes precedence over the one
    // for a bad level.
    return level == 0 ? pixels_.lock(locked, rect) : D3DERR_INVALIDCALL;
}

Result TestTexture::unlockRect(std::uint32_t level) {
    script_.record("unlockTexture", {level});
    return level == 0 ? pixels_.unlock() : D3DERR_INVALIDCALL;
}

Result TestSurface::getDesc(SurfaceDesc& desc) {
    desc = {format_, pool_, pixels_.width(), pixels_.height()};
    return D3D_OK;
}

Result TestSurface::lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) {
    script_.record("lockSurface", {flags});
    if (const Result scripted = script_.check(GfxOperation::lockSurface); failed(scripted)) {
        return scripted;
    }
    return pixels_.lock(locked, rect);
}

Result TestSurface::unlockRect() {
    script_.record("unlockSurface");
    return pixels_.unlock();
}

Result TestVertexBuffer::lock(std::uint32_t offset, std::uint32_t size, void*& data, std::uint32_t flags) {
    script_.record("lockVertexBuffer", {offset, size, flags});
    if (const Result scripted = script_.check(GfxOperation::lockVertexBuffer); failed(scripted)) {
        return scripted;
    }
    return MemoryVertexBuffer::lock(offset, size, data, flags);
}

} // namespace platform::gfx::test
