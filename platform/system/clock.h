// The millisecond clock, the timer resolution and the blocking sleep that the frame loop and the
// worker threads measure and wait with.
#pragma once

#include "platform/backend.h"

#include <cstdint>

namespace platform::system {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps around after 2^32 ms like the multimedia clock.
    virtual std::uint32_t milliseconds() = 0;
    // Blocks the calling thread for about the given number of milliseconds (0 yields).
    virtual void sleep(std::uint32_t ms) = 0;
    // Asks for a timer resolution of the given milliseconds until the matching end call.
    virtual void beginTimerResolution(std::uint32_t ms) = 0;
    virtual void endTimerResolution(std::uint32_t ms) = 0;
};

} // namespace platform::system

template <> platform::system::Clock& platform::Backend<platform::system::Clock>::real();

namespace platform::system {

inline Clock& clock() {
    return Backend<Clock>::get();
}

} // namespace platform::system
