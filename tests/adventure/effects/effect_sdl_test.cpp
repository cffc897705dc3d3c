/*
 * Puts transitions and picture effects through a software renderer and checks the pixels that come
 * back. SetUp() opens a scene on a white target, run() hands a black transition to the layer and
 * updates it, and drawnLayer() draws it, flushes the sprites and reads the target back. The first
 * update after an effect is set leaves its progress at 0, so a count of 1 + n gives n steps. The
 * picture test skips the layer and draws its effects directly.
 */
#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/blind_effect.h"
#include "adventure/effects/curtain_effect.h"
#include "adventure/effects/direct_alpha_blend.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/effects/fade_effect.h"
#include "adventure/effects/shake_direct_effect.h"

#include "graphics/draw/direct_graphics.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

#include <memory>

namespace kova::adv::effect {
namespace {

using platform::gfx::PixelBuffer;
using vesk::testing::colourText;
using vesk::testing::nearColour;
using zolt::dxt::Color;

// The sampled columns depend on this width: it holds eight blind bands of 8 pixels, and a fifth of
// it gives the curtain its 12 soft strips.
constexpr int WIDTH = 64;
constexpr int HEIGHT = 32;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t BLACK = 0xFF000000u;

// Expects the pixel at (x, y) near a colour: EXPECT_PIXEL(pixels, x, y, colour[, tolerance]).
#define EXPECT_PIXEL(...) EXPECT_TRUE(pixelAt(__VA_ARGS__))

::testing::AssertionResult pixelAt(const PixelBuffer& pixels, int x, int y, std::uint32_t expected,
                                   int tolerance = 3) {
    if (nearColour(pixels.at(x, y), expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): " << colourText(pixels.at(x, y))
                                         << ", expected " << colourText(expected);
}

// Transitions run by an effect layer and drawn over a white screen on the software renderer.
class EffectSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = std::make_unique<vesk::testing::SdlDrawTarget>(vesk::testing::softwareTier(), WIDTH, HEIGHT);
        if (!target->device()) {
            // The skip returns from SetUp() with device still null. GoogleTest calls TearDown()
            // all the same, which is why that method tests the pointer first.
            GTEST_SKIP() << target->failure;
        }
        device = target->device();
        graphics = std::make_unique<zolt::dxt::DirectGraphics>(device);
        layer.init(*device);
        layer.setSize(WIDTH, HEIGHT);
        device->clear(platform::gfx::D3DCLEAR_TARGET, WHITE, 1.0f, 0);
        ASSERT_EQ(device->beginScene(), platform::gfx::D3D_OK);
    }
    void TearDown() override {
        if (device) {
            graphics->endFrame();
            device->endScene();
        }
    }

    // Sets the transition in black and runs the layer for the given number of updates.
    void run(std::unique_ptr<ShiftEffect> effect, int updates, bool advance = false) {
        // The colour has to be set before the move, because effect may be empty afterwards.
        effect->setColor(Color::opaqueBlack());
        layer.setEffect(std::move(effect));
        for (int update = 0; update < updates; ++update) {
            layer.update(advance);
        }
    }
    PixelBuffer drawnLayer() {
        if (ShiftEffect* current = layer.getEffect()) {
            current->draw(*graphics);
        }
        graphics->flushSprites();
        return target->readBack();
    }

    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    std::unique_ptr<vesk::testing::SdlDrawTarget> target;
    platform::gfx::Device* device = nullptr;
    std::unique_ptr<zolt::dxt::DirectGraphics> graphics;
    // Declared after target and graphics, so the layer and the effect it holds are destroyed
    // before them.
    EffectLayer layer;
};

TEST_F(EffectSdlTest, AFadeHalfWayDarkensTheWholeScreenByItsProgress) {
    // Five counted steps of 25 give an alpha of 125, and black at that strength over white leaves
    // 255 - 125 = 130, or 0x82.
    run(std::make_unique<FadeEffect>(25, false), 1 + 5);
    const PixelBuffer pixels = drawnLayer();
    EXPECT_PIXEL(pixels, 0, 0, 0xFF828282u, 4);
    EXPECT_PIXEL(pixels, WIDTH - 1, HEIGHT - 1, 0xFF828282u, 4);
}

TEST_F(EffectSdlTest, AFinishedWipeCoversEveryPixel) {
    // The first update does not move the wipe; the second, with advance set, takes it to its end.
    run(std::make_unique<AlphaShiftEffect>(false, false, 25, false), 2, true);
    const PixelBuffer pixels = drawnLayer();
    // This visits the rows 0 and 31 only. The columns go 0, 9 and so on to 63, so all four corners
    // are among the samples.
    for (int y = 0; y < HEIGHT; y += HEIGHT - 1) {
        for (int x = 0; x < WIDTH; x += 9) {
            EXPECT_PIXEL(pixels, x, y, BLACK);
        }
    }
}

TEST_F(EffectSdlTest, ACoverIsInvisibleInTheFrameItIsSet) {
    // At progress 0 only the ramp's first strip lies on the screen, and its alpha is 0.
    run(std::make_unique<AlphaShiftEffect>(false, false, 70, false), 0);
    const PixelBuffer pixels = drawnLayer();
    EXPECT_PIXEL(pixels, 10, 10, WHITE);
}

TEST_F(EffectSdlTest, AClosingCurtainHalfWayLeavesTheMiddleOpen) {
    // 64 pixels: soft edges of 12 strips, halves of 32; progress 25.
    run(std::make_unique<CurtainEffect>(false, false, 25), 2);
    // The left half is solid up to column 25 - 12 = 13 and its soft edge ends at column 25; the
    // right half mirrors it, which leaves column 32 white.
    const PixelBuffer pixels = drawnLayer();
    EXPECT_PIXEL(pixels, 5, 16, BLACK);
    EXPECT_PIXEL(pixels, 32, 16, WHITE);
    EXPECT_PIXEL(pixels, 60, 16, BLACK);
}

TEST_F(EffectSdlTest, ClosingBlindsCoverTheLeadingPartOfEveryBand) {
    // At progress 4 the columns 0 to 3 of each band of 8 are covered, so column 1 is black and
    // column 6 still white.
    run(std::make_unique<BlindEffect>(false, false, false, 8, 1), 1 + 4);
    const PixelBuffer pixels = drawnLayer();
    for (int band = 0; band < WIDTH / 8; ++band) {
        EXPECT_PIXEL(pixels, band * 8 + 1, 3, BLACK);
        EXPECT_PIXEL(pixels, band * 8 + 6, 3, WHITE);
    }
}

TEST_F(EffectSdlTest, APictureEffectDrawsThePictureWithItsAlphaAndOffset) {
    zolt::dxt::material::Texture picture;
    picture.createSolid(*device, 8, 8, BLACK);
    DirectAlphaBlend blend(true, 128);
    blend.setTexture(&picture);
    // One step of 128 makes the picture half opaque, which leaves 255 - 128 = 127, or 0x7F, of the
    // white.
    blend.update(false);
    blend.draw(*graphics, 4, 4);
    ShakeDirectEffect shake(5, 1);
    zolt::dxt::material::Texture second;
    second.createSolid(*device, 8, 8, BLACK);
    shake.setTexture(&second);
    // Without an update the shake already pushes the picture down by its amplitude: the 8 rows
    // start at 10 + 5 = 15, so row 16 is covered and row 12 is not.
    shake.draw(*graphics, 40, 10);
    graphics->flushSprites();
    const PixelBuffer pixels = target->readBack();
    EXPECT_PIXEL(pixels, 7, 7, 0xFF7F7F7Fu, 4);
    EXPECT_PIXEL(pixels, 2, 2, WHITE);
    EXPECT_PIXEL(pixels, 43, 16, BLACK);
    EXPECT_PIXEL(pixels, 43, 12, WHITE);
}

} // namespace
} // namespace kova::adv::effect
