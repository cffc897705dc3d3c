/*
 * Chooses between the GL and the software path and gathers the facts for that choice.
 * machineHasHardwareGl looks for a device node and then probes a real renderer, while
 * renderPathFor only weighs the values it is given. renderDriverIndex turns a driver name into the
 * index that SDL_CreateRenderer takes.
 */
#include "platform/gfx/sdl/render_path.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

namespace platform::gfx::sdl {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;

// Mesa opens a GPU through a render node (or a card node); NVIDIA's own driver through its device.
bool hasGpuDeviceNode() {
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) {
        return true;
    }
    // With the error_code overload a missing /dev/dri does not throw; the iterator starts out
    // equal to the end and the loop is skipped.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return false;
}

// Makes a GL renderer on a hidden window of its own and asks what draws behind it.
bool probeHardwareGl() {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
        return false;
    }
    bool hardware = false;
    // An index of -1 lets SDL pick the first driver that fits the flags, so the renderer that was
    // made is still questioned below.
    if (SDL_Renderer* renderer =
            SDL_CreateRenderer(window, renderDriverIndex("opengles2"), SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info;
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        // glGetString needs a current GL context, so the name is read while the renderer exists. A
        // null name counts as no hardware.
        const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
        hardware = SDL_GetRendererInfo(renderer, &info) == 0 &&
                   (info.flags & SDL_RENDERER_ACCELERATED) != 0 && name &&
                   !isSoftwareRasteriser(reinterpret_cast<const char*>(name));
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    return hardware;
}

} // namespace

RenderPath renderPathFor(DeviceType type, const char* driverHint, bool hardwareGl) {
    if (type == DeviceType::REF) {
        return RenderPath::software;
    }
    // Tested after the reference type, which therefore gets software even when a GL driver is
    // hinted. A hint other than "software" gives gl, even with hardwareGl false.
    if (driverHint && *driverHint) {
        return std::strcmp(driverHint, "software") == 0 ? RenderPath::software : RenderPath::gl;
    }
    return hardwareGl ? RenderPath::gl : RenderPath::software;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 3> rasterisers{"llvmpipe", "softpipe", "swrast"};
    for (std::string_view rasteriser : rasterisers) {
        if (glRenderer.find(rasteriser) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool machineHasHardwareGl() {
    // The device node test comes first, so a machine without one never opens the hidden window.
    static const bool hardware = hasGpuDeviceNode() && probeHardwareGl();
    return hardware;
}

int renderDriverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return index;
        }
    }
    return -1;
}

} // namespace platform::gfx::sdl
