/*
 * Runs the two effects that work on a picture directly, checking in which update they report done
 * and what they draw. Both borrow the picture through setTexture() and still run without one. A
 * blend writes its progress into the picture's own alpha during update(), whereas a shake leaves
 * the picture alone and shifts the position given to draw(). The advance flag passed to update()
 * ends a blend but not a shake.
 */
#include "adventure/effects/direct_alpha_blend.h"
#include "adventure/effects/shake_direct_effect.h"

#include "tests/adventure/effects/effect_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kova::adv::effect::test {
namespace {

// The number of the update that first reports done, or 0 when none of the first `limit` does.
int updatesUntilDone(DirectEffect& effect, int limit = 100) {
    for (int update = 1; update <= limit; ++update) {
        if (effect.update(false)) {
            return update;
        }
    }
    return 0;
}

struct BlendCase {
    int step;
    int doneIn;
};

TEST(DirectAlphaBlendTest, IsDoneOnceTheRampHasReachedFullAndOneUpdateLaterWhenItOvershoots) {
    // 17 × 15 is exactly 255, so that blend is done on arrival. With 13, update 19 gives 247,
    // update 20 is capped at 255 and update 21 reports done; 300 overshoots in its first update
    // and is done in its second. Steps of 0 and below take as long as 13 does, so they can't stall
    // a blend.
    const BlendCase cases[] = {{15, 17}, {13, 21}, {0, 21}, {-4, 21}, {255, 1}, {300, 2}};
    for (const BlendCase& blendCase : cases) {
        SCOPED_TRACE("step " + std::to_string(blendCase.step));
        DirectAlphaBlend blend(true, blendCase.step);
        EXPECT_EQ(updatesUntilDone(blend), blendCase.doneIn);
        EXPECT_EQ(blend.getProgress(), 255);
        EXPECT_FALSE(blend.isEndless());
    }
}

TEST(DirectAlphaBlendTest, AnOvershootIsHeldAtFullBeforeItIsDone) {
    DirectAlphaBlend blend(true, 13);
    for (int update = 0; update < 19; ++update) {
        blend.update(false);
    }
    EXPECT_EQ(blend.getProgress(), 247);
    EXPECT_FALSE(blend.update(false));
    EXPECT_EQ(blend.getProgress(), 255);
    EXPECT_TRUE(blend.update(false));
}

class DirectEffectDrawTest : public EffectFixture {
protected:
    DirectEffectDrawTest() { picture.createSolid(device, 4, 4, 0xFF336699u); }

    zolt::dxt::material::Texture picture;
};

TEST_F(DirectEffectDrawTest, AnInBlendRaisesThePicturesAlphaAndAnOutBlendLowersIt) {
    DirectAlphaBlend in(true, 15);
    DirectAlphaBlend out(false, 15);
    // Each blend needs a picture of its own: the alpha is stored in the texture, and two blends on
    // one would overwrite each other.
    zolt::dxt::material::Texture other;
    other.createSolid(device, 1, 1, 0xFFFFFFFFu);
    in.setTexture(&picture);
    out.setTexture(&other);
    for (int update = 0; update < 3; ++update) {
        in.update(false);
        out.update(false);
    }
    // Three steps of 15 make 45, which an in blend uses directly and an out blend takes from 255,
    // leaving 210.
    EXPECT_EQ(picture.getAlpha(), 45);
    EXPECT_EQ(other.getAlpha(), 210);
    while (!in.update(false)) {
    }
    while (!out.update(false)) {
    }
    EXPECT_EQ(picture.getAlpha(), 255);
    EXPECT_EQ(other.getAlpha(), 0);
}

TEST_F(DirectEffectDrawTest, AdvanceEndsABlendAtOnce) {
    DirectAlphaBlend blend(false, 13);
    blend.setTexture(&picture);
    EXPECT_TRUE(blend.update(true));
    EXPECT_EQ(blend.getProgress(), 255);
    EXPECT_EQ(picture.getAlpha(), 0);
}

TEST_F(DirectEffectDrawTest, ABlendQueuesThePictureAtItsPositionWithThePicturesAlpha) {
    DirectAlphaBlend blend(true, 100);
    blend.setTexture(&picture);
    blend.update(false);
    // 0x64 is the step of 100 as alpha. The 1, 1 is the scale, not the size: the 4 × 4 picture is
    // drawn unscaled.
    EXPECT_EQ(drawnAt(blend, 12, 34), (std::vector<Element>{{12, 34, 1, 1, 0x64FFFFFFu}}));
}

TEST_F(DirectEffectDrawTest, EffectsWithoutAPictureRunButQueueNothing) {
    DirectAlphaBlend blend(true, 15);
    ShakeDirectEffect shake(5, 1);
    EXPECT_FALSE(blend.update(false));
    EXPECT_FALSE(shake.update(false));
    blend.draw(graphics, 0, 0);
    shake.draw(graphics, 0, 0);
    EXPECT_EQ(graphics.queuedSprites(), 0u);
}

TEST_F(DirectEffectDrawTest, AShakeWalksItsPatternFromTheFirstOffsetBeforeAnyUpdate) {
    ShakeDirectEffect shake(5, 2);
    shake.setTexture(&picture);
    // The offsets for a strength of 5, eight to a round. Each is drawn before the update that
    // moves on, so the very first draw is already shifted, and the second round checks that the
    // pattern starts again from the beginning.
    const std::vector<std::pair<int, int>> offsets = {{0, 5},  {-5, -5}, {5, 0},  {-5, 5},
                                                      {0, -5}, {5, 5},   {-5, 0}, {5, -5}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& [dx, dy] : offsets) {
            EXPECT_EQ(drawnAt(shake, 100, 200),
                      (std::vector<Element>{{100 + dx, 200 + dy, 1, 1, 0xFFFFFFFFu}}));
            shake.update(false);
        }
    }
}

struct ShakeCase {
    int cycles;
    int doneIn;
};

TEST(ShakeDirectEffectTest, IsDoneWhenItsRoundsAreUsedUp) {
    // A round is eight updates, so two take 16. With no rounds the shake is done in its first
    // update.
    const ShakeCase cases[] = {{2, 16}, {1, 8}, {0, 1}};
    for (const ShakeCase& shakeCase : cases) {
        SCOPED_TRACE("cycles " + std::to_string(shakeCase.cycles));
        ShakeDirectEffect shake(3, shakeCase.cycles);
        EXPECT_FALSE(shake.isEndless());
        EXPECT_EQ(updatesUntilDone(shake), shakeCase.doneIn);
    }
}

TEST(ShakeDirectEffectTest, AdvanceDoesNotShortenAShake) {
    ShakeDirectEffect shake(3, 1);
    // Advance is held all along, yet the first seven updates still report false and the round ends
    // with its eighth, as it would without the button.
    for (int update = 1; update < 8; ++update) {
        EXPECT_FALSE(shake.update(true));
    }
    EXPECT_TRUE(shake.update(true));
}

TEST(ShakeDirectEffectTest, ANegativeRoundCountIsEndlessDoneEveryUpdateAndKeepsShaking) {
    ShakeDirectEffect shake(3, -1);
    EXPECT_TRUE(shake.isEndless());
    // Done is reported each time, so waiting for an endless shake doesn't block, while its
    // progress runs on from 0 to 7 and wraps at every eighth update. The round count isn't used up
    // and stays -1.
    for (int update = 1; update <= 20; ++update) {
        EXPECT_TRUE(shake.update(false));
        EXPECT_EQ(shake.getProgress(), update % 8);
    }
    EXPECT_EQ(shake.getCycles(), -1);
}

} // namespace
} // namespace kova::adv::effect::test
