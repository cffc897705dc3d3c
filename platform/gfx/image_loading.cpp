#include "platform/gfx/image_loading.h"

#include <algorithm>

namespace platform::gfx {

namespace {

std::uint32_t keyed(std::uint32_t pixel, std::uint32_t colourKey) {
    return colourKey != 0 && pixel == colourKey ? 0u : pixel;
}

// Decodes the file; an image whose pixels do not fill its size counts as undecodable.
Result decodeWhole(std::span<const std::byte> file, Image& image) {
    const Result decoded = imageDecoder().decode(file, image);
    if (failed(decoded)) {
        return decoded;
    }
    const bool whole = image.width > 0 && image.height > 0 &&
                       image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height;
    return whole ? D3D_OK : D3DXERR_INVALIDDATA;
}

} // namespace

void copyImageToLocked(const Image& image, std::uint32_t colourKey, const LockedRect& locked,
                       std::uint32_t width, std::uint32_t height) {
    const std::uint32_t rows = std::min(height, image.height);
    const std::uint32_t columns = std::min(width, image.width);
    auto* destination = static_cast<std::byte*>(locked.bits);
    for (std::uint32_t y = 0; y < rows; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(destination + static_cast<std::size_t>(y) * locked.pitch);
        const std::uint32_t* source = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        std::transform(source, source + columns, row,
                       [&](std::uint32_t pixel) { return keyed(pixel, colourKey); });
    }
}

Result createTextureFromFileInMemory(Device& device, std::span<const std::byte> file, std::uint32_t pool,
                                     std::uint32_t colourKey, std::unique_ptr<Texture>& texture) {
    Image image;
    if (const Result decoded = decodeWhole(file, image); failed(decoded)) {
        return decoded;
    }
    std::unique_ptr<Texture> created;
    if (const Result result =
            device.createTexture(image.width, image.height, 1, 0, D3DFMT_A8R8G8B8, pool, created);
        failed(result)) {
        return result;
    }
    LockedRect locked;
    if (const Result result = created->lockRect(0, locked, nullptr, 0); failed(result)) {
        return result;
    }
    copyImageToLocked(image, colourKey, locked, image.width, image.height);
    created->unlockRect(0);
    texture = std::move(created);
    return D3D_OK;
}

Result loadSurfaceFromFileInMemory(Surface& surface, std::span<const std::byte> file,
                                   std::uint32_t colourKey) {
    Image image;
    if (const Result decoded = decodeWhole(file, image); failed(decoded)) {
        return decoded;
    }
    SurfaceDesc desc;
    if (const Result result = surface.getDesc(desc); failed(result)) {
        return result;
    }
    LockedRect locked;
    if (const Result result = surface.lockRect(locked, nullptr, 0); failed(result)) {
        return result;
    }
    copyImageToLocked(image, colourKey, locked, desc.width, desc.height);
    return surface.unlockRect();
}

Result getImageInfoFromFileInMemory(std::span<const std::byte> file, std::uint32_t& width,
                                    std::uint32_t& height) {
    Image image;
    const Result decoded = imageDecoder().decode(file, image);
    if (succeeded(decoded)) {
        width = image.width;
        height = image.height;
    }
    return decoded;
}

} // namespace platform::gfx
