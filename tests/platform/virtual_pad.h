// A game pad attached through SDL's virtual joystick (two axes, twelve buttons and a hat), which the
// ordinary joystick calls see exactly as a plugged-in pad; it needs neither a display nor a device.
// A pad bound to no window reads whatever windows the process has made.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace platform::test {

class VirtualPad {
public:
    static constexpr int axes = 2;
    static constexpr int buttons = 12;
    static constexpr int hats = 1;
    static constexpr const char* name = "Virtual test pad";

    VirtualPad() : ready_(SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) { plugIn(); }
    ~VirtualPad() {
        unplug();
        if (ready_) {
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        }
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Why the pad cannot be used here, or the empty text when it can.
    std::string unusable() const {
        if (!ready_) {
            return std::string("no joystick subsystem: ") + SDL_GetError();
        }
        if (!joystick_) {
            return std::string("no virtual joystick: ") + SDL_GetError();
        }
        return SDL_NumJoysticks() == 1 ? "" : "another controller is attached";
    }

    void plugIn() {
        if (!ready_ || joystick_) {
            return;
        }
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = axes;
        description.nbuttons = buttons;
        description.nhats = hats;
        description.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&description);
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
    }

    void unplug() {
        if (!joystick_) {
            return;
        }
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }

    // Values set here reach SDL at its next joystick update (a device's poll, or the event pump).
    void setAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void setHat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    // SDL takes in what was set, as the window's event pump makes it do between two frames.
    static void deliver() { SDL_JoystickUpdate(); }
    // The button goes down and up again, both seen by SDL, before the next frame.
    void tap(int button) {
        setButton(button, true);
        deliver();
        setButton(button, false);
        deliver();
    }

private:
    bool ready_;
    SDL_Joystick* joystick_ = nullptr;
};

// Attaches the pad for each test, and skips the test when the pad cannot be attached or another
// controller would be found first.
class VirtualPadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string reason = pad.unusable(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
    }

    VirtualPad pad;
};

} // namespace platform::test
