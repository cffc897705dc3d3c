/*
 * Reads a game controller and turns its stick and buttons into the input word. setup() finds the
 * device by enumeration and configures it before acquiring it; the axis ranges set there are what
 * gives the stick threshold its meaning. The inherited update() calls beginFrame() and then
 * poll(), both of which accept that there is no device.
 */
#include "graphics/input/input_joystick.h"

#include "foundation/exceptions.h"
#include "graphics/input/device_recovery.h"
#include "graphics/input/input_word.h"

namespace zolt::dxt::event {

using namespace platform::input;

namespace {

constexpr std::uint32_t joystickCooperativeLevel = DISCL_EXCLUSIVE | DISCL_FOREGROUND;
constexpr AxisRange stickRange{-1000, 1000};
// A stick counts as pushed beyond this distance from the centre, in either direction.
constexpr std::int32_t stickThreshold = 500;

// With the threshold of 500, -501 gives the negative bit, 501 the positive one, and -500 to 500
// gives 0, so a stick resting slightly off centre is no direction.
int directionOf(std::int32_t value, int negative, int positive) {
    if (value < -stickThreshold) {
        return negative;
    }
    return value > stickThreshold ? positive : 0;
}

int wordOf(const JoystickState& state) {
    // The axes are judged separately, so a diagonal sets two bits: x = 800 and y = -700 with the
    // first button held give 0x8 | 0x1 | 0x10 = 0x19.
    int word = directionOf(state.x, INPUT_LEFT, INPUT_RIGHT) | directionOf(state.y, INPUT_UP, INPUT_DOWN);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (state.buttons[static_cast<std::size_t>(i)] & KEY_HELD) {
            word |= buttonBit(i + 1);
        }
    }
    return word;
}

} // namespace

InputJoystick::~InputJoystick() {
    if (device_) {
        device_->unacquire();
    }
}

void InputJoystick::refuse(const char16_t* text) {
    // The device goes before the throw, because poll() takes a set device_ for one that is ready.
    device_.reset();
    throw excp::CanNotConnectException(text);
}

bool InputJoystick::createFirstAttached() {
    const auto createDevice = [this](const DeviceInstance& instance) {
        // Passes over a controller that cannot be created and stops at the first that can. The
        // enumeration also succeeds when it finds none, so setup() checks device_ afterwards.
        return failed(input_->createDevice(instance.guidInstance, device_)) ? DIENUM_CONTINUE : DIENUM_STOP;
    };
    return succeeded(input_->enumDevices(DI8DEVCLASS_GAMECTRL, createDevice, DIEDFL_ATTACHEDONLY));
}

// A range that cannot be set ends the search quietly; the axes already found keep theirs.
bool InputJoystick::setAxisRanges() {
    const auto setRange = [this](const DeviceObject& object) {
        if ((object.type & DIDFT_AXIS) == 0) {
            return DIENUM_CONTINUE;
        }
        return failed(device_->setAxisRange(object.type, stickRange)) ? DIENUM_STOP : DIENUM_CONTINUE;
    };
    return succeeded(device_->enumObjects(setRange, DIDFT_ALL));
}

bool InputJoystick::setup(DirectInput* input, platform::window::WindowHandle* window) {
    input_ = input;
    device_.reset();
    if (!input_) {
        return false;
    }
    if (!createFirstAttached()) {
        refuse(u"EnumDeviceに失敗しました…");
    }
    if (!device_) {
        return false;
    }
    if (failed(device_->setDataFormat(c_dfDIJoystick2))) {
        refuse(u"データフォーマットの設定に失敗しました。");
    }
    if (failed(device_->setCooperativeLevel(window ? *window : nullptr, joystickCooperativeLevel))) {
        refuse(u"協調レベルの設定に失敗しました。");
    }
    if (!setAxisRanges()) {
        refuse(u"操作できるボタン探索に失敗しました。");
    }
    // The result is not needed: if the device cannot be acquired yet, the first failed read in
    // poll() tries again.
    device_->acquire();
    return true;
}

void InputJoystick::beginFrame() {
    if (device_) {
        device_->beginFrame();
    }
}

int InputJoystick::poll() {
    if (!device_) {
        return 0;
    }
    // Many controllers refresh their state only when polled, hence this call before
    // getDeviceState(). A failure makes this read 0 even if the device is regained at once, so
    // held buttons count as released.
    if (failed(device_->poll())) {
        reacquire(*device_);
        return 0;
    }
    JoystickState state{};
    if (failed(device_->getDeviceState(state))) {
        reacquire(*device_);
        return 0;
    }
    return wordOf(state);
}

} // namespace zolt::dxt::event
