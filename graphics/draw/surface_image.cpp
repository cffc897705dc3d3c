/*
 * Loads a picture file into a device surface that matches the back buffer's format. The file and
 * the back buffer are checked before the target is touched; then the old picture is dropped, the
 * file decoded and its pixels fitted to the wanted size. The target receives its new size and
 * surface only once every step has succeeded.
 */
#include "graphics/draw/surface_image.h"

#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/zfile.h"
#include "foundation/zstring.h"
#include "graphics/draw/packed_image.h"
#include "platform/gfx/image_loading.h"

namespace zolt::dxt::material {
namespace gfx = platform::gfx;

namespace {

std::uint32_t backBufferFormat(gfx::Device& device) {
    gfx::Surface* backBuffer = nullptr;
    gfx::SurfaceDesc desc;
    if (gfx::failed(device.getBackBuffer(0, backBuffer)) || !backBuffer ||
        gfx::failed(backBuffer->getDesc(desc))) {
        throw excp::IOException(u"バックバッファ取得失敗。");
    }
    return desc.format;
}

// The file's bytes, and the size a packed image's header names (0 × 0: the picture's own).
struct ImageFile {
    ByteArray bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

ImageFile readImageFile(const char16_t* path) {
    ImageFile image;
    // Just this extension is unpacked here; the bytes of a file with any other go to the decoder
    // as they are.
    if (ZString(path).hasExtension("zsf")) {
        PackedImage packed = readPackedImage(path);
        image.bytes = std::move(packed.file);
        // readPackedImage has refused sizes below 1, so these casts keep the value and 0 remains
        // free to mean a plain file.
        image.width = static_cast<std::uint32_t>(packed.header.width);
        image.height = static_cast<std::uint32_t>(packed.header.height);
        return image;
    }
    image.bytes = readWholeFile(path);
    return image;
}

} // namespace

bool SurfaceImage::load(gfx::Device& device, const char16_t* path, SurfaceImage& image) {
    if (!path || !io::ZFile(path).exists()) {
        throw excp::FileNotFoundException(path ? io::shownPath(path).c_str() : nullptr);
    }
    const std::uint32_t format = backBufferFormat(device);
    image.surface.reset();
    image.width = image.height = 0;
    const ImageFile file = readImageFile(path);
    // Decoded once; the pixels become the surface's own.
    gfx::Image picture;
    if (gfx::failed(gfx::decodeImageFile(bytesOf(file.bytes), picture))) {
        throwImageLoadFailure(path);
    }
    // A packed header of 640 × 480 around a 320 × 240 picture gives a 640 × 480 surface; a plain
    // file of that picture gives 320 × 240.
    const std::uint32_t width = file.width ? file.width : picture.width;
    const std::uint32_t height = file.height ? file.height : picture.height;
    std::unique_ptr<gfx::Surface> surface;
    if (gfx::failed(device.createImageSurfaceFromPixels(
            width, height, format, gfx::fittedPixels(std::move(picture), width, height), surface)) ||
        !surface) {
        throw excp::IOException(u"Surface作成失敗。");
    }
    gfx::SurfaceDesc desc;
    // The surface is still local here, so a failure deletes it and leaves the image empty.
    if (gfx::failed(surface->getDesc(desc))) {
        throwImageLoadFailure(path);
    }
    image.width = static_cast<int>(desc.width);
    image.height = static_cast<int>(desc.height);
    image.surface = std::move(surface);
    return true;
}

} // namespace zolt::dxt::material
