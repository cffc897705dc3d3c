#include "tests/graphics/sdl_draw_target.h"

#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/gfx/sdl/window_device.h"

#include "tests/scoped_render_driver.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace vesk::testing {

using namespace platform::gfx;

namespace {

platform::window::LRESULT quietProcedure(platform::window::Window*, std::uint32_t, platform::window::WPARAM,
                                         platform::window::LPARAM) {
    return 0;
}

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
    const ScopedRenderDriver driver(tier.driver);
    if (failed(direct3d_->createDevice(tier.type, window_, tier.behaviour, parameters, device_))) {
        failure = std::string(tier.name) + " renderer unavailable: " + SDL_GetError();
        device_.reset();
    }
}

SdlDrawTarget::~SdlDrawTarget() {
    device_.reset();
    if (window_) {
        windows_.destroyWindow(window_);
    }
}

PixelBuffer SdlDrawTarget::readBack() const {
    PixelBuffer pixels(static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_));
    if (auto* sdlDevice = dynamic_cast<sdl::WindowDevice*>(device_.get())) {
        sdlDevice->readBackBuffer(pixels);
    }
    return pixels;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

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
