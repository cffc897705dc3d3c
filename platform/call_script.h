// The part of a test backend that records the calls made to it and fails the ones a test names.
#pragma once

#include "platform/result.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// Call is an enumeration of an area's operations. Safe from any thread.
template <class Call> class CallScript {
public:
    // The next `times` calls of the operation fail with the result (and do nothing else).
    void failNext(Call call, HResult result, int times = 1) {
        const std::lock_guard lock(mutex_);
        failures_[call] = {result, times};
    }
    // Every call of the operation fails with the result until clearFailures.
    void failAlways(Call call, HResult result) { failNext(call, result, -1); }
    // The next `skipped` calls of the operation go ahead, and the one after them fails.
    void failAfter(Call call, HResult result, int skipped) {
        const std::lock_guard lock(mutex_);
        failures_[call] = {result, 1, skipped};
    }
    void clearFailures() {
        const std::lock_guard lock(mutex_);
        failures_.clear();
    }

    // Records the call; answers the scripted failure, or nothing when the call is to go ahead.
    std::optional<HResult> enter(Call call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(call);
        const auto found = failures_.find(call);
        if (found == failures_.end()) {
            return std::nullopt;
        }
        Failure& failure = found->second;
        if (failure.skipped > 0) {
            --failure.skipped;
            return std::nullopt;
        }
        const HResult result = failure.result;
        if (failure.remaining > 0 && --failure.remaining == 0) {
            failures_.erase(found);
        }
        return result;
    }

    std::vector<Call> calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    int count(Call call) const {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
    }
    void clearCalls() {
        const std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    struct Failure {
        HResult result;
        int remaining; // -1: for ever
        int skipped = 0;
    };

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<Call, Failure> failures_;
};

// Asks an optional script about a call: a backend without a script lets every call go ahead.
template <class Call> std::optional<HResult> enterCall(CallScript<Call>* script, Call call) {
    return script ? script->enter(call) : std::nullopt;
}

} // namespace platform
