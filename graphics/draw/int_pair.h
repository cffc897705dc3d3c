// IntPair: a plain record of two 32-bit values, zero by default, copied by value.
#pragma once

#include <cstdint>

namespace zolt::dxt {

class IntPair {
public:
    constexpr IntPair() = default;
    constexpr IntPair(std::int32_t first, std::int32_t second) : first_(first), second_(second) {}

    constexpr std::int32_t getFirst() const { return first_; }
    constexpr std::int32_t getSecond() const { return second_; }

private:
    std::int32_t first_ = 0;
    std::int32_t second_ = 0;
};

} // namespace zolt::dxt
