// The operating system's cryptographic random number source.
#pragma once

#include "platform/backend.h"

#include <cstdint>
#include <optional>

namespace platform::system {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // One uniformly distributed 32-bit value, or nothing when the source failed.
    virtual std::optional<std::uint32_t> next32() = 0;
};

} // namespace platform::system

template <> platform::system::RandomSource& platform::Backend<platform::system::RandomSource>::real();

namespace platform::system {

inline RandomSource& randomSource() {
    return Backend<RandomSource>::get();
}

} // namespace platform::system
