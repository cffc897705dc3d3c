// A random source that answers the values a test scripts, and fails on request or when it runs dry.
#pragma once

#include "platform/system/random_source.h"

#include <deque>
#include <initializer_list>
#include <mutex>

namespace platform::system::test {

class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<std::uint32_t> values) : values_(values) {}

    std::optional<std::uint32_t> next32() override;

    void push(std::uint32_t value);
    // Every following call fails until failing(false).
    void failing(bool fail);

private:
    std::mutex mutex_;
    std::deque<std::uint32_t> values_;
    bool failing_ = false;
};

} // namespace platform::system::test
