/*
 * Picks the codec for an image file in memory by asking each format in turn whether it recognises
 * the bytes, then measures or decodes with that format's functions. Both calls work on a local
 * result and hand it over only on success.
 */
#include "platform/gfx/codec/image_file_decoder.h"

#include "platform/gfx/codec/image_formats.h"

#include <new>

namespace platform::gfx::codec {

namespace {

struct Format {
    bool (*recognises)(const FileBytes& file);
    Result (*decode)(const FileBytes& file, Image& image);
    Result (*measure)(const FileBytes& file, ImageSize& size);
};

// A TGA has no signature: its header is tried last.
constexpr Format formats[] = {
    {isPng, decodePng, measurePng},
    {isJpeg, decodeJpeg, measureJpeg},
    {isBmp, decodeBmp, measureBmp},
    {isTga, decodeTga, measureTga},
};

// The first match is final: when its codec then fails, no later format is tried.
const Format* formatOf(const FileBytes& file) {
    for (const Format& format : formats) {
        if (format.recognises(file)) {
            return &format;
        }
    }
    return nullptr;
}

} // namespace

Result ImageFileDecoder::measure(std::span<const std::byte> file, ImageSize& size) {
    const FileBytes bytes(file);
    const Format* format = formatOf(bytes);
    if (!format) {
        return D3DXERR_INVALIDDATA;
    }
    // Keeps the caller's size unchanged when measuring fails.
    ImageSize measured;
    if (const Result result = format->measure(bytes, measured); failed(result)) {
        return result;
    }
    size = measured;
    return D3D_OK;
}

// The image is replaced only by a picture decoded whole; on failure it is left as it was.
Result ImageFileDecoder::decode(std::span<const std::byte> file, Image& image) {
    const FileBytes bytes(file);
    const Format* format = formatOf(bytes);
    if (!format) {
        return D3DXERR_INVALIDDATA;
    }
    Image decoded;
    try {
        if (const Result result = format->decode(bytes, decoded); failed(result)) {
            return result;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory inside a codec becomes a result code, so this exception doesn't
        // reach the caller.
        return E_OUTOFMEMORY;
    }
    image = std::move(decoded);
    return D3D_OK;
}

} // namespace platform::gfx::codec

namespace platform {

// The decoder is built on the first call and shared by all later ones.
template <> gfx::ImageDecoder& Backend<gfx::ImageDecoder>::real() {
    static gfx::codec::ImageFileDecoder decoder;
    return decoder;
}

} // namespace platform
