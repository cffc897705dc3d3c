// zolt::util::MathUtil: whole-degree angles of vectors and a few small numeric helpers.
#pragma once

namespace zolt::util {

class MathUtil {
public:
    // The direction of (dx, dy) in whole degrees 0 to 359, growing from the positive x axis towards
    // the positive y axis (downwards on the screen); 0 for the zero vector.
    static int direction(int dx, int dy);
    // trunc(atan(dy / dx)) in degrees, and atan(dy / dx) in radians; both 0 for the zero vector.
    static int atanDegree(int dx, int dy);
    static double atanRadian(int dx, int dy);
    static int toDegree(double radians);
    // 2 to the power n, 1 for n of 0 or less, the largest int for n of 31 or more.
    static int powerOfTwo(int n);
};

} // namespace zolt::util
