// Test backend for input: a scripted keyboard and scripted controllers, a switch for the program's
// keyboard focus, a record of the calls made, and operations that fail with a given result on request.
#pragma once

#include "platform/input/device_base.h"

#include <map>
#include <optional>
#include <vector>

namespace platform::input::test {

enum class Operation {
    CreateDirectInput,
    EnumDevices,
    CreateDevice,
    SetDataFormat,
    SetCooperativeLevel,
    EnumObjects,
    SetAxisRange,
    Acquire,
    Unacquire,
    Poll,
    GetDeviceState,
};

// How often each key (by key code) or button (by number) went down; a device counts what went down
// since it last looked as tapped.
using PressCounts = std::array<std::uint32_t, 256>;

// A controller as attached: how many axes and buttons it has, its current state, how often each
// button was pressed through ScriptedInput::pressButton, and whether it is plugged in.
struct ScriptedJoystick {
    std::u16string name = u"Scripted pad";
    int axes = 2;
    int buttons = 10;
    JoystickState state{};
    PressCounts presses{};
    bool pluggedIn = true;
};

struct RecordedCall {
    Operation operation;
    DeviceGuid device;      // 0 for calls on the DirectInput object
    std::uint32_t argument; // the class, format, flags or object type the call was given, else 0
    bool operator==(const RecordedCall&) const = default;
};

class ScriptedInput final : public InputService {
public:
    static constexpr int always = -1;
    static constexpr DeviceGuid firstJoystickGuid = 0x200;

    Result createDirectInput(std::unique_ptr<DirectInput>& input) override;

    // The keyboard: a key is held until released.
    void press(KeyCode key);
    void release(KeyCode key);
    void releaseAllKeys();
    const KeyboardState& keyboard() const { return keyboard_; }
    const PressCounts& keyPresses() const { return keyPresses_; }

    // Attaches a controller and returns its device identifier (firstJoystickGuid, then the next ones).
    DeviceGuid attach(ScriptedJoystick joystick);
    ScriptedJoystick& joystick(DeviceGuid guid);
    // An unplugged controller is not enumerated, and its devices read nothing until it is plugged in
    // again.
    void unplug(DeviceGuid guid) { joystick(guid).pluggedIn = false; }
    void plugIn(DeviceGuid guid) { joystick(guid).pluggedIn = true; }
    // A controller's button (0 to 127) goes down or up.
    void pressButton(DeviceGuid guid, int button);
    void releaseButton(DeviceGuid guid, int button);
    const std::map<DeviceGuid, ScriptedJoystick>& joysticks() const { return joysticks_; }

    // Whether a window of the program has the keyboard focus (it has from the start).
    void setFocused(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }

    // The next `times` calls of the operation (or all of them) answer the result without doing
    // anything. A successful result given to CreateDevice answers success without a device.
    void fail(Operation operation, Result result, int times = always);
    void clearFailures() { failures_.clear(); }

    const std::vector<RecordedCall>& calls() const { return calls_; }
    int count(Operation operation) const;
    void clearCalls() { calls_.clear(); }
    // The range last set on a controller's axis, if any.
    std::optional<AxisRange> axisRange(DeviceGuid guid, std::uint32_t objectType) const;

    // Used by the scripted objects: records the call and answers a failure when one is due.
    std::optional<Result> enter(Operation operation, DeviceGuid device, std::uint32_t argument = 0);
    void rememberRange(DeviceGuid guid, std::uint32_t objectType, AxisRange range);

private:
    struct Failure {
        Result result;
        int remaining;
    };

    KeyboardState keyboard_{};
    PressCounts keyPresses_{};
    std::map<DeviceGuid, ScriptedJoystick> joysticks_;
    std::map<std::pair<DeviceGuid, std::uint32_t>, AxisRange> ranges_;
    std::map<Operation, Failure> failures_;
    std::vector<RecordedCall> calls_;
    bool focused_ = true;
};

} // namespace platform::input::test
