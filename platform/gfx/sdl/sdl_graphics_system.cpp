#include "platform/gfx/sdl/sdl_graphics_system.h"

#include "platform/gfx/sdl/sdl_device.h"
#include "platform/window/sdl/sdl_window_system.h"

#include <cstring>

namespace platform::gfx::sdl {

namespace {

int driverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return index;
        }
    }
    return -1;
}

SDL_Renderer* createRenderer(SDL_Window* window, DeviceType type, std::uint32_t behaviourFlags) {
    // Naming a render driver turns batching off; the device wants it on.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (type == DeviceType::REF) {
        // The window's surface is shown without a GL renderer behind it, so the reference device
        // needs no GL at all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const int software = driverIndex("software");
        return software < 0
                   ? nullptr
                   : SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (behaviourFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) {
        const int gles = driverIndex("opengles2");
        return gles < 0
                   ? nullptr
                   : SDL_CreateRenderer(window, gles, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

} // namespace

Result SdlDirect3D::getAdapterDisplayMode(DisplayMode& mode) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        return D3DERR_NOTAVAILABLE;
    }
    mode = {static_cast<std::uint32_t>(desktop.w), static_cast<std::uint32_t>(desktop.h),
            static_cast<std::uint32_t>(desktop.refresh_rate), D3DFMT_X8R8G8B8};
    return D3D_OK;
}

Result SdlDirect3D::createDevice(DeviceType type, window::Window* focusWindow, std::uint32_t behaviourFlags,
                                 const PresentParameters& parameters, std::unique_ptr<Device>& device) {
    auto* window =
        window::sdl::SdlWindow::of(parameters.deviceWindow ? parameters.deviceWindow : focusWindow);
    if (!window || SDL_GetRenderer(window->sdlWindow())) {
        return D3DERR_INVALIDCALL;
    }
    SDL_Renderer* renderer = createRenderer(window->sdlWindow(), type, behaviourFlags);
    if (!renderer) {
        return D3DERR_NOTAVAILABLE;
    }
    std::unique_ptr<SdlDevice> created;
    if (const Result result = SdlDevice::create(*window, renderer, parameters, created); failed(result)) {
        return result;
    }
    device = std::move(created);
    return D3D_OK;
}

std::unique_ptr<Direct3D> SdlGraphicsSystem::createDirect3D() {
    if (!window::sdl::SdlWindowSystem::startVideo()) {
        return nullptr;
    }
    return std::make_unique<SdlDirect3D>();
}

} // namespace platform::gfx::sdl

namespace platform {

template <> gfx::GraphicsSystem& Backend<gfx::GraphicsSystem>::real() {
    static gfx::sdl::SdlGraphicsSystem system;
    return system;
}

} // namespace platform
