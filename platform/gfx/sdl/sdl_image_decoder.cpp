#include "platform/gfx/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace platform::gfx::sdl {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePointer load(std::span<const std::byte> file) {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    const int size = static_cast<int>(file.size());
    SurfacePointer surface(IMG_Load_RW(SDL_RWFromConstMem(file.data(), size), 1));
    if (!surface) {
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
