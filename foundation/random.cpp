#include "foundation/random.h"

#include "foundation/exceptions.h"
#include "foundation/standard_rand.h"
#include "platform/system/random_source.h"

#include <cstdint>

namespace zolt::util {
namespace {

constexpr double largestSecureValue = 4294967295.0;
constexpr double standardRandScale = 1.0 / 32768.0;
constexpr const char16_t* badRange =
    u"引数の指定範囲が不正です。(range_min > range_max　⇒　range_min < range_max)";

// A secure value as a fraction of the largest one, 0 to 1 inclusive.
double secureFraction() {
    const auto value = platform::system::randomSource().next32();
    if (!value) {
        throw excp::Exception(u"乱数生成に失敗しました。");
    }
    return *value / largestSecureValue;
}

double standardFraction() {
    return standardRand() * standardRandScale;
}

} // namespace

int Random::nextInt(int n) {
    return static_cast<int>(secureFraction() * n);
}

int Random::nextInt(int min, int max) {
    if (min > max) {
        throw excp::IllegalArgumentException(badRange);
    }
    if (min == max) {
        return min;
    }
    // The span is taken in 64 bits: max - min does not fit an int for ranges wider than half of it.
    const std::int64_t span = std::int64_t{max} - min;
    const auto offset = static_cast<std::int64_t>(static_cast<double>(span) * secureFraction());
    return static_cast<int>(min + offset);
}

double Random::nextDouble(double min, double max) {
    if (max < min) {
        throw excp::IllegalArgumentException(badRange);
    }
    return min + standardFraction() * (max - min);
}

float Random::nextFloat(float min, float max) {
    return static_cast<float>(nextDouble(min, max));
}

bool Random::percent(int p) {
    if (p < 0) {
        throw excp::IllegalArgumentException(u"引数の値が不正です。：percent < 0");
    }
    if (p > 100) {
        throw excp::IllegalArgumentException(u"引数の値が不正です。：percent > 100");
    }
    if (p == 0 || p == 100) {
        return p == 100;
    }
    return standardRand() % 100 <= p;
}

} // namespace zolt::util
