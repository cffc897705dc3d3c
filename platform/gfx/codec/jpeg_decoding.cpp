/*
 * Recognises a JPEG by its first bytes and has TurboJPEG read its size or decompress it into an
 * image. Measuring and decoding each open their own decompressor and read the header first, so the
 * budget is checked before any pixel memory is taken. Only decoding reads the compressed picture
 * data, so a file that measures well can still fail to decode.
 */
#include "platform/gfx/codec/image_formats.h"
#include "platform/gfx/image_budget.h"

#include <turbojpeg.h>

#include <bit>
#include <memory>

namespace platform::gfx::codec {

namespace {

struct HandleFree {
    // unique_ptr skips its deleter for a null handle, so a failed tjInitDecompress never reaches
    // tjDestroy.
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleFree>;

// The byte order that makes each pixel one ARGB value in memory, with alpha opaque.
constexpr int argbPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;

// A damaged or cut-off stream stops the decoder at its first warning instead of being painted grey,
// and a progressive stream of endless scans is refused.
constexpr int strictFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

} // namespace

bool isJpeg(const FileBytes& file) {
    // The start-of-image marker FF D8, then the FF that opens the next marker.
    return file.startsWith("\xFF\xD8\xFF");
}

Result measureJpeg(const FileBytes& file, ImageSize& size) {
    const Handle decoder(tjInitDecompress());
    if (!decoder) {
        return E_OUTOFMEMORY;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decoder.get(), reinterpret_cast<const unsigned char*>(file.all().data()),
                            static_cast<unsigned long>(file.size()), &width, &height, &subsampling,
                            &colourSpace) != 0 ||
        width <= 0 || height <= 0 ||
        !fitsImageBudget(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return D3DXERR_INVALIDDATA;
    }
    // Written only on success; a refused file leaves the caller's size as it was.
    size = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    return D3D_OK;
}

Result decodeJpeg(const FileBytes& file, Image& image) {
    const Handle decoder(tjInitDecompress());
    if (!decoder) {
        return E_OUTOFMEMORY;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.all().data());
    const auto length = static_cast<unsigned long>(file.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decoder.get(), bytes, length, &width, &height, &subsampling, &colourSpace) != 0 ||
        width <= 0 || height <= 0 ||
        !allocateImage(image, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return D3DXERR_INVALIDDATA;
    }
    // Pitch 0 means rows packed without padding, as the image's pixels are: 100 pixels take 400
    // bytes. On failure the image keeps its new size and may be partly filled.
    if (tjDecompress2(decoder.get(), bytes, length, reinterpret_cast<unsigned char*>(image.pixels.data()),
                      width, 0, height, argbPixelFormat, strictFlags) != 0) {
        return D3DXERR_INVALIDDATA;
    }
    return D3D_OK;
}

} // namespace platform::gfx::codec
