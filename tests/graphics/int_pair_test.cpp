/*
 * Checks that IntPair starts as two zeros and carries both ends of the 32-bit range through
 * assignment and copy construction.
 */
#include "graphics/draw/int_pair.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zolt::dxt {
namespace {

TEST(IntPairTest, HoldsTwoValuesZeroByDefaultAndCopiesThem) {
    // Being constexpr, this also stops the build if the default constructor cannot run at compile
    // time.
    constexpr IntPair zero;
    EXPECT_EQ(zero.getFirst(), 0);
    EXPECT_EQ(zero.getSecond(), 0);
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const IntPair pair(lowest, highest);
    IntPair copy = zero;
    copy = pair;
    EXPECT_EQ(copy.getFirst(), lowest);
    EXPECT_EQ(copy.getSecond(), highest);
    const IntPair constructed(copy);
    EXPECT_EQ(constructed.getFirst(), lowest);
    EXPECT_EQ(constructed.getSecond(), highest);
}

} // namespace
} // namespace zolt::dxt
