#include "platform/gfx/codec/image_formats.h"
#include "platform/gfx/image_budget.h"

#include <spng.h>

#include <memory>

namespace platform::gfx::codec {

namespace {

// No ancillary chunk the game needs is large; the limits keep a damaged length from costing memory.
constexpr std::size_t maxChunkBytes = 1u << 20;
constexpr std::size_t maxCachedChunkBytes = 4u << 20;

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// A decoder over the bytes in memory that refuses any size beyond the budget and any chunk whose
// checksum is wrong (a damaged ancillary chunk is dropped, a damaged critical one fails).
Context contextOver(const FileBytes& file) {
    Context context(spng_ctx_new(0));
    if (!context || spng_set_image_limits(context.get(), maxImageSide, maxImageSide) != 0 ||
        spng_set_chunk_limits(context.get(), maxChunkBytes, maxCachedChunkBytes) != 0 ||
        spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD) != 0 ||
        spng_set_png_buffer(context.get(), file.all().data(), file.size()) != 0) {
        return nullptr;
    }
    return context;
}

// The decoder writes R, G, B, A bytes; the image holds each pixel as one ARGB value.
void rgbaBytesToArgb(Image& image) {
    for (std::uint32_t& pixel : image.pixels) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&pixel);
        pixel = std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 8 |
                bytes[2];
    }
}

// The header's size, when it fits the budget.
bool readSize(spng_ctx* context, ImageSize& size) {
    spng_ihdr header{};
    if (spng_get_ihdr(context, &header) != 0 || !fitsImageBudget(header.width, header.height)) {
        return false;
    }
    size = {header.width, header.height};
    return true;
}

} // namespace

bool isPng(const FileBytes& file) {
    return file.startsWith("\x89PNG\r\n\x1A\n");
}

Result decodePng(const FileBytes& file, Image& image) {
    const Context context = contextOver(file);
    if (!context) {
        return E_OUTOFMEMORY;
    }
    spng_ihdr header{};
    std::size_t length = 0;
    if (spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &length) != 0 ||
        !allocateImage(image, header.width, header.height) ||
        length != image.pixels.size() * sizeof(std::uint32_t)) {
        return D3DXERR_INVALIDDATA;
    }
    if (spng_decode_image(context.get(), image.pixels.data(), length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) !=
        0) {
        return D3DXERR_INVALIDDATA;
    }
    rgbaBytesToArgb(image);
    return D3D_OK;
}

Result measurePng(const FileBytes& file, ImageSize& size) {
    const Context context = contextOver(file);
    if (!context) {
        return E_OUTOFMEMORY;
    }
    return readSize(context.get(), size) ? D3D_OK : D3DXERR_INVALIDDATA;
}

} // namespace platform::gfx::codec
