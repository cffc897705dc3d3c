/*
 * Keeps scripted failures, one per operation, and an ordered log of calls behind one mutex, so
 * that several threads can use them. A test sets failures first; the backend's objects then record
 * their calls and ask check for the result to give. The readers return copies, which later calls
 * do not change.
 */
#include "platform/gfx/test/gfx_script.h"

#include <algorithm>

namespace platform::gfx::test {

void GfxScript::fail(GfxOperation operation, Result result, int times) {
    const std::lock_guard lock(mutex_);
    failures_[operation] = {result, times};
}

void GfxScript::succeed(GfxOperation operation) {
    const std::lock_guard lock(mutex_);
    failures_.erase(operation);
}

Result GfxScript::check(GfxOperation operation) {
    const std::lock_guard lock(mutex_);
    const auto found = failures_.find(operation);
    if (found == failures_.end()) {
        return D3D_OK;
    }
    const Result result = found->second.result;
    // A count of always (-1) skips the countdown. With times 2 the first call leaves 1, the second
    // reaches 0 and erases the entry, and the third gets D3D_OK. The result is copied first
    // because erase invalidates found.
    if (found->second.remaining != always && --found->second.remaining <= 0) {
        failures_.erase(found);
    }
    return result;
}

void GfxScript::record(std::string operation, std::vector<std::int64_t> values) {
    const std::lock_guard lock(mutex_);
    calls_.push_back({std::move(operation), std::move(values)});
}

std::vector<GfxCall> GfxScript::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<GfxCall> GfxScript::callsOf(std::string_view operation) const {
    const std::lock_guard lock(mutex_);
    std::vector<GfxCall> matching;
    std::ranges::copy_if(calls_, std::back_inserter(matching),
                         [&](const GfxCall& call) { return call.operation == operation; });
    return matching;
}

std::vector<std::string> GfxScript::operations() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    std::ranges::transform(calls_, std::back_inserter(names), &GfxCall::operation);
    return names;
}

void GfxScript::clearCalls() {
    const std::lock_guard lock(mutex_);
    calls_.clear();
}

} // namespace platform::gfx::test
