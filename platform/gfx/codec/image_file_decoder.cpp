#include "platform/gfx/codec/image_file_decoder.h"

#include "platform/gfx/codec/image_formats.h"

#include <new>

namespace platform::gfx::codec {

namespace {

Result decodeByFormat(const FileBytes& file, Image& image) {
    if (isPng(file)) {
        return decodePng(file, image);
    }
    if (isJpeg(file)) {
        return decodeJpeg(file, image);
    }
    if (isBmp(file)) {
        return decodeBmp(file, image);
    }
    // A TGA has no signature: its header is tried last.
    if (isTga(file)) {
        return decodeTga(file, image);
    }
    return D3DXERR_INVALIDDATA;
}

} // namespace

// The image is replaced only by a picture decoded whole; on failure it is left as it was.
Result ImageFileDecoder::decode(std::span<const std::byte> file, Image& image) {
    Image decoded;
    try {
        if (const Result result = decodeByFormat(FileBytes(file), decoded); failed(result)) {
            return result;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    image = std::move(decoded);
    return D3D_OK;
}

} // namespace platform::gfx::codec

namespace platform {

template <> gfx::ImageDecoder& Backend<gfx::ImageDecoder>::real() {
    static gfx::codec::ImageFileDecoder decoder;
    return decoder;
}

} // namespace platform
