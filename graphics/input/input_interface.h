// zolt::dxt::event::InputInterface: the input device that the frame loop updates and scenes read,
// with the per-bit button states and the repeat modes a scene sets for each bit.
#pragma once

#include "platform/input/direct_input.h"
#include "platform/window/message_box.h"

#include <cstdint>

namespace zolt::dxt::event {

inline constexpr std::int32_t BUTTON_IDLE = 0x1000;
inline constexpr std::int32_t BUTTON_FIRING = 0x1001;
inline constexpr std::int32_t BUTTON_RELEASED = 0x1002;

// What a bit reports in one frame: BUTTON_IDLE, BUTTON_FIRING or BUTTON_RELEASED.
class ButtonState {
public:
    constexpr ButtonState() = default;
    // Implicit, so that a state compares directly with a code: getState(bit) == BUTTON_FIRING.
    constexpr ButtonState(std::int32_t code) : code_(code) {}
    constexpr std::int32_t getCode() const { return code_; }
    constexpr bool operator==(const ButtonState&) const = default;

private:
    std::int32_t code_ = BUTTON_IDLE;
};

using RepeatMode = std::int32_t;
// Fires on the first update after the delay.
inline constexpr RepeatMode REPEAT_ONCE = 0;
// Fires on every interval-th update after the delay.
inline constexpr RepeatMode REPEAT_INTERVAL = 1;
// Fires on the first update of a press and then as REPEAT_INTERVAL.
inline constexpr RepeatMode REPEAT_FIRST_AND_INTERVAL = 2;
// As REPEAT_FIRST_AND_INTERVAL, and on every update once max intervals have passed.
inline constexpr RepeatMode REPEAT_ACCELERATE = 3;
// Fires on every held update and reports released on every other.
inline constexpr RepeatMode REPEAT_HOLD = 4;

class InputInterface {
public:
    // Configures the repeat of one bit of the input word; see InputRepeat.
    virtual void setRepeat(int bit, int mode, int interval, int delay, int max) = 0;
    // Creates and prepares the device for the window; true when it is ready.
    virtual bool setup(platform::input::DirectInput* input, platform::window::WindowHandle* window) = 0;
    // Reads the device now and returns the input word; the repeat states are not touched.
    virtual int poll() = 0;
    // The state of the bit in this frame, by its repeat mode.
    virtual ButtonState getState(int bit) = 0;
    // Polls once and advances every bit's repeat state; once per frame.
    virtual void update() = 0;
    virtual ~InputInterface() = default;
};

} // namespace zolt::dxt::event
