/*
 * Checks the talk window's picture from construction through loading to drawing. The display
 * starts without a picture and draws nothing; loading takes the picture from the data folder and
 * derives the vertical position from its height.
 */
#include "game/action/talk_display.h"

#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::cmp {
namespace {

using test::alphaOf;

class TalkDisplayTest : public test::DisplayFixture {
protected:
    TalkDisplay talk{800, 600};
};

TEST_F(TalkDisplayTest, IsBuiltVisibleAtTheOriginWithoutAPicture) {
    EXPECT_TRUE(talk.visible);
    EXPECT_EQ(talk.x, 0);
    EXPECT_EQ(talk.y, 0);
    EXPECT_EQ(talk.screenWidth, 800);
    EXPECT_EQ(talk.screenHeight, 600);
    EXPECT_EQ(talk.getTalkTexture(), nullptr);
    EXPECT_TRUE(drawsOf([&](auto& g) { talk.draw(g); }).empty());
}

TEST_F(TalkDisplayTest, LoadsTheTalkWindowNearTheBottomAndQueuesIt) {
    writePacked("image/talk_area.ztx", 780, 151);
    talk.load(device);
    ASSERT_NE(talk.getTalkTexture(), nullptr);
    EXPECT_EQ(talk.getTalkTexture()->getAlpha(), 200);
    EXPECT_EQ(talk.x, 0);
    // The 10 is the gap kept below: 600 - 75 - 10 gives 515, the height at which the sprite is
    // drawn further down.
    EXPECT_EQ(talk.y, 600 - 75 - 10) << "half of 151 truncated";
    const auto draws = drawsOf([&](auto& g) {
        // Set to true beforehand so that a draw which changed the flag and did not restore it
        // would be noticed.
        g.centerOrigin = true;
        talk.draw(g);
        EXPECT_EQ(g.queuedSprites(), 1u) << "queued, not drawn at once";
        EXPECT_TRUE(g.centerOrigin);
    });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].translation.x, 0.0f);
    EXPECT_FLOAT_EQ(draws[0].translation.y, 515.0f);
    EXPECT_EQ(alphaOf(draws[0]), 200);
}

TEST_F(TalkDisplayTest, LoadingAgainReplacesThePictureAndAMissingOneIsReported) {
    writePacked("image/talk_area.ztx", 780, 150);
    talk.load(device);
    writePacked("image/talk_area.ztx", 400, 100);
    talk.load(device);
    EXPECT_EQ(talk.getTalkTexture()->getImageWidth(), 400);
    // The position follows the new picture's height: 600 - 50 - 10 = 540, where the first one of
    // 150 gave 515.
    EXPECT_EQ(talk.y, 540);
    TalkDisplay other(800, 600);
    // A display that has loaded nothing yet is used, so the exception comes from the missing file
    // alone.
    std::filesystem::remove(directory.path() / "image/talk_area.ztx");
    EXPECT_THROW(other.load(device), zolt::excp::FileNotFoundException);
}

} // namespace
} // namespace vesk::action::cmp
