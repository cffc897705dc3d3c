/*
 * Fades the talk window in and out and draws it, with a face on top once it is fully shown. load
 * must come first to give it a window picture; open and close start a fade, and update moves it on
 * until it returns true. What is drawn depends on the state, the visible flag and the window's
 * alpha together, so the tests follow all three.
 */
#include "adventure/components/adv_talk_area.h"

#include "tests/graphics/texture_fixture.h"

#include <gtest/gtest.h>

namespace kova::adv::cmp {
namespace {

class ADVTalkAreaTest : public zolt::dxt::test::TextureFixture {
protected:
    ADVTalkAreaTest() {
        writePacked("image/talk_area.ztx", 64, 16);
        talkArea.load(device);
        talkArea.x = 10;
        talkArea.y = 400;
    }
    std::vector<platform::gfx::test::SpriteDraw> drawn() {
        device.clearDraws();
        zolt::dxt::DirectGraphics graphics(&device);
        talkArea.draw(graphics);
        graphics.flushSprites();
        return device.spriteDraws();
    }
    // Updates until the fade ends; the number of updates it took.
    int updatesUntilDone() {
        // The update that ends the fade is counted too; the limit stops a fade that never ends.
        int count = 1;
        while (!talkArea.update() && count < 100) {
            ++count;
        }
        return count;
    }

    ADVTalkArea talkArea;
    zolt::dxt::material::Texture face;
};

TEST_F(ADVTalkAreaTest, LoadsItsWindowPicture) {
    ASSERT_NE(talkArea.getWindow(), nullptr);
    EXPECT_EQ(talkArea.getWindow()->getImageWidth(), 64);
    EXPECT_EQ(talkArea.state, ADVTalkArea::CLOSED);
    EXPECT_TRUE(talkArea.update());
    EXPECT_TRUE(drawn().empty()) << "a closed talk area draws nothing";
}

TEST_F(ADVTalkAreaTest, AMissingWindowPictureRaisesFileNotFound) {
    std::filesystem::remove(directory.path() / "image/talk_area.ztx");
    ADVTalkArea unloaded;
    EXPECT_THROW(unloaded.load(device), zolt::excp::FileNotFoundException);
    // A failed load leaves no window picture, and opening and drawing must still work without one.
    unloaded.open();
    zolt::dxt::DirectGraphics graphics(&device);
    EXPECT_NO_THROW(unloaded.draw(graphics));
}

TEST_F(ADVTalkAreaTest, AFadeInTakesTwentyFourUpdatesWithTheWindowsAlphaRising) {
    talkArea.open();
    for (int update = 1; update < 24; ++update) {
        EXPECT_FALSE(talkArea.update()) << update;
        const auto draws = drawn();
        ASSERT_EQ(draws.size(), 1u);
        // Alpha rises by 10 an update and reaches 230 in the 23rd. The 24th leaves it there,
        // changes the state to SHOWN and sets the counter back to 0.
        EXPECT_EQ(draws[0].colour >> 24, static_cast<std::uint32_t>(10 * update)) << update;
        EXPECT_EQ(draws[0].translation.x, 10.0f);
    }
    EXPECT_TRUE(talkArea.update());
    EXPECT_EQ(talkArea.state, ADVTalkArea::SHOWN);
    EXPECT_EQ(talkArea.fadeCounter, 0);
    EXPECT_EQ(talkArea.getWindow()->getAlpha(), 230);
}

TEST_F(ADVTalkAreaTest, TheShownWindowCarriesTheFaceAtItsTopLeftCorner) {
    face.createSolid(device, 8, 8, 0xFFFFFFFFu);
    talkArea.face = &face;
    talkArea.open();
    talkArea.update();
    EXPECT_EQ(drawn().size(), 1u) << "no face while fading";
    updatesUntilDone();
    const auto draws = drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].texture, face.getTexture());
    // The face is placed 30 pixels left of and above the window's corner at (10, 400): 10 - 30 =
    // -20 and 400 - 30 = 370.
    EXPECT_EQ(draws[1].translation.x, -20.0f);
    EXPECT_EQ(draws[1].translation.y, 370.0f);
}

TEST_F(ADVTalkAreaTest, AFadeOutEndsHiddenInTheShownStateAndShowsAgainWithoutAFade) {
    talkArea.open();
    updatesUntilDone();
    talkArea.close();
    talkArea.update();
    EXPECT_EQ(drawn()[0].colour >> 24, 220u);
    // One update has already lowered alpha from 230 to 220, so 23 of the 24 remain.
    EXPECT_EQ(updatesUntilDone(), 23);
    EXPECT_EQ(talkArea.state, ADVTalkArea::SHOWN);
    // SHOWN alone doesn't mean that the window is on screen: after a fade-out only this flag hides
    // it. Alpha is back at 230, so setting the flag shows the window at full strength at once.
    EXPECT_FALSE(talkArea.visible);
    talkArea.visible = true;
    const auto draws = drawn();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour >> 24, 230u);
}

TEST_F(ADVTalkAreaTest, OpeningRestartsAFadeFromAnyState) {
    talkArea.open();
    for (int update = 0; update < 10; ++update) {
        talkArea.update();
    }
    talkArea.open();
    // A restart takes the full 24 updates; going on from the ten already made would take only 14.
    EXPECT_EQ(updatesUntilDone(), 24);
}

} // namespace
} // namespace kova::adv::cmp
