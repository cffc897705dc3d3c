/*
 * Loads an ActionHud over pictures the fixture has written and checks its gauges, combo display
 * and draws. The display holds on to a PlayerValues object whose life and skill decide at load
 * which gauges exist and how large they are. After load, update feeds in one frame's values, fill
 * puts the gauges back, and draw is checked by the textures and number of draws it issues. The
 * last test runs a PartsBanner through its fades without the display.
 */
#include "game/action/action_hud.h"

#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action {
namespace {

// Objects whose player has the life and skill the test gives; nothing else is asked of them.
class PlayerValues final : public SceneObjects {
public:
    PlayerValues(int life, int skill) : life(life), skill(skill) {}
    obj::ObjectManager* getManager() const override { return nullptr; }
    void preloadEnemyKinds() override {}
    void clearMapObjects() override {}
    void spawnEnemy(std::int32_t, std::int32_t, std::int32_t) override {}
    void addSpecialItem(obj::SpecialItem*) override {}
    void shiftAll(std::int32_t, std::int32_t) override {}
    void updateWithoutInput() override {}
    void placePlayer(std::int32_t, std::int32_t) override {}
    std::int32_t getPlayerX() const override { return 0; }
    std::int32_t getPlayerY() const override { return 0; }
    std::uint8_t getPlayerFacing() const override { return 1; }
    void createPlayerAndLoad(platform::gfx::Device&) override {}
    bool update(zolt::dxt::event::InputInterface*) override { return false; }
    void draw(zolt::dxt::DirectGraphics&) override {}
    void resetPlayer(std::int32_t, std::int32_t) override {}
    void restorePlayer(const PlayerState&) override {}
    void clearForRestart() override {}
    void setCameraStageSize(std::int32_t, std::int32_t) override {}
    std::int32_t getPlayerLife() const override { return life; }
    std::int32_t getPlayerSkill() const override { return skill; }
    std::int32_t getSoakGauge() const override { return 0; }
    std::int32_t updateCombo() override { return 0; }

    // Public, so that a test can change the values after the display is built but before load
    // reads them.
    int life;
    int skill;
};

// The display as the herb stage makes it, over pictures of the game's sizes on an 800 × 600 device.
class ActionHudTest : public cmp::test::DisplayFixture {
protected:
    ActionHudTest() {
        writePacked("image/gauge_kaya.ztx", 320, 128);
        writePacked("image/gauge_cover.ztx", 320, 128);
        writePacked("image/gauge_flower.ztx", 640, 128);
        writePacked("image/combo_num.ztx", 320, 32);
        writePacked("image/combo_hit.ztx", 256, 64);
        writePacked("image/map.zsf", 800, 600);
        writePacked("image/talk_area.ztx", 780, 150);
    }

    PlayerValues player{100, 50};
    // Declared after player because it is constructed from it.
    ActionHud hud{player};
};

TEST_F(ActionHudTest, LoadSizesTheGaugesToThePlayerAndPlacesEveryPart) {
    hud.load(device);
    ASSERT_NE(hud.getLifeGauge(), nullptr);
    EXPECT_EQ(hud.getLifeGauge()->getMaximum(), 100);
    EXPECT_EQ(hud.getLifeGauge()->getValue(), 100);
    EXPECT_EQ(hud.getLifeGauge()->x, 158);
    EXPECT_EQ(hud.getLifeGauge()->y, 59);
    ASSERT_NE(hud.getSkillGauge(), nullptr);
    EXPECT_EQ(hud.getSkillGauge()->getMaximum(), 50);
    EXPECT_EQ(hud.getSkillGauge()->y, 78);
    EXPECT_EQ(hud.getFlowerGauge()->getMaximum(), 1000);
    EXPECT_EQ(hud.getGaugeDisplay()->lifeGauge, hud.getLifeGauge());
    EXPECT_EQ(hud.getComboDisplay()->x, 672);
    EXPECT_EQ(hud.getComboDisplay()->y, 75);
    // 515 on the 600 pixel high device; 75 is half the height of the 150 pixel talk picture.
    EXPECT_EQ(hud.getTalkDisplay()->y, 600 - 75 - 10);
    // Index 0 stands for no picture, so the current one is null until another index is selected.
    EXPECT_EQ(hud.getSkillBackground()->getCurrent(), nullptr);
    hud.selectSkillBackground(1);
    EXPECT_NE(hud.getSkillBackground()->getCurrent(), nullptr);
    hud.selectSkillBackground(0);
    EXPECT_EQ(hud.getSkillBackground()->getCurrent(), nullptr) << "back to the first picture";
}

TEST_F(ActionHudTest, TheLifeGaugeHoldsTheMissBackUntilItsDelayedBarHasCaughtUp) {
    hud.load(device);
    EXPECT_FALSE(hud.isLifeShownEmpty());
    int frames = 0;
    // The limit of 1000 ends the loop even if the delayed bar never reaches empty.
    while (!hud.isLifeShownEmpty() && frames < 1000) {
        // A life below zero counts as an empty bar: the bar takes 100 steps from 100, not 103.
        hud.update(-3, 50, 0, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 30 + 100) << "the wait, then one unit a frame";
    hud.fill();
    EXPECT_EQ(hud.getLifeGauge()->getValue(), 100);
    // 138 is the length of a full bar, so fill must bring back the delayed bar at once and not
    // only the value.
    EXPECT_FLOAT_EQ(hud.getLifeGauge()->getDelayedLength(), 138.0f);
    EXPECT_FALSE(hud.isLifeShownEmpty());
}

TEST_F(ActionHudTest, EachFrameFeedsTheGaugesAndTheCombo) {
    hud.load(device);
    hud.update(60, 10, 450, 3);
    // 60 of 100 life on a bar of 138 gives 138 * 0.6 = 82.8.
    EXPECT_FLOAT_EQ(hud.getLifeGauge()->getBarLength(), 82.8f);
    EXPECT_EQ(hud.getSkillGauge()->getValue(), 10);
    EXPECT_EQ(hud.getFlowerGauge()->getValue(), 450);
    EXPECT_EQ(hud.getComboDisplay()->state, cmp::ComboDisplay::COUNTING);
    EXPECT_FLOAT_EQ(hud.getComboDisplay()->getDigit(0)->scale, 2.8f) << "the pop has made one step";
    hud.fill();
    EXPECT_EQ(hud.getSkillGauge()->getValue(), 50);
    // The flower gauge is emptied by fill, while life and skill go to their maximum.
    EXPECT_EQ(hud.getFlowerGauge()->getValue(), 0);
}

TEST_F(ActionHudTest, DrawsTheFrameWithItsGaugesThenTheCombo) {
    hud.load(device);
    hud.update(100, 50, 0, 1);
    // No skill background has been selected, so the background pass issues no draw.
    EXPECT_TRUE(drawsOf([&](auto& g) { hud.drawBackground(g); }).empty());
    const auto draws = drawsOf([&](auto& g) { hud.draw(g); });
    ASSERT_EQ(draws.size(), 1u + 2u + 1u + 1u + 2u) << "frame, life, skill, cover, label and ones digit";
    EXPECT_EQ(draws[0].texture, hud.getGaugeDisplay()->getTexture()->getTexture());
    // Index 5 follows the frame (0), the two life draws (1 and 2), the skill bar (3) and the cover
    // (4).
    EXPECT_EQ(draws[5].texture, hud.getComboDisplay()->getLabelTexture()->getTexture());
}

TEST_F(ActionHudTest, APlayerWithoutLifeOrSkillGetsNoGaugesForThem) {
    // Set before load, which leaves a gauge out when its player value is not above zero, as -1 and
    // 0 show here.
    player.life = -1;
    player.skill = 0;
    hud.load(device);
    EXPECT_EQ(hud.getLifeGauge(), nullptr);
    EXPECT_EQ(hud.getSkillGauge(), nullptr);
    // Without a life gauge there is nothing to wait for, so the life counts as shown empty.
    EXPECT_TRUE(hud.isLifeShownEmpty());
    // Both calls have to cope with the null life and skill gauges.
    hud.update(10, 10, 0, 0);
    hud.fill();
    EXPECT_EQ(drawsOf([&](auto& g) { hud.draw(g); }).size(), 2u) << "the frame and its cover";
}

TEST_F(ActionHudTest, AMissingPictureIsReportedByItsLoader) {
    std::filesystem::remove(directory.path() / "image/map.zsf");
    EXPECT_THROW(hud.load(device), zolt::excp::FileNotFoundException);
}

TEST_F(ActionHudTest, ABannerRunsItsPictureThroughTheFades) {
    writePacked("image/clear.ztx", 64, 20);
    PartsBanner banner({u"image/clear.ztx", 400, 280, 10, 3, 60});
    banner.load(device);
    EXPECT_TRUE(banner.isIdle());
    banner.start();
    int frames = 0;
    while (!banner.update()) {
        ++frames;
    }
    // Steps of 10 reach 255 in 26 frames (25 give 250). Only updates that return false are
    // counted, so the 87th is the first to return true.
    EXPECT_EQ(frames, 26 + 60) << "fade in by 10, hold 60";
    banner.startFadeOut();
    while (!banner.isIdle()) {
        banner.update();
    }
    EXPECT_EQ(banner.getParts().getTexture()->getAlpha(), 0);
    // Once idle again, the banner issues no draws at all.
    EXPECT_TRUE(drawsOf([&](auto& g) { banner.draw(g); }).empty());
}

} // namespace
} // namespace vesk::action
