// A clock that tests drive: time moves only when the test advances it or something sleeps.
#pragma once

#include "platform/system/clock.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace platform::system::test {

class ManualClock final : public Clock {
public:
    std::uint32_t milliseconds() override { return now_.load(); }
    // A sleep is recorded and moves the clock on by its length, as if the time had passed.
    void sleep(std::uint32_t ms) override;
    void beginTimerResolution(std::uint32_t ms) override;
    void endTimerResolution(std::uint32_t ms) override;

    void set(std::uint32_t now) { now_ = now; }
    void advance(std::uint32_t ms) { now_ += ms; }
    std::vector<std::uint32_t> sleeps() const;
    // Resolution requests still open (begin calls not yet ended).
    int openResolutionRequests() const { return openResolutions_.load(); }

private:
    std::atomic<std::uint32_t> now_{0};
    std::atomic<int> openResolutions_{0};
    mutable std::mutex mutex_;
    std::vector<std::uint32_t> sleeps_;
};

} // namespace platform::system::test
