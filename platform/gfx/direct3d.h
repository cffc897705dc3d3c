// The graphics system: reads the desktop's display mode and creates a device of a kind for a window.
// Its backend is the area's entry point, installed like every platform area's.
#pragma once

#include "platform/backend.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {

class Direct3D {
public:
    virtual ~Direct3D() = default;
    virtual Result getAdapterDisplayMode(DisplayMode& mode) = 0;
    virtual Result createDevice(DeviceType type, window::Window* focusWindow, std::uint32_t behaviourFlags,
                                const PresentParameters& parameters, std::unique_ptr<Device>& device) = 0;
};

// Creates the graphics system; null when there is none (no video at all).
class GraphicsSystem {
public:
    virtual ~GraphicsSystem() = default;
    virtual std::unique_ptr<Direct3D> createDirect3D() = 0;
};

} // namespace platform::gfx

template <> platform::gfx::GraphicsSystem& platform::Backend<platform::gfx::GraphicsSystem>::real();

namespace platform::gfx {

inline GraphicsSystem& graphicsSystem() {
    return Backend<GraphicsSystem>::get();
}

} // namespace platform::gfx
