/*
 * Creates the test backend's objects in a chain: the system makes the Direct3D object, which makes
 * the devices, all sharing one script. Each step logs itself and asks the script before it creates
 * anything. A refused step leaves the caller's output untouched, or returns null where the object
 * is the return value.
 */
#include "platform/gfx/test/recording_graphics_system.h"

namespace platform::gfx::test {

namespace {

GfxOperation creationOf(DeviceType type, std::uint32_t behaviourFlags) {
    // The type is tested first, so a reference device counts as such even with the hardware flag
    // set. For other types the flag decides, which lets a test refuse hardware processing and
    // still allow software.
    if (type == DeviceType::REF) {
        return GfxOperation::createDeviceReference;
    }
    return (behaviourFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING)
               ? GfxOperation::createDeviceHardware
               : GfxOperation::createDeviceSoftwareProcessing;
}

} // namespace

Result RecordingDirect3D::getAdapterDisplayMode(DisplayMode& mode) {
    script_.record("getAdapterDisplayMode");
    if (const Result scripted = script_.check(GfxOperation::getAdapterDisplayMode); failed(scripted)) {
        return scripted;
    }
    mode = script_.displayMode();
    return D3D_OK;
}

Result RecordingDirect3D::createDevice(DeviceType type, window::Window*, std::uint32_t behaviourFlags,
                                       const PresentParameters& parameters, std::unique_ptr<Device>& device) {
    script_.record("createDevice", {static_cast<std::int64_t>(type), behaviourFlags, parameters.windowed});
    if (const Result scripted = script_.check(creationOf(type, behaviourFlags)); failed(scripted)) {
        return scripted;
    }
    device = std::make_unique<RecordingDevice>(script_, parameters);
    return D3D_OK;
}

std::unique_ptr<Direct3D> RecordingGraphicsSystem::createDirect3D() {
    script_.record("createDirect3D");
    if (failed(script_.check(GfxOperation::createDirect3D))) {
        return nullptr;
    }
    return std::make_unique<RecordingDirect3D>(script_);
}

} // namespace platform::gfx::test
