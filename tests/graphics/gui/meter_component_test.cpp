/*
 * Checks the range rules of MeterComponent: what its constructor refuses, and how add and sub keep
 * the value between 0 and the maximum even for steps at the limits of int. A subclass with empty
 * draw methods lets the meter be built without a graphics device.
 */
#include "graphics/gui/meter_component.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zolt::dxt::cmp {
namespace {

class PlainMeter final : public MeterComponent {
public:
    using MeterComponent::MeterComponent;
    void draw(DirectGraphics*) override {}
    void drawNow(DirectGraphics*) override {}
};

// The fixed text returned when nothing is thrown makes a missing refusal show up as a failed
// comparison. Exceptions of other types pass through to the test.
std::u16string constructionMessage(int value, int maximum) {
    try {
        PlainMeter meter(value, maximum);
    } catch (const excp::IllegalArgumentException& e) {
        return e.getMessage();
    }
    return u"(no exception)";
}

TEST(MeterComponentTest, RefusesARangeOrInitialValueItCannotHold) {
    struct Case {
        int value;
        int maximum;
        const char16_t* message;
    };
    const Case cases[] = {
        {0, 0, u"最小値と最大値の範囲が不正です。：0～0"},
        {0, -3, u"最小値と最大値の範囲が不正です。：0～-3"},
        {11, 10, u"初期値の設定が不正です。：0～10：初期値 = 11"},
        {-1, 10, u"初期値の設定が不正です。：0～10：初期値 = -1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(constructionMessage(c.value, c.maximum), c.message) << c.value << " of " << c.maximum;
    }
}

TEST(MeterComponentTest, KeepsTheEndsOfItsRange) {
    PlainMeter empty(0, 10);
    PlainMeter full(10, 10);
    EXPECT_EQ(empty.getValue(), 0);
    EXPECT_EQ(full.getValue(), 10);
    EXPECT_EQ(full.getMinimum(), 0);
}

TEST(MeterComponentTest, AddAndSubStopAtTheEnds) {
    PlainMeter meter(5, 10);
    meter.add(3);
    EXPECT_EQ(meter.getValue(), 8);
    meter.add(7);
    EXPECT_EQ(meter.getValue(), 10);
    meter.sub(4);
    EXPECT_EQ(meter.getValue(), 6);
    meter.sub(100);
    EXPECT_EQ(meter.getValue(), 0);
    meter.add(-2);
    EXPECT_EQ(meter.getValue(), 0);
}

TEST(MeterComponentTest, HugeStepsSaturateInsteadOfWrappingAround) {
    PlainMeter meter(5, 10);
    meter.add(INT_MAX);
    EXPECT_EQ(meter.getValue(), 10);
    // INT_MIN has no positive counterpart in int, so sub cannot simply negate its argument. The
    // step counts as upwards and stops at 10.
    meter.sub(INT_MIN);
    EXPECT_EQ(meter.getValue(), 10);
    meter.sub(INT_MAX);
    EXPECT_EQ(meter.getValue(), 0);
}

} // namespace
} // namespace zolt::dxt::cmp
