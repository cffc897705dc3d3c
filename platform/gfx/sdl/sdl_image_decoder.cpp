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

// The decoders allocate the pixels a file's header names before they read them: a damaged header
// could ask for far more memory than there is, so a side longer than this is refused beforehand.
constexpr std::uint32_t maxDecodedSide = 16384;

std::uint32_t byteAt(std::span<const std::byte> file, std::size_t at) {
    return std::to_integer<std::uint32_t>(file[at]);
}

// A PNG names its size in the IHDR chunk that follows its signature (big-endian).
bool isOversizedPng(std::span<const std::byte> file) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 24 || std::memcmp(file.data(), signature, sizeof signature) != 0) {
        return false;
    }
    const auto big32 = [&](std::size_t at) {
        return byteAt(file, at) << 24 | byteAt(file, at + 1) << 16 | byteAt(file, at + 2) << 8 |
               byteAt(file, at + 3);
    };
    return big32(16) > maxDecodedSide || big32(20) > maxDecodedSide;
}

// A TGA names its size in bytes 12 to 15 (little-endian).
bool isOversizedTga(std::span<const std::byte> file) {
    if (file.size() < 18) {
        return false;
    }
    const auto little16 = [&](std::size_t at) { return byteAt(file, at) | byteAt(file, at + 1) << 8; };
    return little16(12) > maxDecodedSide || little16(14) > maxDecodedSide;
}

SurfacePointer load(std::span<const std::byte> file) {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    if (isOversizedPng(file)) {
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
