/*
 * Renders the background through a software device and checks real pixels, where colour and
 * blending show. Each test puts pictures into the background, and frame() then clears, draws,
 * flushes, ends the scene and reads the target back. The clear colour is one that neither test
 * expects, so a spot the background fails to cover shows up as green.
 */
#include "adventure/components/adv_background.h"

#include "adventure/effects/direct_alpha_blend.h"
#include "platform/files/test/temporary_directory.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

namespace kova::adv::cmp {
namespace {

using platform::gfx::D3D_OK;
using vesk::testing::colourText;
using vesk::testing::nearColour;

constexpr int width = 160;
constexpr int height = 120;
constexpr std::uint32_t red = 0xFFFF0000u;
constexpr std::uint32_t blue = 0xFF0000FFu;
constexpr std::uint32_t green = 0xFF00FF00u;

// The background drawn on the software renderer.
class ADVBackgroundSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!target.device()) {
            // Skipping here also keeps the test body from running, so the bodies and frame() can
            // dereference target.device() without checking it.
            GTEST_SKIP() << target.failure;
        }
        background.setScreenSize(width, height);
    }

    platform::gfx::PixelBuffer frame() {
        platform::gfx::Device& device = *target.device();
        device.clear(platform::gfx::D3DCLEAR_TARGET, green, 1.0f, 0);
        EXPECT_EQ(device.beginScene(), D3D_OK);
        zolt::dxt::DirectGraphics graphics(&device);
        background.draw(graphics);
        graphics.flushSprites();
        graphics.endFrame();
        device.endScene();
        return target.readBack();
    }
    void expectEverywhere(const platform::gfx::PixelBuffer& pixels, std::uint32_t colour, int tolerance = 3) {
        // Four corners and the centre stand for the whole screen: a picture that is shifted or too
        // small misses at least one corner.
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {width - 1, 0},
                                   {0, height - 1},
                                   {width - 1, height - 1},
                                   {width / 2, height / 2}}) {
            EXPECT_TRUE(nearColour(pixels.at(x, y), colour, tolerance))
                << "(" << x << ", " << y << "): " << colourText(pixels.at(x, y));
        }
    }

    platform::files::test::TemporaryDirectory directory;
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), width, height};
    // Declared after target and therefore destroyed before it, while the device its textures were
    // made on still exists.
    ADVBackground background;
};

TEST_F(ADVBackgroundSdlTest, AColourCoversTheWholeScreen) {
    background.setColor(*target.device(), red, false);
    expectEverywhere(frame(), red);
}

TEST_F(ADVBackgroundSdlTest, HalfWayThroughACrossFadeTheNewPictureIsHalfOverTheOld) {
    std::vector<std::uint32_t> bluePixels(static_cast<std::size_t>(width) * height, blue);
    ASSERT_TRUE(vesk::testing::writePng("next.png", width, height, bluePixels));
    background.setColor(*target.device(), red, false);
    background.setSwitchImage(*target.device(), u"next.png");
    background.fade(std::make_unique<effect::DirectAlphaBlend>(true, 16));
    // Eight updates of 16 bring the new picture to alpha 128 of 255: blue becomes 128 (0x80) and
    // the red beneath keeps 127 (0x7F).
    for (int update = 0; update < 8; ++update) {
        background.update(false);
    }
    expectEverywhere(frame(), 0xFF7F0080u, 4);
    while (!background.update(false)) {
    }
    expectEverywhere(frame(), blue);
}

} // namespace
} // namespace kova::adv::cmp
