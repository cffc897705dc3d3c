/*
 * Turns image files in memory into pixels and places them in textures or surfaces, applying the
 * colour key on the way. Loading starts with a checked decode, so later steps can index width ×
 * height pixels without testing the buffer again. A texture takes the image's size and receives
 * the pixel buffer itself, with the key already applied; an existing surface keeps its size and
 * gets a clipped copy, keyed pixel by pixel.
 */
#include "platform/gfx/image_loading.h"

#include <algorithm>

namespace platform::gfx {

namespace {

std::uint32_t keyed(std::uint32_t pixel, std::uint32_t colourKey) {
    return colourKey != 0 && pixel == colourKey ? 0u : pixel;
}

} // namespace

Result decodeImageFile(std::span<const std::byte> file, Image& image) {
    const Result decoded = imageDecoder().decode(file, image);
    if (failed(decoded)) {
        return decoded;
    }
    // The copy loops index by width and height, so a decoder's success is not enough: a 4 × 4
    // image with 15 pixels is rejected. The product is widened first so that it is not computed in
    // 32 bits.
    const bool whole = image.width > 0 && image.height > 0 &&
                       image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height;
    return whole ? D3D_OK : D3DXERR_INVALIDDATA;
}

std::vector<std::uint32_t> fittedPixels(Image&& image, std::uint32_t width, std::uint32_t height) {
    // With equal widths the rows already lie where they belong, so resizing alone cuts or adds
    // rows at the bottom and the buffer is reused. A 2 × 3 image fitted to 2 × 2 keeps its first 4
    // pixels.
    if (image.width == width) {
        image.pixels.resize(static_cast<std::size_t>(width) * height, 0xFF000000u);
        return std::move(image.pixels);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000u);
    // Differing widths move every row start, so rows are copied one by one. An image 4 wide fitted
    // to 6 copies 4 columns and leaves the last 2 opaque black.
    const std::uint32_t columns = std::min(width, image.width);
    for (std::uint32_t y = 0; y < std::min(height, image.height); ++y) {
        const auto* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        std::copy(row, row + columns, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return pixels;
}

// The width and height are the surface's; the smaller of each pair of sides bounds the copy, and
// surface pixels beyond the image keep their contents. The image must hold all its pixels.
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
    if (const Result decoded = decodeImageFile(file, image); failed(decoded)) {
        return decoded;
    }
    // Keying happens in place before the buffer is given away; with a key of 0 the pass over the
    // pixels is skipped.
    if (colourKey != 0) {
        std::ranges::replace(image.pixels, colourKey, 0u);
    }
    // The decoded pixels become the texture's own.
    return device.createTextureFromPixels(image.width, image.height, pool, std::move(image.pixels), texture);
}

Result loadSurfaceFromFileInMemory(Surface& surface, std::span<const std::byte> file,
                                   std::uint32_t colourKey) {
    Image image;
    if (const Result decoded = decodeImageFile(file, image); failed(decoded)) {
        return decoded;
    }
    // Decoding and reading the size come before the lock, so a failure in either returns with
    // nothing to unlock.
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
    // The whole file is decoded just to learn its size, so this costs as much as a load. The
    // outputs change only on success.
    Image image;
    const Result decoded = imageDecoder().decode(file, image);
    if (succeeded(decoded)) {
        width = image.width;
        height = image.height;
    }
    return decoded;
}

} // namespace platform::gfx
