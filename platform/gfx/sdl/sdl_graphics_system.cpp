#include "platform/gfx/sdl/sdl_graphics_system.h"

#include "platform/gfx/sdl/render_path.h"
#include "platform/gfx/sdl/sdl_device.h"
#include "platform/gfx/sdl/software_device.h"
#include "platform/window/sdl/sdl_window_system.h"

namespace platform::gfx::sdl {

namespace {

// The GL renderer of a tier: hardware vertex processing asks for "opengles2", software vertex
// processing for any accelerated renderer; a render driver the user named is SDL's own choice.
SDL_Renderer* createGlRenderer(SDL_Window* window, std::uint32_t behaviourFlags, bool driverNamed) {
    // Naming a render driver turns batching off; the device wants it on.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (driverNamed || (behaviourFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) == 0) {
        return SDL_CreateRenderer(window, -1, flags);
    }
    const int gles = renderDriverIndex("opengles2");
    return gles < 0 ? nullptr : SDL_CreateRenderer(window, gles, flags);
}

Result createGlDevice(window::sdl::SdlWindow& window, std::uint32_t behaviourFlags, bool driverNamed,
                      const PresentParameters& parameters, std::unique_ptr<Device>& device) {
    SDL_Renderer* renderer = createGlRenderer(window.sdlWindow(), behaviourFlags, driverNamed);
    if (!renderer) {
        return D3DERR_NOTAVAILABLE;
    }
    std::unique_ptr<SdlDevice> created;
    if (const Result result = SdlDevice::create(window, renderer, parameters, created); failed(result)) {
        return result;
    }
    device = std::move(created);
    return D3D_OK;
}

Result createSoftwareDevice(window::sdl::SdlWindow& window, const PresentParameters& parameters,
                            std::unique_ptr<Device>& device) {
    std::unique_ptr<SoftwareDevice> created;
    if (const Result result = SoftwareDevice::create(window, parameters, created); failed(result)) {
        return result;
    }
    device = std::move(created);
    return D3D_OK;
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
    if (!window || SDL_GetRenderer(window->sdlWindow()) || window->hasDevice()) {
        return D3DERR_INVALIDCALL;
    }
    const char* driverHint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverNamed = driverHint && *driverHint;
    // The hardware question is only asked when the answer matters: it makes a GL context.
    const bool hardwareGl = type != DeviceType::REF && !driverNamed && machineHasHardwareGl();
    if (renderPathFor(type, driverHint, hardwareGl) == RenderPath::software) {
        const Result created = createSoftwareDevice(*window, parameters, device);
        // A window without a surface of its own to show pixels in still has GL, slow as it may be.
        if (created != D3DERR_NOTAVAILABLE || type == DeviceType::REF || driverNamed) {
            return created;
        }
    }
    return createGlDevice(*window, behaviourFlags, driverNamed, parameters, device);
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
