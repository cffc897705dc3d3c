#include "platform/system/auto_reset_event.h"

namespace platform::system {

// Notifies under the lock: a waiter that wakes may destroy the event at once, so set must be done
// with it before the waiter can return.
void AutoResetEvent::set() {
    const std::lock_guard lock(mutex_);
    set_ = true;
    signalled_.notify_one();
}

void AutoResetEvent::wait() {
    std::unique_lock lock(mutex_);
    signalled_.wait(lock, [this] { return set_; });
    set_ = false;
}

bool AutoResetEvent::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!signalled_.wait_for(lock, timeout, [this] { return set_; })) {
        return false;
    }
    set_ = false;
    return true;
}

} // namespace platform::system
