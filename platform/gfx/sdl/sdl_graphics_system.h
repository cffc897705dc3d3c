// The SDL graphics system: the desktop's display mode, and devices by kind and by what the machine
// has — on a GPU, hardware: the accelerated "opengles2" renderer, software vertex processing: any
// accelerated renderer; without one (the only GL a software rasteriser), and for the reference
// device, the software device. SDL's SDL_RENDER_DRIVER hint, when set, names the driver instead.
#pragma once

#include "platform/gfx/direct3d.h"

namespace platform::gfx::sdl {

class SdlDirect3D final : public Direct3D {
public:
    Result getAdapterDisplayMode(DisplayMode& mode) override;
    Result createDevice(DeviceType type, window::Window* focusWindow, std::uint32_t behaviourFlags,
                        const PresentParameters& parameters, std::unique_ptr<Device>& device) override;
};

class SdlGraphicsSystem final : public GraphicsSystem {
public:
    std::unique_ptr<Direct3D> createDirect3D() override;
};

} // namespace platform::gfx::sdl
