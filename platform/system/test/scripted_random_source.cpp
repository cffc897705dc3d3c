/*
 * Hands out queued values in the order they were pushed, with one mutex guarding both the queue
 * and the failure switch.
 */
#include "platform/system/test/scripted_random_source.h"

namespace platform::system::test {

std::optional<std::uint32_t> ScriptedRandomSource::next32() {
    const std::lock_guard lock(mutex_);
    // A forced failure consumes nothing, so the queued values are still there after
    // failing(false).
    if (failing_ || values_.empty()) {
        return std::nullopt;
    }
    const std::uint32_t value = values_.front();
    values_.pop_front();
    return value;
}

void ScriptedRandomSource::push(std::uint32_t value) {
    const std::lock_guard lock(mutex_);
    values_.push_back(value);
}

void ScriptedRandomSource::failing(bool fail) {
    const std::lock_guard lock(mutex_);
    failing_ = fail;
}

} // namespace platform::system::test
