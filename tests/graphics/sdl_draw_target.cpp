/*
 * Opens an offscreen SDL window, creates a device of the requested tier on it and copies its back
 * buffer into pixels that tests can compare. Construction stops at the first step that fails and
 * records the reason in place of throwing, so a caller has to check for a device before drawing.
 * The free functions write pixels out as PNG files and compare or print colours without their
 * alpha.
 */
#include "tests/graphics/sdl_draw_target.h"

#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/gfx/sdl/window_device.h"

#include "tests/scoped_render_driver.h"

#include "tests/graphics/image_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace vesk::testing {

using namespace platform::gfx;

namespace {

platform::window::LRESULT quietProcedure(platform::window::Window*, std::uint32_t, platform::window::WPARAM,
                                         platform::window::LPARAM) {
    return 0;
}

// Takes one 8-bit channel out of an ARGB value: shift 16 gives red, 8 green and 0 blue, so
// 0xFF445566 with shift 8 gives 0x55.
int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

} // namespace

const DeviceTier& hardwareTier() {
    static const DeviceTier tier{"opengles2", DeviceType::HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                 "opengles2", true};
    return tier;
}

const DeviceTier& softwareTier() {
    static const DeviceTier tier{"software", DeviceType::REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING, nullptr,
                                 false};
    return tier;
}

SdlDrawTarget::SdlDrawTarget(const DeviceTier& tier, int width, int height) : width_(width), height_(height) {
    // The final 0 keeps a value already in the environment, so a video driver chosen from outside
    // wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!platform::window::sdl::SdlWindowSystem::startVideo()) {
        failure = std::string("no SDL video: ") + SDL_GetError();
        return;
    }
    windows_.registerClass({0, quietProcedure, u"DrawTarget"});
    window_ = windows_.createWindow({u"DrawTarget", u"draw target", 0, 0, 0, width, height, width, height});
    direct3d_ = sdl::SdlGraphicsSystem().createDirect3D();
    if (!window_ || !direct3d_) {
        failure = std::string("no window: ") + SDL_GetError();
        return;
    }
    PresentParameters parameters;
    parameters.backBufferWidth = static_cast<std::uint32_t>(width);
    parameters.backBufferHeight = static_cast<std::uint32_t>(height);
    parameters.backBufferFormat = D3DFMT_X8R8G8B8;
    parameters.deviceWindow = window_;
    // Must stay in scope until createDevice returns, as the tier's driver has to be in force while
    // the renderer is made.
    const ScopedRenderDriver driver(tier.driver);
    if (failed(direct3d_->createDevice(tier.type, window_, tier.behaviour, parameters, device_))) {
        failure = std::string(tier.name) + " renderer unavailable: " + SDL_GetError();
        device_.reset();
    }
}

SdlDrawTarget::~SdlDrawTarget() {
    // The device goes before the window it presents to; the window may be null if construction
    // stopped early.
    device_.reset();
    if (window_) {
        windows_.destroyWindow(window_);
    }
}

PixelBuffer SdlDrawTarget::readBack() const {
    PixelBuffer pixels(static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_));
    // Without a device of this type the buffer is returned as constructed, with nothing read into
    // it.
    if (auto* sdlDevice = dynamic_cast<sdl::WindowDevice*>(device_.get())) {
        sdlDevice->readBackBuffer(pixels);
    }
    return pixels;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb) {
    const std::string png = zolt::dxt::test::makePng(width, height, argb);
    std::ofstream file(path, std::ios::binary);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // The stream turns false if either the opening or the write failed.
    return static_cast<bool>(file);
}

// The limit applies to each channel separately and includes the tolerance itself: with 3, red 0x10
// matches 0x13 but not 0x14.
bool nearColour(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string colourText(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", argb & 0xFFFFFFu);
    return text;
}

} // namespace vesk::testing
