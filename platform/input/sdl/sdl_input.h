// The real input backend on SDL2: the keyboard state by DirectInput key code and the attached
// joysticks in their raw button order, read only while a window of the program has the keyboard focus.
#pragma once

#include "platform/input/device_base.h"

#include <SDL.h>

namespace platform::input::sdl {

// Holds one reference to SDL's joystick subsystem for as long as it lives.
class JoystickSubsystem {
public:
    JoystickSubsystem() : ready_(SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {}
    ~JoystickSubsystem();
    JoystickSubsystem(const JoystickSubsystem&) = delete;
    JoystickSubsystem& operator=(const JoystickSubsystem&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_;
};

// The key code of an SDL scancode; 0 for a key that has none.
KeyCode keyCodeOf(SDL_Scancode scancode);

// A raw SDL axis value (-32768 to 32767) scaled onto a range, the ends onto its ends.
std::int32_t scaleAxis(std::int16_t raw, AxisRange range);

class SdlKeyboard final : public DeviceBase {
public:
    SdlKeyboard();

private:
    bool hasFocus() const override;
    void readState(KeyboardState& state) override;
};

class SdlJoystick final : public DeviceBase {
public:
    // Takes over an open joystick.
    explicit SdlJoystick(SDL_Joystick* joystick);
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

private:
    bool hasFocus() const override;
    Result refresh() override;
    void readState(JoystickState& state) override;

    JoystickSubsystem subsystem_;
    SDL_Joystick* joystick_;
};

class SdlDirectInput final : public DirectInput {
public:
    Result enumDevices(std::uint32_t deviceClass, const std::function<bool(const DeviceInstance&)>& callback,
                       std::uint32_t flags) override;
    Result createDevice(DeviceGuid guid, std::unique_ptr<Device>& device) override;

private:
    JoystickSubsystem subsystem_;
};

class SdlInputService final : public InputService {
public:
    Result createDirectInput(std::unique_ptr<DirectInput>& input) override;
};

} // namespace platform::input::sdl
