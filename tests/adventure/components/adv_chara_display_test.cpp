/*
 * Keeps a list of pictures, each with a position, a visible flag and perhaps an effect, and draws
 * the visible ones in list order. Callers queue steps in moves; each update applies one of them
 * and also runs the effects, and its result tells whether steps or ending effects are still to
 * come. An index of -1 is accepted by most calls, but its reach depends on the call, and steps
 * look it up only when they are applied. The tests read the entries back or look at the recorded
 * sprite draws.
 */
#include "adventure/components/adv_chara_display.h"

#include "adventure/effects/direct_alpha_blend.h"
#include "adventure/effects/shake_direct_effect.h"
#include "tests/graphics/texture_fixture.h"

#include <gtest/gtest.h>

namespace kova::adv::cmp {
namespace {

using effect::DirectAlphaBlend;
using effect::ShakeDirectEffect;
using zolt::dxt::material::Texture;
using zolt::dxt::test::messageOf;

// A picture effect that counts how many of its kind are alive.
class CountedEffect final : public effect::DirectEffect {
public:
    explicit CountedEffect(int& alive) : DirectEffect(true), alive_(alive) { ++alive_; }
    ~CountedEffect() override { --alive_; }
    // Never finishes by itself, so in the test that uses it only the removal of its picture can
    // bring the count down.
    bool update(bool) override { return false; }
    void draw(zolt::dxt::DirectGraphics&, int, int) override {}

private:
    int& alive_;
};

class ADVCharaDisplayTest : public zolt::dxt::test::TextureFixture {
protected:
    ADVCharaDisplayTest() {
        for (auto& picture : pictures) {
            picture.createSolid(device, 4, 4, 0xFFFFFFFFu);
        }
    }
    std::vector<platform::gfx::test::SpriteDraw> drawn() {
        device.clearDraws();
        zolt::dxt::DirectGraphics graphics(&device);
        display.draw(graphics);
        graphics.flushSprites();
        return device.spriteDraws();
    }
    std::vector<Texture*> order() {
        std::vector<Texture*> shown;
        for (int i = 0; i < display.getCount(); ++i) {
            shown.push_back(display.getEntry(i).picture);
        }
        return shown;
    }

    // Declared before display because the entries point to these textures without owning them; the
    // display is destroyed first.
    std::array<Texture, 3> pictures;
    ADVCharaDisplay display;
};

TEST_F(ADVCharaDisplayTest, PicturesAreAppendedOrInsertedBeforeTheIndex) {
    // -1 appends, 0 inserts before the first entry, and 7 lies past the end and appends too: the
    // list grows from {0} to {1, 0} to {1, 0, 2}.
    display.addChara(-1, &pictures[0], 0, 0, true);
    display.addChara(0, &pictures[1], 0, 0, true);
    display.addChara(7, &pictures[2], 0, 0, false);
    EXPECT_EQ(order(), (std::vector<Texture*>{&pictures[1], &pictures[0], &pictures[2]}));
    // For getEntry -1 is the last entry, here pictures[2], the one added as hidden.
    EXPECT_FALSE(display.getEntry(-1).visible);
    EXPECT_EQ(messageOf([&] { display.addChara(-2, &pictures[0], 0, 0, true); }),
              zolt::excp::ArrayIndexOutOfBoundsException(-2).getMessage());
    EXPECT_EQ(display.getCount(), 3);
}

TEST_F(ADVCharaDisplayTest, IndicesOutsideThePicturesAreRefused) {
    EXPECT_THROW(display.setEffect(-1, std::make_unique<ShakeDirectEffect>(1, 1)),
                 zolt::excp::ArrayIndexOutOfBoundsException)
        << "no last picture to take the effect";
    // On an empty display these two accept -1 and do nothing, whereas setEffect throws because it
    // needs a picture to give the effect to.
    EXPECT_NO_THROW(display.setVisible(-1, false));
    EXPECT_NO_THROW(display.removeChara(-1));
    display.addChara(-1, &pictures[0], 0, 0, true);
    // With one picture, these are the nearest values outside the accepted -1 to 0.
    for (const int index : {-2, 1}) {
        const std::u16string expected = zolt::excp::ArrayIndexOutOfBoundsException(index).getMessage();
        EXPECT_EQ(messageOf([&] { display.setEffect(index, std::make_unique<ShakeDirectEffect>(1, 1)); }),
                  expected);
        EXPECT_EQ(messageOf([&] { display.setVisible(index, false); }), expected);
        EXPECT_EQ(messageOf([&] { display.removeChara(index); }), expected);
    }
    EXPECT_EQ(messageOf([&] { display.setEffect(0, nullptr); }), u"エフェクトが設定されていません。");
    EXPECT_EQ(display.getCount(), 1);
}

TEST_F(ADVCharaDisplayTest, AnEffectShowsItsPictureAndGoesWithItWhenRemoved) {
    // The effects hold a reference to this local, while display outlives the test body. Every
    // CountedEffect must therefore be gone before the body ends, or its destructor would write to
    // a dead variable.
    int alive = 0;
    display.addChara(-1, &pictures[0], 0, 0, false);
    display.addChara(-1, &pictures[1], 0, 0, false);
    display.setEffect(-1, std::make_unique<CountedEffect>(alive));
    // The picture was added as hidden; giving it an effect makes it visible.
    EXPECT_TRUE(display.getEntry(1).visible);
    EXPECT_EQ(display.getEntry(1).effect->getTexture(), &pictures[1]);
    display.removeChara(1);
    EXPECT_EQ(alive, 0);
    display.setEffect(0, std::make_unique<CountedEffect>(alive));
    display.removeChara(-1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(display.getCount(), 0);
}

TEST_F(ADVCharaDisplayTest, OneMoveStepIsAppliedAFrameAndTheLastPictureIsTheOneLastWhenApplied) {
    display.addChara(-1, &pictures[0], 0, 0, true);
    display.addChara(-1, &pictures[1], 100, 0, true);
    // A step is an index and a distance in x and y. Four steps of 4 move the picture from 100 to
    // 116, one step an update, and the update that empties the queue already returns true.
    for (int step = 0; step < 4; ++step) {
        display.moves.push({1, 4, 0});
    }
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(display.update(false)) << frame;
        EXPECT_EQ(display.getEntry(1).x, 100 + 4 * frame);
    }
    EXPECT_TRUE(display.update(false)) << "done in the frame that applies the last step";
    EXPECT_EQ(display.getEntry(1).x, 116);

    // The step is queued while pictures[1] is last, but pictures[2] is last when it is applied, so
    // that one moves and entry 1 stays at 0.
    display.moves.push({-1, 0, 5});
    display.addChara(-1, &pictures[2], 0, 0, true);
    display.update(false);
    EXPECT_EQ(display.getEntry(2).y, 5);
    EXPECT_EQ(display.getEntry(1).y, 0);
}

TEST_F(ADVCharaDisplayTest, StepsOfAnySizeStopFarOffTheScreenInsteadOfOverflowing) {
    display.addChara(-1, &pictures[0], 20, -20, true);
    // The largest and smallest int, the latter written as a difference because 2147483648 doesn't
    // fit an int. 20 + 2147483647 would overflow; the position stops at 1 << 24 = 16777216 in
    // either direction.
    display.moves.push({0, 2147483647, -2147483647 - 1});
    display.moves.push({0, 2147483647, -2147483647 - 1});
    display.update(false);
    display.update(false);
    EXPECT_EQ(display.getEntry(0).x, 1 << 24);
    EXPECT_EQ(display.getEntry(0).y, -(1 << 24));
    // A position at the limit isn't stuck: x swings to the opposite limit, and y moves back by
    // exactly 5.
    display.moves.push({0, -2147483647 - 1, 5});
    display.update(false);
    EXPECT_EQ(display.getEntry(0).x, -(1 << 24));
    EXPECT_EQ(display.getEntry(0).y, 5 - (1 << 24));
    EXPECT_FALSE(drawn().empty());
}

TEST_F(ADVCharaDisplayTest, AStepForAPictureRemovedMeanwhileIsDropped) {
    display.addChara(-1, &pictures[0], 0, 0, true);
    display.addChara(-1, &pictures[1], 0, 0, true);
    display.moves.push({1, 4, 0});
    display.moves.push({-1, 4, 0});
    display.removeChara(-1);
    // Index 1 no longer exists, so its step moves nothing, but it still uses up this update. The
    // second step is left for the next one, hence false here and true there.
    EXPECT_FALSE(display.update(false));
    EXPECT_TRUE(display.update(false));
    EXPECT_TRUE(display.moves.empty());
}

TEST_F(ADVCharaDisplayTest, EffectsRunToTheirEndOrAreSkippedWhileAButtonIsHeld) {
    display.addChara(-1, &pictures[0], 0, 0, true);
    display.setEffect(0, std::make_unique<DirectAlphaBlend>(false, 15));
    EXPECT_FALSE(display.update(false));
    EXPECT_EQ(pictures[0].getAlpha(), 240);
    // One update has taken alpha from 255 to 240. With the button held, the effect jumps straight
    // to its end value 0 and is deleted in the same update.
    EXPECT_TRUE(display.update(true));
    EXPECT_EQ(pictures[0].getAlpha(), 0);
    EXPECT_EQ(display.getEntry(0).effect, nullptr) << "a finished effect is deleted";
}

TEST_F(ADVCharaDisplayTest, AnEndlessEffectKeepsRunningUntilMarkedForRemoval) {
    display.addChara(-1, &pictures[0], 10, 20, true);
    display.setEffect(0, std::make_unique<ShakeDirectEffect>(5, -1));
    for (int frame = 0; frame < 10; ++frame) {
        // A count of -1 makes the shake endless. It must not hold up whoever waits for update, so
        // the result is true although the effect is still there.
        EXPECT_TRUE(display.update(false));
    }
    ASSERT_NE(display.getEntry(0).effect, nullptr);
    // Marking only sets a flag; the next update deletes the effect and resets the flag, so that a
    // later effect on this entry isn't removed by it.
    display.markEndlessEffectsForRemoval();
    display.update(false);
    EXPECT_EQ(display.getEntry(0).effect, nullptr);
    EXPECT_FALSE(display.getEntry(0).removeEffect);
}

TEST_F(ADVCharaDisplayTest, VisiblePicturesAreDrawnInOrderThroughTheirEffects) {
    display.addChara(-1, &pictures[0], 10, 20, true);
    display.addChara(-1, &pictures[1], 30, 40, false);
    display.addChara(-1, &pictures[2], 50, 60, true);
    display.setEffect(2, std::make_unique<ShakeDirectEffect>(5, 1));
    pictures[0].setAlpha(100);
    auto draws = drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, pictures[0].getTexture());
    EXPECT_EQ(draws[0].translation.x, 10.0f);
    EXPECT_EQ(draws[0].colour >> 24, 100u);
    EXPECT_EQ(draws[1].texture, pictures[2].getTexture());
    EXPECT_EQ(draws[1].translation.y, 65.0f) << "the shake's first offset";
    // Here -1 reaches further than the last picture, which was visible already: the hidden one in
    // the middle appears too, and two draws become three.
    display.setVisible(-1, true);
    EXPECT_EQ(drawn().size(), 3u);
}

} // namespace
} // namespace kova::adv::cmp
