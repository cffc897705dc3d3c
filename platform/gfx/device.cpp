/*
 * Builds textures and surfaces from decoded ARGB pixels by the general route: create the resource,
 * lock it, copy the rows, unlock it, then hand it over. The caller's pointer is assigned last, so
 * an error returned on the way leaves it as it was and frees the half-built resource. The pixel
 * vector arrives as an rvalue but is only read here, so it still holds its pixels afterwards.
 */
#include "platform/gfx/device.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx {

namespace {

void copyRows(const std::vector<std::uint32_t>& argb, std::uint32_t width, std::uint32_t height,
              const LockedRect& locked) {
    auto* rows = static_cast<std::byte*>(locked.bits);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * width;
        // A buffer shorter than width × height just ends the copy early: with width 4 and 10
        // pixels, row 2 starts at 8 and copies 2, later rows copy none.
        const std::size_t count = first < argb.size() ? std::min<std::size_t>(width, argb.size() - first) : 0;
        // Pitch is in bytes and may exceed width * 4, so each row is placed on its own.
        std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * locked.pitch, argb.data() + first, count * 4);
    }
}

} // namespace

Result Device::createTextureFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t pool,
                                       std::vector<std::uint32_t>&& argb, std::unique_ptr<Texture>& texture) {
    std::unique_ptr<Texture> created;
    if (const Result result = createTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, pool, created);
        failed(result)) {
        return result;
    }
    LockedRect locked;
    if (const Result result = created->lockRect(0, locked, nullptr, 0); failed(result)) {
        return result;
    }
    copyRows(argb, width, height, locked);
    created->unlockRect(0);
    texture = std::move(created);
    return D3D_OK;
}

// Four bytes are written per pixel whatever the format, so the format must be a 32-bit one.
Result Device::createImageSurfaceFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                            std::vector<std::uint32_t>&& argb,
                                            std::unique_ptr<Surface>& surface) {
    std::unique_ptr<Surface> created;
    if (const Result result = createImageSurface(width, height, format, created); failed(result)) {
        return result;
    }
    LockedRect locked;
    if (const Result result = created->lockRect(locked, nullptr, 0); failed(result)) {
        return result;
    }
    copyRows(argb, width, height, locked);
    if (const Result result = created->unlockRect(); failed(result)) {
        return result;
    }
    surface = std::move(created);
    return D3D_OK;
}

} // namespace platform::gfx
