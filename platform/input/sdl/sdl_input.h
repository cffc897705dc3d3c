// The real input backend on SDL2: the keyboard state by DirectInput key code and the attached
// joysticks in their raw button order; a foreground device reads only while the window it is bound to
// has the keyboard focus.
// SDL's key and button events tell each device what went down between two frames.
#pragma once

#include "platform/input/device_base.h"

#include <SDL.h>

namespace platform::input::sdl {

// Holds one reference to an SDL subsystem (the event loop, or the joysticks with it) for as long as
// it lives.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : flags_(flags), ready_(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool ready() const { return ready_; }

private:
    Uint32 flags_;
    bool ready_;
};

// Calls the watcher with every SDL event pushed while it lives, on the thread that pushes it.
class EventWatch {
public:
    EventWatch(SDL_EventFilter watcher, void* data);
    ~EventWatch();
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

private:
    SDL_EventFilter watcher_;
    void* data_;
};

// The key code of an SDL scancode; 0 for a key that has none.
KeyCode keyCodeOf(SDL_Scancode scancode);

// A raw SDL axis value (-32768 to 32767) scaled onto a range, the ends onto its ends.
std::int32_t scaleAxis(std::int16_t raw, AxisRange range);

class SdlKeyboard final : public DeviceBase {
public:
    SdlKeyboard();

private:
    static int watchKeys(void* keyboard, SDL_Event* event);
    bool hasFocus() const override;
    void readState(KeyboardState& state) override;

    SdlSubsystem events_{SDL_INIT_EVENTS};
    EventWatch watch_{&SdlKeyboard::watchKeys, this};
};

// A joystick that is unplugged reads nothing; acquiring it again takes back the first attached
// joystick of the same kind (SDL's device GUID), so that a pad plugged in again goes on working.
class SdlJoystick final : public DeviceBase {
public:
    // Takes over an open joystick.
    explicit SdlJoystick(SDL_Joystick* joystick);
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

private:
    static int watchButtons(void* joystick, SDL_Event* event);
    bool hasFocus() const override;
    Result refresh() override;
    bool isAttached() const override;
    bool reattach() override;
    void readState(JoystickState& state) override;

    SdlSubsystem subsystem_{SDL_INIT_JOYSTICK};
    SDL_Joystick* joystick_;
    SDL_JoystickGUID kind_;
    std::atomic<SDL_JoystickID> instance_;
    EventWatch watch_{&SdlJoystick::watchButtons, this};
};

class SdlDirectInput final : public DirectInput {
public:
    Result enumDevices(std::uint32_t deviceClass, const std::function<bool(const DeviceInstance&)>& callback,
                       std::uint32_t flags) override;
    Result createDevice(DeviceGuid guid, std::unique_ptr<Device>& device) override;

private:
    SdlSubsystem subsystem_{SDL_INIT_JOYSTICK};
};

class SdlInputService final : public InputService {
public:
    Result createDirectInput(std::unique_ptr<DirectInput>& input) override;
};

} // namespace platform::input::sdl
