/*
 * Checks how an EffectLayer owns and runs one transition at a time. setEffect() takes the effect
 * over, lends it the layer's one-pixel overlay and the screen size, and marks the first frame; the
 * first update() only clears that mark, and later ones advance the effect. A cover stays in place
 * after it is done so that the screen remains hidden, while a finished reveal is dropped and
 * leaves the layer empty. The overlay belongs to the layer, so init() has to run before an effect
 * can draw.
 */
#include "adventure/effects/effect_layer.h"

#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/blind_effect.h"
#include "adventure/effects/fade_effect.h"
#include "adventure/effects/non_effect.h"

#include "tests/adventure/effects/effect_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace kova::adv::effect::test {
namespace {

using zolt::dxt::Color;

class EffectLayerTest : public EffectFixture {
protected:
    EffectLayerTest() {
        layer.init(device);
        layer.setSize(800, 600);
    }

    // Sets a black transition and returns it, still owned by the layer.
    template <class Effect, class... Arguments> Effect* set(Arguments... arguments) {
        auto effect = std::make_unique<Effect>(arguments...);
        effect->setColor(Color::opaqueBlack());
        // The raw pointer is taken before the move and is good only while the layer keeps the
        // effect. After a reveal has finished, or another effect is set, it dangles.
        Effect* current = effect.get();
        layer.setEffect(std::move(effect));
        return current;
    }
    std::vector<Element> drawnEffect() {
        if (ShiftEffect* current = layer.getEffect()) {
            return drawn(*current);
        }
        return {};
    }

    EffectLayer layer;
};

TEST(EffectLayerBuildTest, ABuiltLayerHasNoTextureNoEffectAndNoFlags) {
    EffectLayer layer;
    EXPECT_EQ(layer.getOverlayTexture(), nullptr);
    EXPECT_EQ(layer.getEffect(), nullptr);
    EXPECT_FALSE(layer.holdSkip);
    EXPECT_FALSE(layer.isDeleteWhenDone());
    EXPECT_FALSE(layer.isFirstFrame());
    // With nothing to run the layer reports done, so a caller waiting for it goes straight on.
    EXPECT_TRUE(layer.update(true));
}

TEST_F(EffectLayerTest, InitMakesAOnePixelOpaqueWhiteOverlay) {
    zolt::dxt::material::Texture* overlayTexture = layer.getOverlayTexture();
    ASSERT_NE(overlayTexture, nullptr);
    EXPECT_EQ(overlayTexture->getImageWidth(), 1);
    EXPECT_EQ(overlayTexture->getImageHeight(), 1);
    EXPECT_EQ(overlayTexture->getAlpha(), 255);
}

TEST_F(EffectLayerTest, AnEffectGetsTheOverlayAndTheScreenSizeAndIsFirstDrawnBeforeItsFirstUpdate) {
    BlindEffect* blind = set<BlindEffect>(false, false, false, 30, 1);
    EXPECT_EQ(blind->getTexture(), layer.getOverlayTexture());
    EXPECT_EQ(blind->getWidth(), 800);
    EXPECT_EQ(blind->getHeight(), 600);
    EXPECT_TRUE(layer.isFirstFrame());
    EXPECT_FALSE(layer.isDeleteWhenDone());
    // Skip is pressed, but the first update ignores it and leaves the progress at 0, so the
    // effect's opening frame is shown before anything moves.
    EXPECT_FALSE(layer.update(true));
    EXPECT_FALSE(layer.isFirstFrame());
    EXPECT_EQ(blind->getProgress(), 0);
}

TEST_F(EffectLayerTest, ACoverStartsTransparentAndAnUpdateMakesTheOverlayOpaque) {
    set<AlphaShiftEffect>(false, false, 25, false);
    // The effect is drawn once before its first update. An opaque overlay would flash the cover
    // over the picture in that frame, so it starts at alpha 0.
    EXPECT_EQ(layer.getOverlayTexture()->getAlpha(), 0);
    for (const Element& element : drawnEffect()) {
        EXPECT_EQ(element.argb >> 24, 0u) << element;
    }
    layer.update(false);
    layer.update(false);
    EXPECT_EQ(layer.getOverlayTexture()->getAlpha(), 255);
    // Of the two updates just one moved the effect, by 25. The last element is at x = -935 and 800
    // wide, so it ends at -135, still left of the screen.
    EXPECT_EQ(drawnEffect().back(), (Element{25 - 800 - 161 + 1, 0, 800, 600, OPAQUE_BLACK}));
}

TEST_F(EffectLayerTest, ARevealAdvancedFromItsSecondUpdateEndsThereAndIsGone) {
    set<FadeEffect>(25, true);
    EXPECT_TRUE(layer.isDeleteWhenDone());
    // A reveal begins opaque, unlike a cover, because the screen is supposed to be hidden when it
    // starts.
    EXPECT_EQ(layer.getOverlayTexture()->getAlpha(), 255);
    EXPECT_EQ(drawnEffect(), (std::vector<Element>{{0, 0, 800, 600, OPAQUE_BLACK}}));
    EXPECT_FALSE(layer.update(true));
    EXPECT_TRUE(layer.update(true));
    EXPECT_EQ(layer.getEffect(), nullptr);
    EXPECT_TRUE(layer.update(false));
}

TEST_F(EffectLayerTest, AFinishedCoverStaysAndKeepsCoveringUntilARevealReplacesIt) {
    set<FadeEffect>(25, false);
    int updates = 0;
    while (!layer.update(false)) {
        ++updates;
    }
    // The first frame and ten steps of 25, up to 250, report false; the twelfth update passes 255
    // and is done.
    EXPECT_EQ(updates, 11);
    ASSERT_NE(layer.getEffect(), nullptr);
    EXPECT_TRUE(layer.update(false));
    EXPECT_EQ(drawnEffect(), (std::vector<Element>{{0, 0, 800, 600, OPAQUE_BLACK}}));

    // The reveal takes over while the cover is still drawn and starts fully black itself, so the
    // picture behind doesn't show through at the change.
    set<AlphaShiftEffect>(true, false, 25, false);
    EXPECT_EQ(layer.getOverlayTexture()->getAlpha(), 255);
    EXPECT_EQ(drawnEffect().back(), (Element{0, 0, 800, 600, OPAQUE_BLACK}));
}

TEST_F(EffectLayerTest, HoldSkipKeepsAHeldButtonFromSkippingTheEffect) {
    BlindEffect* blind = set<BlindEffect>(true, false, false, 30, 1);
    // While this is set the pressed button doesn't reach the effect, which goes on at its normal
    // pace to progress 1. Once it is cleared, the same press ends the effect in the next update.
    layer.holdSkip = true;
    layer.update(true);
    EXPECT_FALSE(layer.update(true));
    EXPECT_EQ(blind->getProgress(), 1);
    layer.holdSkip = false;
    EXPECT_TRUE(layer.update(true));
    EXPECT_EQ(layer.getEffect(), nullptr);
}

TEST_F(EffectLayerTest, ANonEffectEndsInTheUpdateAfterItsFirstFrame) {
    set<NonEffect>(true);
    // Even an effect with nothing to show lasts for its first frame, and is dropped in the second
    // update like any finished reveal.
    EXPECT_FALSE(layer.update(false));
    EXPECT_TRUE(layer.update(false));
    EXPECT_EQ(layer.getEffect(), nullptr);
}

TEST_F(EffectLayerTest, SettingNoEffectClearsTheLayer) {
    set<FadeEffect>(25, false);
    layer.setEffect(nullptr);
    EXPECT_EQ(layer.getEffect(), nullptr);
    EXPECT_FALSE(layer.isFirstFrame());
    EXPECT_TRUE(layer.update(false));
}

TEST_F(EffectLayerTest, AnEffectWithATextureOfItsOwnDrawsWithTheOverlayAndStillFreesItsOwn) {
    auto fade = std::make_unique<FadeEffect>(25, false);
    // prepare() gives the fade a texture of its own, which the layer then replaces with the
    // overlay for drawing.
    fade->prepare(device, Color::opaqueBlack());
    layer.setEffect(std::move(fade));
    EXPECT_EQ(layer.getEffect()->getTexture(), layer.getOverlayTexture());
    layer.setEffect(nullptr);
    // Destroying the effect must free just the texture it made itself. If it freed the one it was
    // lent, the overlay would be lost to the effects that follow.
    EXPECT_NE(layer.getOverlayTexture()->getTexture(), nullptr);
}

TEST_F(EffectLayerTest, ANewOverlayIsLentToTheCurrentEffect) {
    FadeEffect* fade = set<FadeEffect>(25, false);
    // A second init() makes a new overlay while an effect is running, so the effect has to be
    // pointed at it again to stay in step with the layer.
    layer.init(device);
    EXPECT_EQ(fade->getTexture(), layer.getOverlayTexture());
}

TEST(EffectLayerBuildTest, AnEffectSetBeforeInitDrawsNothing) {
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    zolt::dxt::DirectGraphics graphics{&device};
    EffectLayer layer;
    layer.setSize(800, 600);
    auto fade = std::make_unique<FadeEffect>(25, true);
    fade->setColor(Color::opaqueBlack());
    layer.setEffect(std::move(fade));
    // Two updates leave this reveal unfinished, so the layer still holds it and getEffect() can be
    // dereferenced below. It advances as usual without a texture and queues nothing when drawn.
    layer.update(false);
    EXPECT_FALSE(layer.update(false));
    layer.getEffect()->draw(graphics);
    EXPECT_EQ(graphics.queuedSprites(), 0u);
}

} // namespace
} // namespace kova::adv::effect::test
