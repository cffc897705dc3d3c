/*
 * Draws the life gauge, the enemy life bar and the banner with the software renderer and compares
 * single pixels of the result. Each test brings a part to a known state, lets frame run one whole
 * scene over a black background, and probes just inside and just outside the edges the part should
 * have. This covers the real blending and rounding to pixels, which recorded draw calls cannot
 * show.
 */
#include "foundation/password_store.h"
#include "game/action/alpha_parts.h"
#include "game/action/enemy_life_display.h"
#include "game/action/gauge.h"
#include "graphics/draw/direct_graphics.h"
#include "platform/files/test/temporary_directory.h"
#include "tests/graphics/image_files.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

#include <functional>

namespace vesk::action::cmp {
namespace {

using platform::gfx::D3D_OK;
using vesk::testing::colourText;
using vesk::testing::nearColour;

constexpr int width = 200;
constexpr int height = 60;
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t yellow = 0xFFFFFF00u;
constexpr std::uint32_t red = 0xFFFF0000u;

// The display parts drawn on the software renderer and read back.
class DisplayPartsSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a device the test is skipped rather than failed; the skip also keeps the test
        // body from using the null device.
        if (!target.device()) {
            GTEST_SKIP() << target.failure;
        }
    }

    platform::gfx::PixelBuffer frame(const std::function<void(zolt::dxt::DirectGraphics&)>& draw) {
        platform::gfx::Device& device = *target.device();
        device.clear(platform::gfx::D3DCLEAR_TARGET, black, 1.0f, 0);
        EXPECT_EQ(device.beginScene(), D3D_OK);
        zolt::dxt::DirectGraphics graphics(&device);
        graphics.startSprite();
        draw(graphics);
        graphics.endSprite();
        // Queued sprites reach the target only when flushed, so this has to come before the scene
        // ends and the pixels are read back.
        graphics.flushSprites();
        graphics.endFrame();
        device.endScene();
        return target.readBack();
    }
    // The tolerance allows for small rounding differences in the renderer's colours.
    void expectAt(const platform::gfx::PixelBuffer& pixels, int x, int y, std::uint32_t colour,
                  int tolerance = 3) {
        EXPECT_TRUE(nearColour(pixels.at(x, y), colour, tolerance))
            << "(" << x << ", " << y << "): " << colourText(pixels.at(x, y)) << ", expected "
            << colourText(colour);
    }

    platform::files::test::TemporaryDirectory directory;
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), width, height};
};

TEST_F(DisplayPartsSdlTest, TheDrainingLifeGaugeShowsYellowThenRedThenNothing) {
    LifeGauge gauge(100, 100);
    gauge.setBarColour(*target.device(), yellow);
    gauge.setDelayedColour(*target.device(), red);
    gauge.x = 10;
    gauge.y = 10;
    gauge.setValue(80);
    // 30 updates of waiting and 11 of draining. The first drain frame does not move the bar, so
    // ten units are gone and 90 of 100 remain.
    for (int update = 0; update < 30 + 11; ++update) {
        gauge.updateDelayed();
    }
    ASSERT_FLOAT_EQ(gauge.getDelayedLength(), 1.38f * 90.0f);
    const auto pixels = frame([&](auto& g) { gauge.drawNow(&g); });
    expectAt(pixels, 10, 10, yellow);
    // The front bar: 110.4 pixels, 13 high.
    expectAt(pixels, 10 + 109, 22, yellow);
    // The front bar ends at 10 + 110.4 = 120.4 and the delayed one at 134.2, so x = 122 and 133
    // show red, and 136 the background.
    expectAt(pixels, 10 + 112, 16, red);
    // The delayed bar: 124.2 pixels.
    expectAt(pixels, 10 + 123, 16, red);
    expectAt(pixels, 10 + 126, 16, black);
    // The bar covers rows 10 to 22, which makes row 23 the first one below it.
    expectAt(pixels, 40, 23, black);
    expectAt(pixels, 9, 16, black);
}

TEST_F(DisplayPartsSdlTest, TheEnemyLifeBarIsOnePixelOfYellowOverRed) {
    EnemyLifeDisplay display;
    display.load(*target.device());
    const auto pixels = frame([&](auto& g) {
        g.centerOrigin = true;
        // A width of 26 centred on 100 spans columns 87 to 112. A life of 7 out of 35 fills a
        // fifth of it, so yellow ends at 87 + 5.2 = 92.2.
        display.drawBar(g, 100, 30, 26, 7, 35);
    });
    expectAt(pixels, 87, 30, yellow);
    // 5.2 pixels of 26.
    expectAt(pixels, 91, 30, yellow);
    expectAt(pixels, 94, 30, red);
    expectAt(pixels, 112, 30, red);
    expectAt(pixels, 114, 30, black);
    expectAt(pixels, 86, 30, black);
    expectAt(pixels, 100, 31, black);
    expectAt(pixels, 100, 29, black);
}

TEST_F(DisplayPartsSdlTest, AFadingBannerBlendsOverTheScreen) {
    constexpr std::uint32_t key = 0x7A6F6C74;
    // The key registered here is the one the picture is packed with below, and it is set before
    // load reads the file.
    zolt::security::PasswordStore::setPassword("ztx", static_cast<std::int32_t>(key));
    std::filesystem::create_directories(directory.path() / "image");
    directory.writeFile("image/start.ztx",
                        zolt::dxt::test::packImage(zolt::dxt::test::makeSolidPng(40, 20, 0xFFFFFFFFu),
                                                   {1, 1, 40, 20, std::nullopt}, key));
    AlphaParts banner(100, 30, 8, 5, 90);
    banner.load(*target.device(), u"image/start.ztx");
    banner.start();
    // 16 steps of 8 give alpha 128, so white over black comes out as the grey 0x80.
    for (int update = 0; update < 16; ++update) {
        banner.update();
    }
    const auto pixels = frame([&](auto& g) { banner.draw(g); });
    expectAt(pixels, 100, 30, 0xFF808080u, 4);
    // Centred on its position.
    expectAt(pixels, 81, 21, 0xFF808080u, 4);
    // The 40 × 20 picture covers columns 80 to 119 and rows 20 to 39; these two points lie beside
    // it.
    expectAt(pixels, 79, 30, black);
    expectAt(pixels, 121, 30, black);
}

} // namespace
} // namespace vesk::action::cmp
