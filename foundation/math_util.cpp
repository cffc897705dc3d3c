/*
 * Turns integer vectors into angles with atan and cuts degrees to whole numbers. Since atan covers
 * only -90 to 90 degrees, direction picks the quadrant from the signs of dx and dy, while
 * atanDegree and atanRadian return the angle of the plain quotient.
 */
#include "foundation/math_util.h"

#include <cmath>
#include <limits>

namespace zolt::util {
namespace {

constexpr double pi = 3.141592653589793;

// Truncation toward zero that stays defined for every real: NaN gives 0, values beyond the int range
// the nearest limit.
int truncToInt(double value) {
    // NaN fails both range comparisons below, so it must be caught before the cast, which is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

double atanInDegrees(int dx, int dy) {
    return std::atan(static_cast<double>(dy) / dx) * 180.0 / pi;
}

} // namespace

int MathUtil::direction(int dx, int dy) {
    if (dy == 0) {
        return dx >= 0 ? 0 : 180;
    }
    if (dx == 0) {
        return dy > 0 ? 90 : 270;
    }
    const double t = atanInDegrees(dx, dy);
    if (dx > 0 && dy > 0) {
        return truncToInt(t);
    }
    if (dx > 0) {
        // (2, -1) gives t of about -26.6, so 360 - 26 = 334; (100, -1) truncates to 0, and the
        // resulting 360 folds to 0.
        const int angle = 360 - truncToInt(-t);
        return angle == 360 ? 0 : angle;
    }
    // (-2, 1) gives 180 - 26 = 154, and (-2, -1) gives 180 + 26 = 206.
    return 180 - truncToInt(-t);
}

int MathUtil::atanDegree(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    return truncToInt(atanInDegrees(dx, dy));
}

double MathUtil::atanRadian(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return 0.0;
    }
    return std::atan(static_cast<double>(dy) / dx);
}

int MathUtil::toDegree(double radians) {
    return truncToInt(radians * 180.0 / pi);
}

int MathUtil::powerOfTwo(int n) {
    // For a 32-bit int digits is 31, so 30 is the last exponent whose power fits.
    constexpr int largestExponent = std::numeric_limits<int>::digits - 1;
    if (n > largestExponent) {
        return std::numeric_limits<int>::max();
    }
    int power = 1;
    for (int i = 0; i < n; ++i) {
        power *= 2;
    }
    return power;
}

} // namespace zolt::util
