// The input service the framework's devices read from: a DirectInput-like object that enumerates and
// creates keyboard and game-controller devices, with the result codes and flags the framework names.
#pragma once

#include "platform/backend.h"
#include "platform/input/keys.h"
#include "platform/window/message_box.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::input {

// A call's result: negative values are failures, zero and positive values successes.
using Result = std::int32_t;

constexpr Result resultCode(std::uint32_t bits) {
    return static_cast<Result>(bits);
}
constexpr bool succeeded(Result result) {
    return result >= 0;
}
constexpr bool failed(Result result) {
    return result < 0;
}

inline constexpr Result DI_OK = 0;
// The call changed nothing: the device was already acquired or unacquired, or needs no polling.
inline constexpr Result DI_NOEFFECT = 1;
inline constexpr Result DIERR_OTHERAPPHASPRIO = resultCode(0x80070005);
inline constexpr Result DIERR_NOTACQUIRED = resultCode(0x8007000C);
inline constexpr Result DIERR_NOTINITIALIZED = resultCode(0x80070015);
inline constexpr Result DIERR_INPUTLOST = resultCode(0x8007001E);
inline constexpr Result DIERR_INVALIDPARAM = resultCode(0x80070057);
inline constexpr Result DIERR_ACQUIRED = resultCode(0x800700AA);
inline constexpr Result DIERR_NOTFOUND = resultCode(0x80070002);
inline constexpr Result DIERR_DEVICENOTREG = resultCode(0x80040154);
// The device was unplugged and cannot be acquired until it is plugged in again.
inline constexpr Result DIERR_UNPLUGGED = resultCode(0x80040209);
inline constexpr Result DIERR_GENERIC = resultCode(0x80004005);

// Cooperative levels.
inline constexpr std::uint32_t DISCL_EXCLUSIVE = 0x01;
inline constexpr std::uint32_t DISCL_NONEXCLUSIVE = 0x02;
inline constexpr std::uint32_t DISCL_FOREGROUND = 0x04;
inline constexpr std::uint32_t DISCL_BACKGROUND = 0x08;
inline constexpr std::uint32_t DISCL_NOWINKEY = 0x10;

// Device enumeration: the class of game controllers, attached devices only.
inline constexpr std::uint32_t DI8DEVCLASS_ALL = 0;
inline constexpr std::uint32_t DI8DEVCLASS_KEYBOARD = 3;
inline constexpr std::uint32_t DI8DEVCLASS_GAMECTRL = 4;
inline constexpr std::uint32_t DIEDFL_ALLDEVICES = 0x0;
inline constexpr std::uint32_t DIEDFL_ATTACHEDONLY = 0x1;

// What an enumeration callback answers.
inline constexpr bool DIENUM_STOP = false;
inline constexpr bool DIENUM_CONTINUE = true;

// Object types of a device: the kind in the low byte, the instance number above it.
inline constexpr std::uint32_t DIDFT_ALL = 0x00;
inline constexpr std::uint32_t DIDFT_RELAXIS = 0x01;
inline constexpr std::uint32_t DIDFT_ABSAXIS = 0x02;
inline constexpr std::uint32_t DIDFT_AXIS = DIDFT_RELAXIS | DIDFT_ABSAXIS;
inline constexpr std::uint32_t DIDFT_PSHBUTTON = 0x04;
inline constexpr std::uint32_t DIDFT_TGLBUTTON = 0x08;
inline constexpr std::uint32_t DIDFT_BUTTON = DIDFT_PSHBUTTON | DIDFT_TGLBUTTON;
inline constexpr std::uint32_t DIDFT_POV = 0x10;

constexpr std::uint32_t objectType(std::uint32_t kind, int instance) {
    return kind | ((static_cast<std::uint32_t>(instance) & 0xFFFF) << 8);
}
constexpr int objectInstance(std::uint32_t type) {
    return static_cast<int>((type >> 8) & 0xFFFF);
}

// Identifies a device: the system keyboard, or one enumerated controller.
using DeviceGuid = std::uint64_t;
inline constexpr DeviceGuid GUID_SysKeyboard = 0x6F1D2B61;

// The data format a device delivers its state in.
enum class DataFormat { none, keyboard, joystick2 };
inline constexpr DataFormat c_dfDIKeyboard = DataFormat::keyboard;
inline constexpr DataFormat c_dfDIJoystick2 = DataFormat::joystick2;

// A keyboard's state: one byte per key code, KEY_HELD set while the key is held.
using KeyboardState = std::array<std::uint8_t, 256>;

// A game controller's state in the joystick data format. Axes lie in the range set for them (by
// default 0 to 65535); a point-of-view hat is in hundredths of a degree clockwise from north, or
// POV_CENTERED; a button's byte has KEY_HELD set while it is held.
inline constexpr std::uint32_t POV_CENTERED = 0xFFFFFFFF;
struct JoystickState {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t rx = 0;
    std::int32_t ry = 0;
    std::int32_t rz = 0;
    std::array<std::int32_t, 2> sliders{};
    std::array<std::uint32_t, 4> pov{POV_CENTERED, POV_CENTERED, POV_CENTERED, POV_CENTERED};
    std::array<std::uint8_t, 128> buttons{};
};

struct AxisRange {
    std::int32_t min = 0;
    std::int32_t max = 0xFFFF;
    bool operator==(const AxisRange&) const = default;
};

// One enumerated device.
struct DeviceInstance {
    DeviceGuid guidInstance = 0;
    std::uint32_t deviceClass = DI8DEVCLASS_ALL;
    std::u16string name;
};

// One axis, button or hat of a device; type is its object type (kind and instance).
struct DeviceObject {
    std::uint32_t type = 0;
    std::u16string name;
};

class Device {
public:
    virtual ~Device() = default;
    virtual Result setDataFormat(DataFormat format) = 0;
    virtual Result setCooperativeLevel(window::WindowHandle window, std::uint32_t flags) = 0;
    // Calls back for each object whose kind matches the types (DIDFT_ALL: every object) until the
    // callback answers DIENUM_STOP.
    virtual Result enumObjects(const std::function<bool(const DeviceObject&)>& callback,
                               std::uint32_t types) = 0;
    // Sets the range of the axis whose object type is the identifier.
    virtual Result setAxisRange(std::uint32_t objectType, AxisRange range) = 0;
    virtual Result acquire() = 0;
    virtual Result unacquire() = 0;
    // Brings a polled device's state up to date.
    virtual Result poll() = 0;
    // Reads the current state; the data format set must match the state's kind.
    virtual Result getDeviceState(KeyboardState& state) = 0;
    virtual Result getDeviceState(JoystickState& state) = 0;
    // Starts the next frame of reads. A key or button that went down since the last start is read
    // as held by every read until the next start, even when it is up again by then, so that a tap
    // that falls between two frames still reaches the program, once.
    virtual void beginFrame() = 0;
};

class DirectInput {
public:
    virtual ~DirectInput() = default;
    // Calls back for each device of the class until the callback answers DIENUM_STOP.
    virtual Result enumDevices(std::uint32_t deviceClass,
                               const std::function<bool(const DeviceInstance&)>& callback,
                               std::uint32_t flags) = 0;
    // On success the device is set (a success with no device is possible and means none was found).
    virtual Result createDevice(DeviceGuid guid, std::unique_ptr<Device>& device) = 0;
};

// The entry point of the area: creates the DirectInput object.
class InputService {
public:
    virtual ~InputService() = default;
    virtual Result createDirectInput(std::unique_ptr<DirectInput>& input) = 0;
};

} // namespace platform::input

template <> platform::input::InputService& platform::Backend<platform::input::InputService>::real();

namespace platform::input {

inline InputService& inputService() {
    return Backend<InputService>::get();
}

} // namespace platform::input
