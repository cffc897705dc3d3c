// The graphics test backend's entry: a graphics system and Direct3D object whose display mode comes
// from the script and whose devices, one kind at a time, are created or refused as it says.
#pragma once

#include "platform/gfx/direct3d.h"
#include "platform/gfx/test/recording_device.h"

namespace platform::gfx::test {

class RecordingDirect3D final : public Direct3D {
public:
    explicit RecordingDirect3D(GfxScript& script) : script_(script) {}

    Result getAdapterDisplayMode(DisplayMode& mode) override;
    // Makes a RecordingDevice; the failure to give is chosen by the kind of device asked for.
    Result createDevice(DeviceType type, window::Window* focusWindow, std::uint32_t behaviourFlags,
                        const PresentParameters& parameters, std::unique_ptr<Device>& device) override;

private:
    GfxScript& script_;
};

class RecordingGraphicsSystem final : public GraphicsSystem {
public:
    explicit RecordingGraphicsSystem(GfxScript& script) : script_(script) {}
    // Null when the script fails createDirect3D.
    std::unique_ptr<Direct3D> createDirect3D() override;

private:
    GfxScript& script_;
};

} // namespace platform::gfx::test
