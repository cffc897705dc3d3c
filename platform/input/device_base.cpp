#include "platform/input/device_base.h"

#include <algorithm>
#include <utility>

namespace platform::input {

namespace {

bool hasExactlyOne(std::uint32_t flags, std::uint32_t first, std::uint32_t second) {
    return ((flags & first) != 0) != ((flags & second) != 0);
}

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
        if (types != DIDFT_ALL && (object.type & types) == 0) {
            continue;
        }
        if (callback(object) == DIENUM_STOP) {
            break;
        }
    }
    return DI_OK;
}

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

// A foreground device that finds the focus gone loses its acquisition and reports the input lost;
// later reads report it not acquired until it is acquired again.
Result DeviceBase::checkReadable() {
    if (!acquired_) {
        return DIERR_NOTACQUIRED;
    }
    if (isForeground() && !hasFocus()) {
        acquired_ = false;
        return DIERR_INPUTLOST;
    }
    return DI_OK;
}

Result DeviceBase::poll() {
    const Result readable = checkReadable();
    return failed(readable) ? readable : refresh();
}

template <class State> Result DeviceBase::readIn(DataFormat format, State& state) {
    state = State{};
    if (format_ != format) {
        return format_ == DataFormat::none ? DIERR_NOTACQUIRED : DIERR_INVALIDPARAM;
    }
    const Result readable = checkReadable();
    if (succeeded(readable)) {
        readState(state);
    }
    return readable;
}

Result DeviceBase::getDeviceState(KeyboardState& state) {
    return readIn(DataFormat::keyboard, state);
}

Result DeviceBase::getDeviceState(JoystickState& state) {
    return readIn(DataFormat::joystick2, state);
}

} // namespace platform::input
