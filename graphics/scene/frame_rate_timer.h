// zolt::dxt::FrameRateTimer: holds the frame loop to a fixed number of frames per second by sleeping
// away what is left of each frame's share of the current second.
#pragma once

#include "platform/system/clock.h"

#include <cstdint>

namespace zolt::dxt {

// Times are values of the millisecond clock, compared and subtracted as unsigned 32-bit numbers, so the
// clock's wrap-around does no harm. Frames are never skipped: after a frame that overran, the next
// frames run without sleeping until the schedule is met again or the second is over.
class FrameRateTimer {
public:
    static constexpr std::int32_t defaultFps = 60;

    // Asks for a 1 ms timer resolution for the timer's lifetime and starts the first second.
    FrameRateTimer();
    ~FrameRateTimer();
    FrameRateTimer(const FrameRateTimer&) = delete;
    FrameRateTimer& operator=(const FrameRateTimer&) = delete;

    // Starts the current second now; the frame count is kept.
    void restart();
    // Takes a rate above zero; any other value leaves the rate unchanged.
    void setFps(std::int32_t n);
    std::int32_t getFps() const { return fps; }
    // At the start of each frame: takes the time and this frame's place in the second's schedule.
    void begin();
    // At the end of each frame: sleeps until the frame's scheduled time, then counts the frame.
    void wait();

private:
    platform::system::Clock& clock;
    std::int32_t fps = defaultFps;
    std::uint32_t frames = 0;
    std::uint32_t secondStart = 0;
    std::uint32_t now = 0;
    std::uint32_t elapsed = 0;
    std::uint32_t target = 0;
};

} // namespace zolt::dxt
