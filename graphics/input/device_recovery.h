// Taking back a device whose input was lost (another program took it, or the window lost the focus).
#pragma once

#include "platform/input/direct_input.h"

namespace zolt::dxt::event {

// A device may answer "input lost" to acquire itself while it is being taken back, so the attempts
// are bounded; a device that is still lost reads nothing this frame and is tried again at the next
// read.
inline constexpr int MAX_ACQUIRE_ATTEMPTS = 4;

// Acquires the device again, repeating while it answers DIERR_INPUTLOST, up to MAX_ACQUIRE_ATTEMPTS.
void reacquire(platform::input::Device& device);

} // namespace zolt::dxt::event
