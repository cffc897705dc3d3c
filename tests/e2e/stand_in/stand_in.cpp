// A stand-in for the game, built only for the e2e test: through the platform layer it opens the game's
// window (caption "Vesk－Halvek－", an 800 × 600 drawing area centred on the screen), shows the logo
// picture fading in, holding and fading out at 60 frames a second, asks "終了確認" on a close request
// while its frame loop goes on, and on yes writes "setting.env" and ends with exit code 0.
// Usage: e2e_stand_in PICTURE (a PNG file).
#include "game/app/game_settings.h"
#include "platform/gfx/direct3d.h"
#include "platform/window/window.h"
#include "tests/e2e/stand_in/close_prompt.h"
#include "tests/e2e/stand_in/logo_show.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using namespace platform;
using namespace std::chrono_literals;

constexpr int clientWidth = 800;
constexpr int clientHeight = 600;
constexpr auto framePeriod = std::chrono::microseconds(1'000'000 / 60);

window::LRESULT procedure(window::Window* target, std::uint32_t message, window::WPARAM wParam,
                          window::LPARAM lParam) {
    auto& windows = window::windowSystem();
    if (message == window::WM_CLOSE) {
        static_cast<e2e::standin::ClosePrompt*>(windows.userData(target))->request(target);
        return 0;
    }
    return windows.defWindowProc(target, message, wParam, lParam);
}

window::Window* openWindow(e2e::standin::ClosePrompt& prompt) {
    auto& windows = window::windowSystem();
    if (!windows.registerClass({window::CS_HREDRAW | window::CS_VREDRAW, procedure, u"VeskStandIn"})) {
        return nullptr;
    }
    const int x = (windows.getSystemMetrics(window::SM_CXSCREEN) - clientWidth) / 2;
    const int y = (windows.getSystemMetrics(window::SM_CYSCREEN) - clientHeight) / 2;
    window::Window* opened = windows.createWindow(
        {u"VeskStandIn", u"Vesk－Halvek－", window::WS_CAPTION | window::WS_SYSMENU | window::WS_MINIMIZEBOX,
         x, y, clientWidth, clientHeight, clientWidth, clientHeight});
    if (opened) {
        windows.setUserData(opened, &prompt);
    }
    return opened;
}

// The fastest device that starts, as the game tries them.
std::unique_ptr<gfx::Device> createDevice(gfx::Direct3D& direct3d, window::Window* target) {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = clientWidth;
    parameters.backBufferHeight = clientHeight;
    parameters.backBufferFormat = gfx::D3DFMT_X8R8G8B8;
    parameters.deviceWindow = target;
    const std::pair<gfx::DeviceType, std::uint32_t> tiers[] = {
        {gfx::DeviceType::HAL, gfx::D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {gfx::DeviceType::HAL, gfx::D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {gfx::DeviceType::REF, gfx::D3DCREATE_SOFTWARE_VERTEXPROCESSING}};
    for (const auto& [type, behaviour] : tiers) {
        std::unique_ptr<gfx::Device> device;
        if (gfx::succeeded(direct3d.createDevice(type, target, behaviour, parameters, device))) {
            return device;
        }
    }
    return nullptr;
}

// Hands every waiting message to its window; false once WM_QUIT came.
bool pumpMessages() {
    auto& windows = window::windowSystem();
    window::Message message;
    while (windows.peekMessage(message)) {
        if (message.message == window::WM_QUIT) {
            return false;
        }
        windows.dispatchMessage(message);
    }
    return true;
}

void drawFrame(gfx::Device& device, gfx::Sprite& sprite, e2e::standin::LogoShow& logo) {
    device.clear(gfx::D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device.beginScene();
    logo.draw(sprite, clientWidth, clientHeight);
    device.endScene();
    device.present();
}

int fail(const char* what) {
    std::fprintf(stderr, "e2e_stand_in: %s\n", what);
    return 1;
}

// Runs the frame loop until the prompt is answered yes (true) or the window is gone (false).
bool play(gfx::Device& device, gfx::Sprite& sprite, e2e::standin::LogoShow& logo,
          e2e::standin::ClosePrompt& prompt) {
    auto nextFrame = std::chrono::steady_clock::now();
    while (pumpMessages()) {
        if (prompt.accepted()) {
            return true;
        }
        // The scene stands still while the prompt is open, but it is still drawn.
        if (!prompt.showing()) {
            logo.update();
        }
        drawFrame(device, sprite, logo);
        nextFrame += framePeriod;
        std::this_thread::sleep_until(nextFrame);
    }
    return false;
}

// Shows the logo until the prompt is answered yes; the reason otherwise. The logo's textures go
// before the device that made them.
std::string showLogo(window::Window* gameWindow, e2e::standin::ClosePrompt& prompt, const char* picture) {
    const std::unique_ptr<gfx::Direct3D> direct3d = gfx::graphicsSystem().createDirect3D();
    const std::unique_ptr<gfx::Device> device = direct3d ? createDevice(*direct3d, gameWindow) : nullptr;
    if (!device) {
        return "no graphics device";
    }
    std::unique_ptr<gfx::Sprite> sprite;
    if (gfx::failed(device->createSprite(sprite))) {
        return "no sprite object";
    }
    e2e::standin::LogoShow logo;
    std::string error;
    if (!logo.create(*device, picture, error)) {
        return error;
    }
    window::windowSystem().showWindow(gameWindow, window::SW_SHOW);
    return play(*device, *sprite, logo, prompt)
               ? ""
               : "the window went away without the prompt being answered yes";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return fail("usage: e2e_stand_in PICTURE");
    }
    e2e::standin::ClosePrompt prompt;
    window::Window* gameWindow = openWindow(prompt);
    if (!gameWindow) {
        return fail("cannot open the window");
    }
    const std::string failure = showLogo(gameWindow, prompt, argv[1]);
    window::windowSystem().destroyWindow(gameWindow);
    if (!failure.empty()) {
        return fail(failure.c_str());
    }
    vesk::GameSettings settings;
    settings.save();
    return 0;
}
