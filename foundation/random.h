// zolt::util::Random: integer ranges from the system's cryptographic generator, real ranges and
// percentages from the standard pseudo-random generator.
#pragma once

namespace zolt::util {

class Random {
public:
    // 0 to n (n itself only for the largest generator value). Raises zolt::excp::Exception when
    // the cryptographic generator fails.
    static int nextInt(int n);
    // min to max; min greater than max raises zolt::excp::IllegalArgumentException.
    static int nextInt(int min, int max);
    // From min up to, not including, max (min when they are equal); max less than min raises
    // zolt::excp::IllegalArgumentException.
    static double nextDouble(double min, double max);
    static float nextFloat(float min, float max);
    // True with about p percent; p outside 0 to 100 raises zolt::excp::IllegalArgumentException.
    static bool percent(int p);
};

} // namespace zolt::util
