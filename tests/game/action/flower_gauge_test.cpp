/*
 * Checks a gauge that shows its value as up to five flowers, each worth 200 points, with the
 * newest fading in as its points come. Setting a value is enough, as no update is needed before
 * drawing. Both ways to draw, queued and immediate, must give the same sprites.
 */
#include "game/action/flower_gauge.h"

#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk::action::cmp {
namespace {

using test::alphaOf;

// The soak gauge over a sheet of five 128 × 128 flowers, as the action scene builds it.
class FlowerGaugeTest : public test::DisplayFixture {
protected:
    FlowerGaugeTest() {
        writePacked("image/gauge_flower.ztx", 640, 128);
        gauge.load(device);
    }

    // At 1.275 of alpha per point, 200 points make exactly 255, one full flower.
    FlowerGauge gauge{0, 1000, 1.275f};
};

TEST_F(FlowerGaugeTest, OneFlowerForEveryTwoHundredPointsAndTheNextFadingIn) {
    struct Case {
        int value;
        std::vector<int> alphas;
    };
    // Alphas are cut to whole numbers: 199 × 1.275 = 253.7 gives 253, and the 50 points past 400
    // give 63.75, so 63. A multiple of 200 adds no flower with alpha 0.
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {199, {253}},
        {400, {255, 255}},
        {450, {255, 255, 63}},
        {1000, {255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        gauge.setValue(c.value);
        for (const bool queued : {false, true}) {
            const auto draws = drawsOf([&](auto& g) { queued ? gauge.draw(&g) : gauge.drawNow(&g); });
            ASSERT_EQ(draws.size(), c.alphas.size()) << c.value;
            for (std::size_t k = 0; k < draws.size(); ++k) {
                EXPECT_EQ(alphaOf(draws[k]), c.alphas[k]) << c.value << ", flower " << k;
                EXPECT_EQ(draws[k].source.left, static_cast<int>(k) * 128) << "the k-th flower's own cell";
                // The flowers share one origin, so their places on screen come from where they are
                // painted within their cells.
                EXPECT_FLOAT_EQ(draws[k].translation.x, 0.0f);
                EXPECT_FLOAT_EQ(draws[k].translation.y, 0.0f);
            }
        }
    }
}

TEST_F(FlowerGaugeTest, ValuesBeyondTheRangeStopAtItsEnds) {
    gauge.setValue(1400);
    EXPECT_EQ(gauge.getValue(), 1000);
    EXPECT_EQ(drawsOf([&](auto& g) { gauge.drawNow(&g); }).size(), 5u);
    gauge.setValue(-20);
    EXPECT_EQ(gauge.getShownValue(), 0);
    EXPECT_TRUE(drawsOf([&](auto& g) { gauge.drawNow(&g); }).empty());
}

TEST_F(FlowerGaugeTest, AnInvisibleOrUnloadedGaugeDrawsNothing) {
    gauge.setValue(600);
    gauge.visible = false;
    EXPECT_TRUE(drawsOf([&](auto& g) { gauge.drawNow(&g); }).empty());
    // It starts at 600, so the missing sheet and not an empty value is what keeps it from drawing.
    FlowerGauge unloaded(600, 1000, 1.275f);
    EXPECT_TRUE(drawsOf([&](auto& g) { unloaded.drawNow(&g); }).empty());
}

TEST_F(FlowerGaugeTest, AMissingSheetIsReportedByTheLoader) {
    std::filesystem::remove(directory.path() / "image/gauge_flower.ztx");
    FlowerGauge other(0, 1000, 1.275f);
    EXPECT_THROW(other.load(device), zolt::excp::FileNotFoundException);
}

} // namespace
} // namespace vesk::action::cmp
