// Waiting in tests for what another thread writes: a condition polled every millisecond, for two
// seconds at most.
#pragma once

#include <chrono>
#include <thread>

namespace zolt::test {

template <class Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

} // namespace zolt::test
