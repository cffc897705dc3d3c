/*
 * Paces frames against a schedule counted from the start of the current second. begin() must
 * precede wait() in each frame, since wait() works on the times that begin() stored.
 */
#include "graphics/scene/frame_rate_timer.h"

#include <limits>

namespace zolt::dxt {
namespace {

constexpr std::uint32_t timerResolutionMs = 1;
constexpr std::uint32_t secondMs = 1000;

// trunc(1000 / fps x frames), kept within the clock's range.
std::uint32_t scheduledTime(std::int32_t fps, std::uint32_t frames) {
    // At 60 fps, frame 1 is due at 16 ms and frame 30 at 500 ms; a frame 1 that begins at 10 ms
    // therefore sleeps 6 ms. Computing from the frame number keeps rounding errors from adding up.
    const double time = 1000.0 / fps * frames;
    constexpr double latest = std::numeric_limits<std::uint32_t>::max();
    return time >= latest ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(time);
}

} // namespace

FrameRateTimer::FrameRateTimer() : clock(platform::system::clock()) {
    clock.beginTimerResolution(timerResolutionMs);
    secondStart = clock.milliseconds();
}

FrameRateTimer::~FrameRateTimer() {
    clock.endTimerResolution(timerResolutionMs);
}

void FrameRateTimer::restart() {
    secondStart = clock.milliseconds();
}

void FrameRateTimer::setFps(std::int32_t n) {
    if (n > 0) {
        fps = n;
    }
}

void FrameRateTimer::begin() {
    now = clock.milliseconds();
    elapsed = now - secondStart;
    target = scheduledTime(fps, frames);
}

void FrameRateTimer::wait() {
    if (target >= elapsed) {
        clock.sleep(target - elapsed);
    }
    // Judges by the time taken in begin(), so the sleep above does not count towards it.
    if (elapsed >= secondMs) {
        // The frame that began the new second counts as its frame 0.
        secondStart = now;
        frames = 0;
    }
    ++frames;
}

} // namespace zolt::dxt
