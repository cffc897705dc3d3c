/*
 * Checks integer results of angle and power helpers, above all at the points where rounding,
 * division by zero or overflow could go wrong. Angles are cut towards zero, not rounded, and
 * results outside the range of int are held at its limits.
 */
#include "foundation/math_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using zolt::util::MathUtil;

namespace {

struct DirectionCase {
    int dx;
    int dy;
    int degrees;
};

class Direction : public ::testing::TestWithParam<DirectionCase> {};

// The arc tangent is truncated before the quadrant is added, which differs from truncating the
// final angle. For (-1, 100) it is -89.4, cut to -89, and adding 180 gives 91, although the true
// angle is about 90.6. Likewise (100, -1) gives 0 and not 359.
TEST_P(Direction, PlacesTheTruncatedAngleInItsQuadrant) {
    EXPECT_EQ(MathUtil::direction(GetParam().dx, GetParam().dy), GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Direction,
    ::testing::Values(DirectionCase{1, 0, 0}, DirectionCase{-1, 0, 180}, DirectionCase{0, 1, 90},
                      DirectionCase{0, -1, 270}, DirectionCase{0, 0, 0}, DirectionCase{1, 1, 45},
                      DirectionCase{-1, 1, 135}, DirectionCase{-1, -1, 225}, DirectionCase{1, -1, 315},
                      DirectionCase{100, -1, 0}, DirectionCase{100, 1, 0}, DirectionCase{1, 100, 89},
                      DirectionCase{-1, 100, 91}, DirectionCase{-100, 1, 180}, DirectionCase{-100, -1, 180},
                      DirectionCase{-1, -100, 269}, DirectionCase{1, -100, 271}, DirectionCase{3, 4, 53},
                      DirectionCase{INT_MIN, INT_MAX, 136}, DirectionCase{INT_MAX, INT_MIN, 315}));

// The horizontal part comes first, so (2, 1) is the arc tangent of 1/2. A horizontal part of 0
// gives 90 or -90 by the sign of the other, and two zeros give 0.
TEST(MathUtil, ArcTangentsTruncateAndStayDefinedForTheZeroVector) {
    EXPECT_EQ(MathUtil::atanDegree(1, 1), 45);
    EXPECT_EQ(MathUtil::atanDegree(-1, 1), -45);
    EXPECT_EQ(MathUtil::atanDegree(0, 5), 90);
    EXPECT_EQ(MathUtil::atanDegree(0, -5), -90);
    EXPECT_EQ(MathUtil::atanDegree(0, 0), 0);
    EXPECT_DOUBLE_EQ(MathUtil::atanRadian(2, 1), std::atan(0.5));
    EXPECT_EQ(MathUtil::atanRadian(0, 0), 0.0);
}

TEST(MathUtil, ToDegreeTruncatesAndSaturates) {
    EXPECT_EQ(MathUtil::toDegree(3.141592653589793), 180);
    EXPECT_EQ(MathUtil::toDegree(1.0), 57);
    // -57.3 is cut towards zero. Rounding down would give -58.
    EXPECT_EQ(MathUtil::toDegree(-1.0), -57);
    // Converting a double that does not fit into int is undefined in C++, so large values and NaN
    // need results of their own.
    EXPECT_EQ(MathUtil::toDegree(1e300), INT_MAX);
    EXPECT_EQ(MathUtil::toDegree(-1e300), INT_MIN);
    EXPECT_EQ(MathUtil::toDegree(std::nan("")), 0);
}

TEST(MathUtil, PowerOfTwo) {
    EXPECT_EQ(MathUtil::powerOfTwo(0), 1);
    // Negative exponents are treated like 0.
    EXPECT_EQ(MathUtil::powerOfTwo(-3), 1);
    EXPECT_EQ(MathUtil::powerOfTwo(1), 2);
    EXPECT_EQ(MathUtil::powerOfTwo(10), 1024);
    EXPECT_EQ(MathUtil::powerOfTwo(30), 1 << 30);
    // 2 to the power of 31 is one more than INT_MAX, so from this exponent on the result stays at
    // the limit.
    EXPECT_EQ(MathUtil::powerOfTwo(31), INT_MAX);
    EXPECT_EQ(MathUtil::powerOfTwo(INT_MAX), INT_MAX);
}

} // namespace
