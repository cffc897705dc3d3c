// Which path a device draws on: GL through an SDL renderer where the machine has a GPU, the software
// device where the only GL would be a software rasteriser (it costs ten times the CPU of the layer's
// own compositor) or where the reference device is asked for. A render driver named by the user in
// SDL's SDL_RENDER_DRIVER hint wins ("software" names the software device).
#pragma once

#include "platform/gfx/types.h"

#include <string_view>

namespace platform::gfx::sdl {

enum class RenderPath { gl, software };

// driverHint: the SDL_RENDER_DRIVER hint, null or empty when unset.
RenderPath renderPathFor(DeviceType type, const char* driverHint, bool hardwareGl);

// True for the GL renderer strings of Mesa's software rasterisers (llvmpipe, softpipe, swrast).
bool isSoftwareRasteriser(std::string_view glRenderer);

// True when GL here is drawn by a GPU: the machine has a GPU device node, and a GL renderer made on
// a hidden window is accelerated and not a software rasteriser. Found once per process.
bool machineHasHardwareGl();

// The index of the SDL render driver of that name, or -1.
int renderDriverIndex(const char* name);

} // namespace platform::gfx::sdl
