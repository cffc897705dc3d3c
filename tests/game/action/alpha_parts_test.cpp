/*
 * Checks the life of a fading picture: transparent and idle after load, a fade-in begun by start,
 * a hold, then a fade-out to idle begun by fadeOut. Time passes through calls of update, whose
 * result turns true once the hold is over. The fixture loads a 64 × 20 picture before each test,
 * and drawsOf records what draw puts on the device.
 */
#include "game/action/alpha_parts.h"

#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::cmp {
namespace {

using test::alphaOf;

// The mission banner as the action scene builds it: fade in by 8, out by 5, hold 30 frames.
class AlphaPartsTest : public test::DisplayFixture {
protected:
    AlphaPartsTest() {
        writePacked("image/ninmu.ztx", 64, 20);
        banner.load(device, u"image/ninmu.ztx");
    }

    int alpha() const { return banner.getTexture()->getAlpha(); }

    AlphaParts banner{400, 220, 8, 5, 30};
};

TEST_F(AlphaPartsTest, LoadsIdleAndTransparent) {
    EXPECT_TRUE(banner.isIdle());
    EXPECT_EQ(alpha(), 0);
    EXPECT_FALSE(banner.update());
    EXPECT_TRUE(drawsOf([&](auto& g) { banner.draw(g); }).empty()) << "an idle banner is not drawn";
}

TEST_F(AlphaPartsTest, FadesInHoldsAndWaitsShownForTheScene) {
    banner.start();
    // 31 steps of 8 give 248; the 32nd would give 256 and is cut to 255.
    for (int update = 1; update < 32; ++update) {
        EXPECT_FALSE(banner.update());
        EXPECT_EQ(alpha(), 8 * update) << "update " << update;
    }
    EXPECT_FALSE(banner.update());
    EXPECT_EQ(alpha(), 255) << "full on the 32nd update";
    EXPECT_EQ(banner.state, IParts::HOLDING);
    for (int update = 1; update <= 30; ++update) {
        EXPECT_FALSE(banner.update()) << "hold frame " << update;
    }
    EXPECT_TRUE(banner.update()) << "shown on the 31st update after the fade-in";
    EXPECT_TRUE(banner.update()) << "and so until the scene lets it go";
    EXPECT_EQ(alpha(), 255);
}

TEST_F(AlphaPartsTest, FadesOutToIdleInFiftyTwoFrames) {
    banner.start();
    while (!banner.update()) {
    }
    banner.fadeOut();
    // 51 steps of 5 take 255 to exactly 0, yet the banner is not idle at that point; it takes the
    // 52nd update to end the fade.
    for (int update = 1; update <= 51; ++update) {
        EXPECT_FALSE(banner.update());
        EXPECT_EQ(alpha(), 255 - 5 * update) << "update " << update;
        EXPECT_FALSE(banner.isIdle());
    }
    banner.update();
    EXPECT_TRUE(banner.isIdle());
    EXPECT_EQ(alpha(), 0);
}

TEST_F(AlphaPartsTest, DrawsCentredOnItsPositionAtItsAlpha) {
    banner.start();
    // Four steps of 8 give the alpha 32 checked below, and the offsets 32 and 10 are half of the
    // 64 × 20 picture.
    for (int update = 0; update < 4; ++update) {
        banner.update();
    }
    const auto draws = drawsOf([&](auto& g) {
        g.centerOrigin = false;
        banner.draw(g);
        EXPECT_FALSE(g.centerOrigin) << "the caller's mode comes back";
    });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].translation.x, 400.0f - 32.0f);
    EXPECT_FLOAT_EQ(draws[0].translation.y, 220.0f - 10.0f);
    EXPECT_EQ(alphaOf(draws[0]), 32);
    EXPECT_EQ(draws[0].colour & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(AlphaPartsTest, AHoldOfNoFramesEndsInsteadOfHoldingForEver) {
    AlphaParts quick(0, 0, 128, 128, 0);
    quick.start();
    // The second step of 128 reaches 256, cut to 255, and starts the hold. With no frames to
    // count, one update still returns before the next one reports true.
    quick.update();
    quick.update();
    EXPECT_EQ(quick.state, IParts::HOLDING);
    quick.update();
    EXPECT_TRUE(quick.update());
}

TEST_F(AlphaPartsTest, AMissingPictureIsReportedByTheLoader) {
    AlphaParts other(0, 0, 8, 5, 30);
    EXPECT_THROW(other.load(device, u"image/start.ztx"), zolt::excp::FileNotFoundException);
}

} // namespace
} // namespace vesk::action::cmp
