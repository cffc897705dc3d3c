/*
 * Checks the life and skill gauges, whose bars are 138 pixels long at the maximum. On a life gauge
 * a loss shortens the front bar at once, while a delayed bar waits 30 updates and then drains down
 * to it; a gain raises both bars step by step. setValue records the change and updateDelayed plays
 * it out one frame at a time, so the tests count updates to reach an exact phase. The skill gauge
 * follows its value at once and changes colour when low. The drawing tests check order, size and
 * position of the bars.
 */
#include "game/action/gauge.h"

#include "foundation/exceptions.h"
#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::cmp {
namespace {

using test::DisplayFixture;

// 138 pixels at the maximum: the length of `units` on a gauge of that maximum.
float lengthOf(int units, int maximum = 100) {
    // With a maximum of 100 a unit is 1.38 pixels, so 80 units give 110.4.
    return 138.0f / static_cast<float>(maximum) * static_cast<float>(units);
}

// Advances time without setting a value, so the phases run undisturbed.
void updates(LifeGauge& gauge, int count) {
    for (int frame = 0; frame < count; ++frame) {
        gauge.updateDelayed();
    }
}

TEST(LifeGaugeTest, ALossDropsTheFrontBarAtOnceAndTheDelayedBarAfterTheWait) {
    LifeGauge gauge(100, 100);
    gauge.setValue(80);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 110.4f);
    // The 30th update ends the wait and switches the phase, but the delayed bar has not moved yet.
    updates(gauge, 30);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_DRAINING);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 138.0f) << "through the 30-frame wait";
    gauge.updateDelayed();
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 138.0f) << "the first drain frame";
    // Drain frame n shows 100 - (n - 1) units: 99 in the second, 82 in the 19th. The 20th then
    // lands on the front bar's 80 and ends the drain.
    for (int drain = 2; drain < 20; ++drain) {
        gauge.updateDelayed();
        EXPECT_FLOAT_EQ(gauge.getDelayedLength(), lengthOf(100 - (drain - 1))) << "drain frame " << drain;
    }
    gauge.updateDelayed();
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 110.4f) << "meets the front bar in the 20th drain frame";
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
    EXPECT_EQ(gauge.getDelayedFrom(), -1);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 110.4f);
}

TEST(LifeGaugeTest, ASecondLossDuringTheWaitRestartsItFromTheFirstValue) {
    LifeGauge gauge(100, 100);
    gauge.setValue(80);
    updates(gauge, 20);
    gauge.setValue(70);
    // The delayed bar still stands at 100, so the second loss keeps that start and renews only the
    // wait.
    EXPECT_EQ(gauge.getDelayedFrom(), 100);
    updates(gauge, 29);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_WAITING) << "the wait began again";
    // 31 updates since the second loss: 30 of wait and the first drain frame, which leaves the bar
    // in place.
    updates(gauge, 2);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 138.0f);
    updates(gauge, 30);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), lengthOf(70));
}

TEST(LifeGaugeTest, ALossDuringTheDrainGoesOnFromWhereTheDelayedBarStands) {
    LifeGauge gauge(100, 100);
    gauge.setValue(80);
    // Six drain frames move the bar five units, from 100 to 95.
    updates(gauge, 30 + 6);
    const float reached = gauge.getDelayedLength();
    EXPECT_FLOAT_EQ(reached, lengthOf(95));
    gauge.setValue(60);
    // The new loss brings a full wait of its own, followed by a drain frame without movement; the
    // next update takes the bar from 95 to 94.
    updates(gauge, 31);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), reached) << "no jump back to the value before the first loss";
    gauge.updateDelayed();
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), lengthOf(94));
    // From 95 down to 60 takes 35 drain frames, of which two are done, so 40 more are enough.
    updates(gauge, 40);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), lengthOf(60));
}

TEST(LifeGaugeTest, AGainRaisesBothBarsTogetherTwoUnitsAFrame) {
    LifeGauge gauge(40, 100);
    gauge.setValue(60);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 55.2f) << "the bars grow in the update, not at once";
    // A gain has no wait. The 20 units take ten updates: 42 after the first, 58 after the ninth,
    // 60 after the tenth.
    for (int frame = 1; frame < 10; ++frame) {
        gauge.updateDelayed();
        EXPECT_FLOAT_EQ(gauge.getBarLength(), lengthOf(40 + 2 * frame));
        EXPECT_FLOAT_EQ(gauge.getDelayedLength(), gauge.getBarLength());
    }
    gauge.updateDelayed();
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 82.8f);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 82.8f);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
}

TEST(LifeGaugeTest, TheSameValueChangesNothing) {
    LifeGauge gauge(100, 100);
    gauge.setValue(80);
    updates(gauge, 5);
    gauge.setValue(80);
    // With the five before, these make 29 updates, one short of the end of the wait. Had the
    // repeated value restarted it, the next update would not begin the drain.
    updates(gauge, 24);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_WAITING) << "the wait was not restarted";
    gauge.updateDelayed();
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_DRAINING);
}

// A life below 0 (a killing blow) or above the maximum is shown at the end of the range; asked for
// again every frame it must not restart the delayed bar, or the gauge never settles.
TEST(LifeGaugeTest, ValuesOutsideTheRangeAreClampedAndTheGaugeSettles) {
    LifeGauge gauge(10, 100);
    // 60 frames cover the 30 of the wait and the ten units from 10 down to 0.
    for (int frame = 0; frame < 60; ++frame) {
        gauge.setValue(-5);
        gauge.updateDelayed();
    }
    EXPECT_EQ(gauge.getValue(), 0);
    EXPECT_EQ(gauge.getShownValue(), 0);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 0.0f);
    // From 0 to 100 at two units a frame takes 50 frames, so the gauge must be at rest after 60.
    for (int frame = 0; frame < 60; ++frame) {
        gauge.setValue(150);
        gauge.updateDelayed();
    }
    EXPECT_EQ(gauge.getValue(), 100);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 138.0f);
}

TEST(LifeGaugeTest, FillIsAtOnceAndDropsThePendingDelayedBar) {
    LifeGauge gauge(100, 100);
    gauge.setValue(0);
    // 30 updates of wait and 10 of drain leave the delayed bar on its way down, so fill has a
    // running drain to cancel.
    updates(gauge, 40);
    gauge.fill();
    EXPECT_EQ(gauge.getValue(), 100);
    EXPECT_EQ(gauge.getShownValue(), 100);
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
    EXPECT_EQ(gauge.getDelayedFrom(), -1);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 138.0f);
    EXPECT_FLOAT_EQ(gauge.getDelayedLength(), 138.0f);
}

TEST(GaugeTest, TheMeterRefusesARangeOrValueItCannotHold) {
    // The arguments are value and maximum: the cases are a maximum of 0, negative numbers, and a
    // value above its maximum.
    EXPECT_THROW(LifeGauge(0, 0), zolt::excp::IllegalArgumentException);
    EXPECT_THROW(SkillGauge(-1, -1), zolt::excp::IllegalArgumentException);
    EXPECT_THROW(LifeGauge(11, 10), zolt::excp::IllegalArgumentException);
}

TEST(GaugeTest, PlainGaugeStepsClampAndFollowTheBar) {
    SkillGauge gauge(50, 200);
    gauge.setValue(260);
    EXPECT_EQ(gauge.getValue(), 200);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), 138.0f);
    gauge.setValue(20);
    // No update is called here: unlike the life gauge, this one shows its new value at once and
    // leaves no delayed bar pending.
    EXPECT_EQ(gauge.getShownValue(), 20);
    EXPECT_FLOAT_EQ(gauge.getBarLength(), lengthOf(20, 200));
    EXPECT_EQ(gauge.getPhase(), Gauge::PHASE_IDLE);
}

class GaugeDrawTest : public DisplayFixture {
protected:
    static constexpr std::uint32_t yellow = 0xFFFFFF00;
    static constexpr std::uint32_t red = 0xFFFF0000;
};

TEST_F(GaugeDrawTest, TheDelayedBarIsDrawnFirstThenTheFrontBarAtTheTopLeftCorner) {
    LifeGauge gauge(100, 100);
    gauge.setBarColour(device, yellow);
    gauge.setDelayedColour(device, red);
    gauge.x = 158;
    gauge.y = 59;
    // No update follows, so the delayed bar keeps its full 138 pixels while the front bar is
    // already at 110.4.
    gauge.setValue(80);
    for (const bool queued : {false, true}) {
        const auto draws = drawsOf([&](auto& g) {
            g.centerOrigin = true;
            queued ? gauge.draw(&g) : gauge.drawNow(&g);
            EXPECT_TRUE(g.centerOrigin) << "the caller's mode comes back";
        });
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].texture, gauge.getDelayedTexture()->getTexture());
        EXPECT_FLOAT_EQ(draws[0].scaling.x, 138.0f);
        EXPECT_EQ(draws[1].texture, gauge.getBarTexture()->getTexture());
        EXPECT_FLOAT_EQ(draws[1].scaling.x, 110.4f);
        for (const auto& draw : draws) {
            // The bar texture is 1 × 13 pixels. The horizontal scale is therefore the length in
            // pixels, and the height needs no scaling.
            EXPECT_FLOAT_EQ(draw.scaling.y, 1.0f);
            EXPECT_FLOAT_EQ(draw.translation.x, 158.0f);
            EXPECT_FLOAT_EQ(draw.translation.y, 59.0f) << "top-left, not centred";
            // The bar's colour is in its texture, so the sprite itself is drawn in opaque white.
            EXPECT_EQ(draw.colour, 0xFFFFFFFFu);
        }
    }
    EXPECT_EQ(gauge.getBarTexture()->getImageWidth(), 1);
    EXPECT_EQ(gauge.getBarTexture()->getImageHeight(), 13);
}

TEST_F(GaugeDrawTest, AnInvisibleOrUncolouredGaugeDrawsNothing) {
    LifeGauge gauge(100, 100);
    // The textures come from the two colour setters, so without them there is nothing to draw.
    EXPECT_TRUE(drawsOf([&](auto& g) { gauge.drawNow(&g); }).empty());
    gauge.setBarColour(device, yellow);
    gauge.setDelayedColour(device, red);
    gauge.visible = false;
    EXPECT_TRUE(drawsOf([&](auto& g) { gauge.drawNow(&g); }).empty());
}

TEST_F(GaugeDrawTest, TheSkillBarTurnsToItsLowColourAtThirty) {
    SkillGauge gauge(100, 100);
    gauge.setBarColour(device, 0xFF00FF00);
    gauge.setDelayedColour(device, 0xFFFFA500);
    struct Case {
        int value;
        zolt::dxt::material::Texture* shown;
    };
    // 30 itself already counts as low. The cases hold texture pointers, so both colours have to be
    // set before this list is built.
    for (const Case c : {Case{31, gauge.getBarTexture()}, Case{30, gauge.getDelayedTexture()},
                         Case{0, gauge.getDelayedTexture()}, Case{100, gauge.getBarTexture()}}) {
        gauge.setValue(c.value);
        const auto draws = drawsOf([&](auto& g) { gauge.drawNow(&g); });
        // One bar is drawn at a time: the delayed texture replaces the normal one when low instead
        // of lying under it. At 0 it is still drawn, with length 0.
        ASSERT_EQ(draws.size(), 1u) << c.value;
        EXPECT_EQ(draws[0].texture, c.shown->getTexture()) << c.value;
        EXPECT_FLOAT_EQ(draws[0].scaling.x, lengthOf(c.value)) << c.value;
    }
}

} // namespace
} // namespace vesk::action::cmp
