// The real clock, random source and debug output: steady_clock, nanosleep, getrandom(2), stderr.
#pragma once

#include "platform/system/clock.h"
#include "platform/system/debug_output.h"
#include "platform/system/random_source.h"

#include <chrono>

namespace platform::system {

class SteadyClock final : public Clock {
public:
    std::uint32_t milliseconds() override;
    void sleep(std::uint32_t ms) override;
    // The kernel's timers are already fine-grained; the requests are accepted and ignored.
    void beginTimerResolution(std::uint32_t) override {}
    void endTimerResolution(std::uint32_t) override {}

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class KernelRandomSource final : public RandomSource {
public:
    std::optional<std::uint32_t> next32() override;
};

class StderrDebugOutput final : public DebugOutput {
public:
    void write(std::u16string_view text) override;
};

} // namespace platform::system
