// Test fixture: a hidden SDL window with a real graphics device of one tier (the accelerated
// opengles2 renderer or the software device), its back buffer read back as ARGB pixels, and PNG files
// written from pixels for the image loaders.
#pragma once

#include "platform/gfx/direct3d.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/window/sdl/sdl_window_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

struct DeviceTier {
    const char* name;
    platform::gfx::DeviceType type;
    std::uint32_t behaviour;
    // The render driver named for the tier; null lets the machine choose.
    const char* driver;
    // The accelerated renderer needs EGL; without it the tier is skipped, not failed.
    bool mayBeMissing;
};

const DeviceTier& hardwareTier();
const DeviceTier& softwareTier();

class SdlDrawTarget {
public:
    // Opens a window and a device of the tier with a back buffer of the given size; on failure the
    // reason is in `failure` and device() is null.
    SdlDrawTarget(const DeviceTier& tier, int width, int height);
    ~SdlDrawTarget();
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    platform::gfx::Device* device() const { return device_.get(); }
    platform::window::Window* window() const { return window_; }
    platform::gfx::PixelBuffer readBack() const;

    std::string failure;

private:
    platform::window::sdl::SdlWindowSystem windows_;
    platform::window::Window* window_ = nullptr;
    std::unique_ptr<platform::gfx::Direct3D> direct3d_;
    std::unique_ptr<platform::gfx::Device> device_;
    int width_;
    int height_;
};

// Writes width × height ARGB pixels (rows top to bottom) as a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb);

// True when every colour channel (not alpha) lies within the tolerance.
bool nearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 3);
std::string colourText(std::uint32_t argb);

} // namespace vesk::testing
