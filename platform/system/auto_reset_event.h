// An event that one waiter consumes: set() wakes one wait (or the next one to come), which resets it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform::system {

class AutoResetEvent {
public:
    AutoResetEvent() = default;
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void set();
    // Blocks until the event is set, then resets it.
    void wait();
    // As wait, giving up after the timeout; returns whether the event was set.
    bool waitFor(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable signalled_;
    bool set_ = false;
};

} // namespace platform::system
