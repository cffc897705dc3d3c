// What every backend's device shares: its data format, cooperative level, axis ranges, acquisition
// and the memory of the keys and buttons tapped between two frames. A foreground device cannot be
// acquired, and loses its acquisition, while no window of the program has the keyboard focus, so
// that it reads nothing then; an unplugged device reads nothing until it is plugged in again.
#pragma once

#include "platform/input/direct_input.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <vector>

namespace platform::input {

class DeviceBase : public Device {
public:
    Result setDataFormat(DataFormat format) override;
    Result setCooperativeLevel(window::WindowHandle window, std::uint32_t flags) override;
    Result enumObjects(const std::function<bool(const DeviceObject&)>& callback,
                       std::uint32_t types) override;
    Result setAxisRange(std::uint32_t objectType, AxisRange range) override;
    Result acquire() override;
    Result unacquire() override;
    Result poll() override;
    Result getDeviceState(KeyboardState& state) override;
    Result getDeviceState(JoystickState& state) override;
    void beginFrame() override;

    bool isAcquired() const { return acquired_; }
    DataFormat dataFormat() const { return format_; }
    std::uint32_t cooperativeLevel() const { return cooperativeLevel_; }
    window::WindowHandle cooperativeWindow() const { return window_; }
    // The range of an axis by its object type: the one set, or the default 0 to 65535.
    AxisRange axisRange(std::uint32_t objectType) const;

protected:
    // nativeFormat is the one data format the device accepts; objects are its axes, buttons and hats.
    DeviceBase(DataFormat nativeFormat, std::vector<DeviceObject> objects);

    // Whether a window of the program has the keyboard focus.
    virtual bool hasFocus() const = 0;
    // Fill the state of an acquired device; each device is asked only for its native format's state.
    virtual void readState(KeyboardState&) {}
    virtual void readState(JoystickState&) {}
    // Bring the state of a polled device up to date; DI_NOEFFECT for a device that needs no polling.
    virtual Result refresh() { return DI_NOEFFECT; }
    // Whether the device is still plugged in, and the attempt to take it back when it is plugged in
    // again; a device that cannot be unplugged is always attached.
    virtual bool isAttached() const { return true; }
    virtual bool reattach() { return false; }
    // A backend that learns of presses only when asked reports them here, just before a frame starts.
    virtual void collectPresses() {}

    // The key (by key code) or button (by number) went down; callable from any thread.
    void notePress(std::size_t index);

private:
    // One bit per key code or button number.
    static constexpr std::size_t pressWords = 4;
    using PressBits = std::array<std::uint64_t, pressWords>;

    Result checkReadable();
    Result loseInput();
    template <class State> Result readIn(DataFormat format, State& state);
    void addTaps(KeyboardState& state) const;
    void addTaps(JoystickState& state) const;
    bool isTapped(std::size_t index) const;
    bool isForeground() const { return (cooperativeLevel_ & DISCL_FOREGROUND) != 0; }
    const DeviceObject* findObject(std::uint32_t objectType) const;

    DataFormat nativeFormat_;
    std::vector<DeviceObject> objects_;
    std::map<std::uint32_t, AxisRange> ranges_;
    DataFormat format_ = DataFormat::none;
    std::uint32_t cooperativeLevel_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    window::WindowHandle window_ = nullptr;
    bool acquired_ = false;
    std::array<std::atomic<std::uint64_t>, pressWords> pressedSinceFrame_{};
    PressBits frameTaps_{};
};

} // namespace platform::input
