/*
 * Draws a sentence with a real font on a software device and looks for its pixels in the frame
 * read back. setSentence stores the text, update turns it into a texture, and draw puts that
 * texture on the screen only while the talk area is in its shown state. The display looks at the
 * talk area's state when it draws, so the two objects stay connected.
 */
#include "adventure/components/sentence_display.h"

#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

namespace kova::adv::cmp {
namespace {

using platform::gfx::D3D_OK;
using vesk::testing::nearColour;

constexpr std::uint32_t blue = 0xFF0000FFu;
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t black = 0xFF000000u;

// A sentence drawn on the software renderer with the installed Japanese font.
class SentenceDisplaySdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!target.device()) {
            GTEST_SKIP() << target.failure;
        }
        // Set by hand, without load or open: the text depends on the state alone and needs no
        // window picture.
        talkArea.state = ADVTalkArea::SHOWN;
        display = std::make_unique<SentenceDisplay>(*target.device(), talkArea);
    }

    platform::gfx::PixelBuffer frameOf(SentenceDisplay& shown) {
        platform::gfx::Device& device = *target.device();
        device.clear(platform::gfx::D3DCLEAR_TARGET, blue, 1.0f, 0);
        EXPECT_EQ(device.beginScene(), D3D_OK);
        zolt::dxt::DirectGraphics graphics(&device);
        shown.draw(graphics);
        graphics.flushSprites();
        graphics.endFrame();
        device.endScene();
        return target.readBack();
    }

    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 320, 100};
    ADVTalkArea talkArea;
    // Declared after talkArea, which it goes on reading, and after target, whose device it draws
    // on, so it is destroyed before both.
    std::unique_ptr<SentenceDisplay> display;
};

TEST_F(SentenceDisplaySdlTest, TheTextIsWhiteOverItsBlackShadowOnePixelDownAndRight) {
    display->setSentence(23, u"null", u"■", false, true);
    display->update(0);
    ASSERT_NE(display->getTextTexture(), nullptr);
    const auto pixels = frameOf(*display);

    int whitePixels = 0;
    int lastX = -1;
    int lastY = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!nearColour(pixels.at(x, y), white, 8)) {
                continue;
            }
            ++whitePixels;
            EXPECT_GE(x, 200) << "the text starts at the display's x";
            EXPECT_GE(y, 25 + 25) << "the first line starts 25 rows into the text";
            // The largest x + y is the white pixel furthest to the lower right, the square's
            // corner. Its diagonal neighbour can't be covered by white, so the shadow must show
            // there: for (220, 70) that would be (221, 71).
            if (x + y > lastX + lastY) {
                lastX = x;
                lastY = y;
            }
        }
    }
    ASSERT_GT(whitePixels, 100) << "a filled square of a 23-pixel font";
    EXPECT_TRUE(nearColour(pixels.at(lastX + 1, lastY + 1), black, 8))
        << vesk::testing::colourText(pixels.at(lastX + 1, lastY + 1));
    EXPECT_TRUE(nearColour(pixels.at(10, 10), blue));
}

TEST_F(SentenceDisplaySdlTest, NothingIsDrawnOnATalkAreaThatIsNotShown) {
    display->setSentence(23, u"null", u"■", false, true);
    display->update(0);
    // Changed only after the text texture is ready, so nothing but the state can keep the text off
    // the screen.
    talkArea.state = ADVTalkArea::FADING_OUT;
    const auto pixels = frameOf(*display);
    // This row crosses the area where the first line begins, at x 200 and below row 50.
    for (int x = 200; x < 230; ++x) {
        EXPECT_TRUE(nearColour(pixels.at(x, 60), blue)) << x;
    }
}

} // namespace
} // namespace kova::adv::cmp
