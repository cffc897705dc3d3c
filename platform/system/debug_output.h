// Text for the developer watching the program: written to standard error in debug builds only.
#pragma once

#include "platform/backend.h"

#include <string_view>

namespace platform::system {

class DebugOutput {
public:
    virtual ~DebugOutput() = default;
    virtual void write(std::u16string_view text) = 0;
};

} // namespace platform::system

template <> platform::system::DebugOutput& platform::Backend<platform::system::DebugOutput>::real();

namespace platform::system {

inline DebugOutput& debugOutput() {
    return Backend<DebugOutput>::get();
}

} // namespace platform::system
