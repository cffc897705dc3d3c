/*
 * Logs each sleep and moves the clock on at once instead of blocking, while a counter follows the
 * resolution requests.
 */
#include "platform/system/test/manual_clock.h"

namespace platform::system::test {

void ManualClock::sleep(std::uint32_t ms) {
    {
        const std::lock_guard lock(mutex_);
        sleeps_.push_back(ms);
    }
    // The lock guards just the list; now_ is atomic and needs no mutex.
    advance(ms);
}

void ManualClock::beginTimerResolution(std::uint32_t) {
    ++openResolutions_;
}

void ManualClock::endTimerResolution(std::uint32_t) {
    --openResolutions_;
}

std::vector<std::uint32_t> ManualClock::sleeps() const {
    const std::lock_guard lock(mutex_);
    return sleeps_;
}

} // namespace platform::system::test
