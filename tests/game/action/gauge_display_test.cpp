/*
 * Checks how the gauges are put together on screen and how a full-screen skill picture is chosen.
 * The gauge display draws its frame, then the life, skill and flower gauges it has been given,
 * then a cover over them, while each gauge keeps its own position and value. The skill background
 * draws the one picture selected by index, or nothing. Both draw from the top-left corner even if
 * the caller's mode is centred.
 */
#include "game/action/gauge_display.h"

#include "game/action/flower_gauge.h"
#include "game/action/gauge.h"
#include "game/action/skill_background.h"
#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::cmp {
namespace {

// The frame with the three gauges placed as the action scene places them.
class GaugeDisplayTest : public test::DisplayFixture {
protected:
    GaugeDisplayTest() {
        writePacked("image/gauge_kaya.ztx", 320, 128);
        writePacked("image/gauge_cover.ztx", 320, 128);
        writePacked("image/gauge_flower.ztx", 640, 128);
        life.setBarColour(device, 0xFFFFFF00);
        life.setDelayedColour(device, 0xFFFF0000);
        life.x = 158;
        life.y = 59;
        skill.setBarColour(device, 0xFF00FF00);
        skill.setDelayedColour(device, 0xFFFFA500);
        skill.x = 158;
        skill.y = 78;
        flowers.load(device);
        // 200 points show exactly one flower, which keeps the number of draws below fixed.
        flowers.setValue(200);
        display.load(device);
        // The display holds plain pointers to gauges owned by the fixture, and a change to a gauge
        // shows in the next draw.
        display.lifeGauge = &life;
        display.skillGauge = &skill;
        display.flowerGauge = &flowers;
    }

    LifeGauge life{100, 100};
    SkillGauge skill{100, 100};
    FlowerGauge flowers{0, 1000, 1.275f};
    // Declared after the gauges it points to, so it is destroyed before them.
    GaugeDisplay display;
};

TEST_F(GaugeDisplayTest, TheFrameThenTheGaugesThenTheCover) {
    for (const bool queued : {false, true}) {
        const auto draws = drawsOf([&](auto& g) {
            g.centerOrigin = true;
            queued ? display.draw(&g) : display.drawNow(&g);
            EXPECT_TRUE(g.centerOrigin);
        });
        // The frame, two bars for life, one for skill, one flower and the cover. Life draws its
        // delayed bar even when full, hidden under the front bar of equal length.
        ASSERT_EQ(draws.size(), 6u);
        EXPECT_EQ(draws[0].texture, display.getTexture()->getTexture());
        EXPECT_EQ(draws[1].texture, life.getDelayedTexture()->getTexture());
        EXPECT_EQ(draws[2].texture, life.getBarTexture()->getTexture());
        EXPECT_EQ(draws[3].texture, skill.getBarTexture()->getTexture());
        EXPECT_EQ(draws[4].texture, flowers.getFlowerTexture()->getTexture());
        EXPECT_EQ(draws[5].texture, display.getCoverTexture()->getTexture());
        EXPECT_FLOAT_EQ(draws[0].translation.x, 0.0f) << "the frame's top-left corner at (0, 0)";
        EXPECT_FLOAT_EQ(draws[3].translation.y, 78.0f);
    }
}

TEST_F(GaugeDisplayTest, GaugesLeftOutAreSkippedAndAHiddenOrUnloadedFrameDrawsNothing) {
    display.skillGauge = nullptr;
    display.flowerGauge = nullptr;
    // The frame, the two life bars and the cover remain.
    EXPECT_EQ(drawsOf([&](auto& g) { display.drawNow(&g); }).size(), 4u);
    display.visible = false;
    EXPECT_TRUE(drawsOf([&](auto& g) { display.drawNow(&g); }).empty());
    GaugeDisplay unloaded;
    // The life gauge could draw by itself, so an empty result shows that an unloaded frame holds
    // back its gauges too.
    unloaded.lifeGauge = &life;
    EXPECT_TRUE(drawsOf([&](auto& g) { unloaded.drawNow(&g); }).empty());
}

class SkillBackgroundTest : public test::DisplayFixture {};

TEST_F(SkillBackgroundTest, OnlyTheSelectedPictureIsDrawnFromTheTopLeftCorner) {
    // Written here and not in a fixture, because the test of the missing picture needs a directory
    // without it.
    writePacked("image/map.zsf", 800, 600);
    SkillBackground background;
    EXPECT_TRUE(drawsOf([&](auto& g) { background.drawNow(&g); }).empty()) << "no picture at first";
    background.load(device);
    // Loading selects nothing; a picture appears only after select.
    EXPECT_EQ(background.getCurrent(), nullptr);
    background.select(1);
    for (const bool queued : {false, true}) {
        const auto draws = drawsOf([&](auto& g) {
            g.centerOrigin = true;
            queued ? background.draw(&g) : background.drawNow(&g);
        });
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0].translation.x, 0.0f);
        EXPECT_FLOAT_EQ(draws[0].translation.y, 0.0f);
        EXPECT_EQ(draws[0].source.right, 800);
    }
    // Index 0 stands for no picture, so selecting it clears the background.
    background.select(0);
    EXPECT_TRUE(drawsOf([&](auto& g) { background.drawNow(&g); }).empty());
    background.select(7);
    EXPECT_EQ(background.getCurrent(), nullptr) << "an index without a picture shows none";
}

TEST_F(SkillBackgroundTest, AMissingPictureIsReportedByTheLoader) {
    SkillBackground background;
    EXPECT_THROW(background.load(device), zolt::excp::FileNotFoundException);
}

} // namespace
} // namespace vesk::action::cmp
