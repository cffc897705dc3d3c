/*
 * Keeps a device's settings and acquisition and answers reads on the backend's behalf. A data
 * format must be set before acquire succeeds, and the format and cooperative level can change only
 * while the device is not acquired. A read clears the caller's state, checks format, acquisition,
 * focus and attachment, lets the backend fill the state through readState and then adds the taps.
 * Taps arrive separately: notePress sets bits from any thread, and beginFrame moves them into the
 * set that reads use until the next frame.
 */
#include "platform/input/device_base.h"

#include <algorithm>
#include <utility>

namespace platform::input {

namespace {

// Comparing the two tests for inequality is an exclusive or: both flags set fails just as neither
// does.
bool hasExactlyOne(std::uint32_t flags, std::uint32_t first, std::uint32_t second) {
    return ((flags & first) != 0) != ((flags & second) != 0);
}

// Other bits are not looked at, so DISCL_NOWINKEY may be added: 0x02 | 0x04 | 0x10 is valid, 0x02
// alone is not.
bool isValidCooperativeLevel(std::uint32_t flags) {
    return hasExactlyOne(flags, DISCL_EXCLUSIVE, DISCL_NONEXCLUSIVE) &&
           hasExactlyOne(flags, DISCL_FOREGROUND, DISCL_BACKGROUND);
}

bool isAxis(std::uint32_t objectType) {
    return (objectType & DIDFT_AXIS) != 0;
}

} // namespace

DeviceBase::DeviceBase(DataFormat nativeFormat, std::vector<DeviceObject> objects)
    : nativeFormat_(nativeFormat), objects_(std::move(objects)) {}

Result DeviceBase::setDataFormat(DataFormat format) {
    if (acquired_) {
        return DIERR_ACQUIRED;
    }
    if (format != nativeFormat_) {
        return DIERR_INVALIDPARAM;
    }
    format_ = format;
    return DI_OK;
}

Result DeviceBase::setCooperativeLevel(window::WindowHandle window, std::uint32_t flags) {
    if (acquired_) {
        return DIERR_ACQUIRED;
    }
    if (!isValidCooperativeLevel(flags)) {
        return DIERR_INVALIDPARAM;
    }
    cooperativeLevel_ = flags;
    window_ = window;
    return DI_OK;
}

Result DeviceBase::enumObjects(const std::function<bool(const DeviceObject&)>& callback,
                               std::uint32_t types) {
    for (const DeviceObject& object : objects_) {
        // DIDFT_ALL is 0 and would match nothing as a mask, so it needs its own test.
        if (types != DIDFT_ALL && (object.type & types) == 0) {
            continue;
        }
        if (callback(object) == DIENUM_STOP) {
            break;
        }
    }
    return DI_OK;
}

// Matches the whole object type, instance number included, so axis 1 (0x102) is not found by 0x02.
// The pointer refers into objects_.
const DeviceObject* DeviceBase::findObject(std::uint32_t objectType) const {
    const auto found = std::find_if(objects_.begin(), objects_.end(),
                                    [&](const DeviceObject& object) { return object.type == objectType; });
    return found == objects_.end() ? nullptr : &*found;
}

Result DeviceBase::setAxisRange(std::uint32_t objectType, AxisRange range) {
    const DeviceObject* object = findObject(objectType);
    if (!object) {
        return DIERR_NOTFOUND;
    }
    // A range with equal ends is accepted.
    if (!isAxis(object->type) || range.min > range.max) {
        return DIERR_INVALIDPARAM;
    }
    ranges_[objectType] = range;
    return DI_OK;
}

AxisRange DeviceBase::axisRange(std::uint32_t objectType) const {
    const auto found = ranges_.find(objectType);
    return found == ranges_.end() ? AxisRange{} : found->second;
}

Result DeviceBase::acquire() {
    if (format_ == DataFormat::none) {
        return DIERR_INVALIDPARAM;
    }
    // Attachment and focus are tested before the already-acquired answer, so DI_NOEFFECT also
    // tells the caller that both still hold. The reattach is attempted only when the device is
    // found unplugged.
    if (!isAttached() && !reattach()) {
        return DIERR_UNPLUGGED;
    }
    if (isForeground() && !hasFocus()) {
        return DIERR_OTHERAPPHASPRIO;
    }
    if (acquired_) {
        return DI_NOEFFECT;
    }
    acquired_ = true;
    return DI_OK;
}

Result DeviceBase::unacquire() {
    if (!acquired_) {
        return DI_NOEFFECT;
    }
    acquired_ = false;
    return DI_OK;
}

// A foreground device that finds the focus gone, and a device that finds itself unplugged, loses its
// acquisition and reports the input lost; later reads report it not acquired until it is acquired
// again.
Result DeviceBase::checkReadable() {
    if (!acquired_) {
        return DIERR_NOTACQUIRED;
    }
    if ((isForeground() && !hasFocus()) || !isAttached()) {
        return loseInput();
    }
    return DI_OK;
}

Result DeviceBase::loseInput() {
    acquired_ = false;
    return DIERR_INPUTLOST;
}

// The device can be unplugged while its state is brought up to date.
Result DeviceBase::poll() {
    const Result readable = checkReadable();
    if (failed(readable)) {
        return readable;
    }
    const Result refreshed = refresh();
    // Attachment is asked again because checkReadable only saw the state before the refresh.
    return isAttached() ? refreshed : loseInput();
}

template <class State> Result DeviceBase::readIn(DataFormat format, State& state) {
    // Cleared before any check, so a failed read leaves keys and buttons up and hats centred
    // rather than stale input.
    state = State{};
    if (format_ != format) {
        return format_ == DataFormat::none ? DIERR_NOTACQUIRED : DIERR_INVALIDPARAM;
    }
    const Result readable = checkReadable();
    if (succeeded(readable)) {
        readState(state);
        // Taps come after readState, which may assign whole bytes and would erase them.
        addTaps(state);
    }
    return readable;
}

Result DeviceBase::getDeviceState(KeyboardState& state) {
    return readIn(DataFormat::keyboard, state);
}

Result DeviceBase::getDeviceState(JoystickState& state) {
    return readIn(DataFormat::joystick2, state);
}

void DeviceBase::notePress(std::size_t index) {
    // Indexes from 256 up are dropped. Key 0xC8 (200) sets bit 8 of word 3. Relaxed order is
    // enough because the bits publish no other data.
    if (index < pressWords * 64) {
        pressedSinceFrame_[index / 64].fetch_or(std::uint64_t{1} << (index % 64), std::memory_order_relaxed);
    }
}

void DeviceBase::beginFrame() {
    collectPresses();
    for (std::size_t word = 0; word < pressWords; ++word) {
        // The exchange reads and clears in one step, so a press arriving meanwhile lands in this
        // frame or the next and is not lost. Overwriting frameTaps_ ends the previous frame's
        // taps.
        frameTaps_[word] = pressedSinceFrame_[word].exchange(0, std::memory_order_relaxed);
    }
}

bool DeviceBase::isTapped(std::size_t index) const {
    // The shift binds tighter than the mask, so this isolates one bit. The index is not checked
    // and must be below 256.
    return (frameTaps_[index / 64] >> (index % 64) & 1) != 0;
}

void DeviceBase::addTaps(KeyboardState& state) const {
    // Most frames can skip the loop when no bit is set.
    if (frameTaps_ == PressBits{}) {
        return;
    }
    for (std::size_t key = 0; key < state.size(); ++key) {
        if (isTapped(key)) {
            state[key] |= KEY_HELD;
        }
    }
}

void DeviceBase::addTaps(JoystickState& state) const {
    if (frameTaps_ == PressBits{}) {
        return;
    }
    for (std::size_t button = 0; button < state.buttons.size(); ++button) {
        if (isTapped(button)) {
            state.buttons[button] |= KEY_HELD;
        }
    }
}

} // namespace platform::input
