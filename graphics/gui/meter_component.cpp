/*
 * Holds a bounded value for gauges that derive from it. The constructor rejects a bad range, while
 * later changes through add and sub are never rejected but pulled back into the range by clamp.
 */
#include "graphics/gui/meter_component.h"

#include "foundation/exceptions.h"
#include "foundation/zstring.h"

#include <limits>

namespace zolt::dxt::cmp {
namespace {

// "0～maximum", the range both construction messages name.
std::u16string rangeText(int maximum) {
    return u"0～" + decimal(maximum);
}

// The sum clamped to the range of int32, so that a huge step saturates instead of overflowing.
std::int32_t saturatedSum(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace

MeterComponent::MeterComponent(int value, int maximum) : value(0), maximum(0) {
    // The maximum is checked first, because the check of the value relies on a valid range.
    if (maximum <= 0) {
        throw excp::IllegalArgumentException(
            (u"最小値と最大値の範囲が不正です。：" + rangeText(maximum)).c_str());
    }
    if (value < 0 || value > maximum) {
        throw excp::IllegalArgumentException(
            (u"初期値の設定が不正です。：" + rangeText(maximum) + u"：初期値 = " + decimal(value)).c_str());
    }
    this->value = value;
    this->maximum = maximum;
}

void MeterComponent::clamp() {
    if (value < minimum) {
        value = minimum;
    }
    if (value > maximum) {
        value = maximum;
    }
}

void MeterComponent::add(int n) {
    // With value 90 and maximum 100, adding 2147483647 saturates at 2147483647 and clamp then
    // brings it to 100; a wrapped negative sum would have ended at 0.
    value = saturatedSum(value, n);
    clamp();
}

void MeterComponent::sub(int n) {
    // Widened before the negation, since the lowest int has no positive counterpart in 32 bits.
    value = saturatedSum(value, -static_cast<std::int64_t>(n));
    clamp();
}

} // namespace zolt::dxt::cmp
