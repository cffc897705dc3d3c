/*
 * Answers input calls from a script held in memory, so that a test decides what the keyboard and
 * the controllers report. ScriptedInput owns the keys, controllers, due failures and call record;
 * the DirectInput object and the devices made here hold a reference to it, so it must outlive
 * them. The calls they override first pass ScriptedInput::enter, which records them and may answer
 * in their place. Otherwise DeviceBase does a device's work and reads the script through the
 * private overrides. A device copies only the press counts, to tell new presses from old ones.
 */
#include "platform/input/test/scripted_input.h"

#include <stdexcept>
#include <utility>

namespace platform::input::test {

namespace {

// Axes and buttons are each numbered from 0, axes first: the default pad of 2 axes and 10 buttons
// gives 12 objects, with axis 0 and button 0 told apart by their type.
std::vector<DeviceObject> objectsOf(const ScriptedJoystick& joystick) {
    std::vector<DeviceObject> objects;
    for (int i = 0; i < joystick.axes; ++i) {
        objects.push_back({objectType(DIDFT_ABSAXIS, i), u"Axis"});
    }
    for (int i = 0; i < joystick.buttons; ++i) {
        objects.push_back({objectType(DIDFT_PSHBUTTON, i), u"Button"});
    }
    return objects;
}

class ScriptedDevice final : public DeviceBase {
public:
    // Starting from the current counts keeps presses made before the device existed from being
    // reported. presses() uses script_ and guid_, so both must stay declared before seenPresses_.
    ScriptedDevice(ScriptedInput& script, DeviceGuid guid, DataFormat format,
                   std::vector<DeviceObject> objects)
        : DeviceBase(format, std::move(objects)), script_(script), guid_(guid), seenPresses_(presses()) {}

    Result setDataFormat(DataFormat format) override {
        return through(Operation::SetDataFormat, static_cast<std::uint32_t>(format),
                       [&] { return DeviceBase::setDataFormat(format); });
    }
    Result setCooperativeLevel(window::WindowHandle window, std::uint32_t flags) override {
        return through(Operation::SetCooperativeLevel, flags,
                       [&] { return DeviceBase::setCooperativeLevel(window, flags); });
    }
    Result enumObjects(const std::function<bool(const DeviceObject&)>& callback,
                       std::uint32_t types) override {
        return through(Operation::EnumObjects, types,
                       [&] { return DeviceBase::enumObjects(callback, types); });
    }
    Result setAxisRange(std::uint32_t type, AxisRange range) override {
        return through(Operation::SetAxisRange, type, [&] {
            const Result result = DeviceBase::setAxisRange(type, range);
            // Only a range that DeviceBase accepted is remembered; after a scripted or real
            // failure, axisRange() still answers the earlier one.
            if (succeeded(result)) {
                script_.rememberRange(guid_, type, range);
            }
            return result;
        });
    }
    Result acquire() override {
        return through(Operation::Acquire, 0, [&] { return DeviceBase::acquire(); });
    }
    Result unacquire() override {
        return through(Operation::Unacquire, 0, [&] { return DeviceBase::unacquire(); });
    }
    Result poll() override {
        return through(Operation::Poll, 0, [&] { return DeviceBase::poll(); });
    }
    Result getDeviceState(KeyboardState& state) override {
        // Cleared before the script is asked, so that a scripted failure leaves the caller an
        // empty state and not the keys of the last read.
        state = KeyboardState{};
        return through(Operation::GetDeviceState, 0, [&] { return DeviceBase::getDeviceState(state); });
    }
    Result getDeviceState(JoystickState& state) override {
        state = JoystickState{};
        return through(Operation::GetDeviceState, 0, [&] { return DeviceBase::getDeviceState(state); });
    }

private:
    // Runs the real call only if the script has no answer due. A scripted result replaces the call
    // even when it is a success code, so the device's own state then stays as it was.
    template <class Call> Result through(Operation operation, std::uint32_t argument, Call&& call) {
        const std::optional<Result> failure = script_.enter(operation, guid_, argument);
        return failure ? *failure : call();
    }
    // Throws std::out_of_range, by way of joystick(), for a controller that was never attached;
    // createDevice checks for that before it builds a device.
    const PressCounts& presses() const {
        return guid_ == GUID_SysKeyboard ? script_.keyPresses() : script_.joystick(guid_).presses;
    }
    // Compares counts rather than held states, so a key pressed and released between two looks is
    // still noted. Several presses give one note: a count going from 3 to 5 calls notePress once.
    void collectPresses() override {
        const PressCounts& counts = presses();
        for (std::size_t index = 0; index < counts.size(); ++index) {
            if (counts[index] != seenPresses_[index]) {
                notePress(index);
            }
        }
        seenPresses_ = counts;
    }
    bool hasFocus() const override { return script_.focused(); }
    bool isAttached() const override {
        return guid_ == GUID_SysKeyboard || script_.joystick(guid_).pluggedIn;
    }
    // DI_NOEFFECT is DirectInput's answer for a device that needs no polling, as a keyboard does
    // not.
    Result refresh() override { return guid_ == GUID_SysKeyboard ? DI_NOEFFECT : DI_OK; }
    void readState(KeyboardState& state) override { state = script_.keyboard(); }
    void readState(JoystickState& state) override { state = script_.joystick(guid_).state; }

    ScriptedInput& script_;
    DeviceGuid guid_;
    PressCounts seenPresses_;
};

class ScriptedDirectInput final : public DirectInput {
public:
    explicit ScriptedDirectInput(ScriptedInput& script) : script_(script) {}

    Result enumDevices(std::uint32_t deviceClass, const std::function<bool(const DeviceInstance&)>& callback,
                       std::uint32_t) override {
        if (const auto failure = script_.enter(Operation::EnumDevices, 0, deviceClass)) {
            return *failure;
        }
        // Another class is not an error: it finds nothing and succeeds. The keyboard is not listed
        // either, even for DI8DEVCLASS_ALL.
        if (deviceClass != DI8DEVCLASS_GAMECTRL && deviceClass != DI8DEVCLASS_ALL) {
            return DI_OK;
        }
        // The map is ordered by identifier, and identifiers grow with each attach, so controllers
        // are listed in the order they were attached.
        for (const auto& [guid, joystick] : script_.joysticks()) {
            if (joystick.pluggedIn && callback({guid, DI8DEVCLASS_GAMECTRL, joystick.name}) == DIENUM_STOP) {
                break;
            }
        }
        return DI_OK;
    }

    Result createDevice(DeviceGuid guid, std::unique_ptr<Device>& device) override {
        if (const auto failure = script_.enter(Operation::CreateDevice, guid)) {
            return *failure;
        }
        // The keyboard needs no entry in the script and gets an empty object list.
        if (guid == GUID_SysKeyboard) {
            device = std::make_unique<ScriptedDevice>(script_, guid, DataFormat::keyboard,
                                                      std::vector<DeviceObject>{});
            return DI_OK;
        }
        const auto found = script_.joysticks().find(guid);
        // An unplugged controller is refused just like an unknown identifier, and the caller's
        // pointer is left alone.
        if (found == script_.joysticks().end() || !found->second.pluggedIn) {
            return DIERR_DEVICENOTREG;
        }
        device =
            std::make_unique<ScriptedDevice>(script_, guid, DataFormat::joystick2, objectsOf(found->second));
        return DI_OK;
    }

private:
    ScriptedInput& script_;
};

} // namespace

Result ScriptedInput::createDirectInput(std::unique_ptr<DirectInput>& input) {
    if (const auto failure = enter(Operation::CreateDirectInput, 0)) {
        return *failure;
    }
    input = std::make_unique<ScriptedDirectInput>(*this);
    return DI_OK;
}

void ScriptedInput::press(KeyCode key) {
    // Only a change from up to down counts: pressing a held key again adds nothing, while press,
    // release, press adds 2.
    if ((keyboard_[key] & KEY_HELD) == 0) {
        ++keyPresses_[key];
    }
    keyboard_[key] = KEY_HELD;
}

void ScriptedInput::release(KeyCode key) {
    // The press count stays, which is how a device can still notice a key that is already up
    // again.
    keyboard_[key] = 0;
}

void ScriptedInput::releaseAllKeys() {
    keyboard_ = KeyboardState{};
}

DeviceGuid ScriptedInput::attach(ScriptedJoystick joystick) {
    // The first controller gets 0x200, the second 0x201. Unplugging keeps the entry in the map, so
    // the size never shrinks and no identifier is given twice.
    const DeviceGuid guid = firstJoystickGuid + joysticks_.size();
    joysticks_.emplace(guid, std::move(joystick));
    return guid;
}

// The reference stays valid when more controllers are attached, since std::map does not move its
// elements.
ScriptedJoystick& ScriptedInput::joystick(DeviceGuid guid) {
    const auto found = joysticks_.find(guid);
    if (found == joysticks_.end()) {
        throw std::out_of_range("no scripted joystick with this identifier");
    }
    return found->second;
}

void ScriptedInput::pressButton(DeviceGuid guid, int button) {
    ScriptedJoystick& pad = joystick(guid);
    const auto index = static_cast<std::size_t>(button);
    // The at() call throws for a number outside the state's buttons before anything changes; a
    // negative number is caught too, as the cast makes it huge. The unchecked indexing below
    // relies on this.
    if ((pad.state.buttons.at(index) & KEY_HELD) == 0) {
        ++pad.presses[index];
    }
    pad.state.buttons[index] = KEY_HELD;
}

void ScriptedInput::releaseButton(DeviceGuid guid, int button) {
    joystick(guid).state.buttons.at(static_cast<std::size_t>(button)) = 0;
}

void ScriptedInput::fail(Operation operation, Result result, int times) {
    // One entry per operation, whichever device is called: a new request replaces the earlier one
    // and its remaining count.
    failures_[operation] = {result, times};
}

int ScriptedInput::count(Operation operation) const {
    int total = 0;
    for (const RecordedCall& call : calls_) {
        total += call.operation == operation ? 1 : 0;
    }
    return total;
}

std::optional<AxisRange> ScriptedInput::axisRange(DeviceGuid guid, std::uint32_t type) const {
    const auto found = ranges_.find({guid, type});
    return found == ranges_.end() ? std::nullopt : std::optional<AxisRange>(found->second);
}

std::optional<Result> ScriptedInput::enter(Operation operation, DeviceGuid device, std::uint32_t argument) {
    // Recorded before the failure is looked up, so count() includes the calls that were made to
    // fail.
    calls_.push_back({operation, device, argument});
    const auto found = failures_.find(operation);
    if (found == failures_.end()) {
        return std::nullopt;
    }
    const Result result = found->second.result;
    // With times = 2 the first call leaves 1, the second reaches 0 and removes the entry, and the
    // third goes through. The result is copied beforehand because erasing destroys it.
    if (found->second.remaining != always && --found->second.remaining == 0) {
        failures_.erase(found);
    }
    return result;
}

void ScriptedInput::rememberRange(DeviceGuid guid, std::uint32_t type, AxisRange range) {
    ranges_[{guid, type}] = range;
}

} // namespace platform::input::test
