// Debug output kept in memory so that tests can read what was written.
#pragma once

#include "platform/system/debug_output.h"

#include <mutex>
#include <string>

namespace platform::system::test {

class RecordingDebugOutput final : public DebugOutput {
public:
    void write(std::u16string_view text) override {
        const std::lock_guard lock(mutex_);
        written_ += text;
    }
    std::u16string written() const {
        const std::lock_guard lock(mutex_);
        return written_;
    }

private:
    mutable std::mutex mutex_;
    std::u16string written_;
};

} // namespace platform::system::test
