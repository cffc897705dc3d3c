#include "platform/gfx/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace platform::gfx::sdl {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The decoders allocate the pixels a file's header names before they read them: a damaged header
// could ask for far more memory than there is, so a side longer than this is refused beforehand.
constexpr std::uint32_t maxDecodedSide = 16384;

std::uint32_t byteAt(std::span<const std::byte> file, std::size_t at) {
    return std::to_integer<std::uint32_t>(file[at]);
}

bool startsWith(std::span<const std::byte> file, std::string_view signature) {
    return file.size() >= signature.size() &&
           std::memcmp(file.data(), signature.data(), signature.size()) == 0;
}

std::uint32_t big32(std::span<const std::byte> file, std::size_t at) {
    return byteAt(file, at) << 24 | byteAt(file, at + 1) << 16 | byteAt(file, at + 2) << 8 |
           byteAt(file, at + 3);
}

std::uint32_t little16(std::span<const std::byte> file, std::size_t at) {
    return byteAt(file, at) | byteAt(file, at + 1) << 8;
}

std::uint32_t little32(std::span<const std::byte> file, std::size_t at) {
    return little16(file, at) | little16(file, at + 2) << 16;
}

bool tooLong(std::uint32_t width, std::uint32_t height) {
    return width > maxDecodedSide || height > maxDecodedSide;
}

// The size in the header of a PNG (its IHDR chunk), a BMP (whose height is negative when its rows run
// top down) or a GIF (its logical screen).
bool namesOversizedPicture(std::span<const std::byte> file) {
    if (startsWith(file, "\x89PNG\r\n\x1A\n") && file.size() >= 24) {
        return tooLong(big32(file, 16), big32(file, 20));
    }
    if (startsWith(file, "BM") && file.size() >= 26) {
        const auto height = static_cast<std::int32_t>(little32(file, 22));
        const std::uint32_t rows =
            height < 0 ? 0u - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
        return tooLong(little32(file, 18), rows);
    }
    if (startsWith(file, "GIF8") && file.size() >= 10) {
        return tooLong(little16(file, 6), little16(file, 8));
    }
    return false;
}

// A TGA names its size in bytes 12 to 15.
bool isOversizedTga(std::span<const std::byte> file) {
    return file.size() >= 18 && tooLong(little16(file, 12), little16(file, 14));
}

SurfacePointer load(std::span<const std::byte> file) {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    if (namesOversizedPicture(file)) {
        return nullptr;
    }
    const int size = static_cast<int>(file.size());
    SurfacePointer surface(IMG_Load_RW(SDL_RWFromConstMem(file.data(), size), 1));
    if (!surface && !isOversizedTga(file)) {
        // TGA files carry no signature, so they are tried by name.
        surface.reset(IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), size), 1, "TGA"));
    }
    return surface;
}

} // namespace

Result SdlImageDecoder::decode(std::span<const std::byte> file, Image& image) {
    if (file.empty()) {
        return D3DXERR_INVALIDDATA;
    }
    const SurfacePointer loaded = load(file);
    if (!loaded) {
        return D3DXERR_INVALIDDATA;
    }
    const SurfacePointer argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        return E_OUTOFMEMORY;
    }
    image.width = static_cast<std::uint32_t>(argb->w);
    image.height = static_cast<std::uint32_t>(argb->h);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    static_cast<const std::byte*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    image.width * 4);
    }
    SDL_UnlockSurface(argb.get());
    return D3D_OK;
}

} // namespace platform::gfx::sdl

namespace platform {

template <> gfx::ImageDecoder& Backend<gfx::ImageDecoder>::real() {
    static gfx::sdl::SdlImageDecoder decoder;
    return decoder;
}

} // namespace platform
