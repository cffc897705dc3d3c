/*
 * Checks textured menu components: how alpha is kept, which of its two textures a SelectComponent
 * shows, how images are loaded or split into a normal and a selected look, and what reaches the
 * screen. The first tests need no device, because a Texture without an image is enough for alpha
 * and selection. The others write small band pictures and load them through a component or the
 * factory, or render text. Where drawing matters, they draw one frame on a software device and
 * compare single pixels.
 */
#include "graphics/gui/component_factory.h"
#include "graphics/gui/select_component.h"

#include "foundation/exceptions.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/gui/select_menu.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/text/test/recording_text_service.h"
#include "tests/graphics/sdl_draw_target.h"
#include "tests/graphics/test_pictures.h"

#include <gtest/gtest.h>

namespace zolt::dxt::cmp {
namespace {

using platform::gfx::Rect;

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;

TEST(TextureComponentTest, AlphaIsClampedAndMinusOneWithoutATexture) {
    TextureComponent component;
    EXPECT_EQ(component.getAlpha(), -1);
    component.setAlpha(100);
    // Without a texture, setting the alpha raises nothing and has no effect that getAlpha would
    // show.
    EXPECT_EQ(component.getAlpha(), -1);

    material::Texture texture;
    component.setTexture(&texture);
    for (const auto& [given, kept] : {std::pair{300, 255}, {-5, 0}, {128, 128}}) {
        component.setAlpha(given);
        EXPECT_EQ(component.getAlpha(), kept) << given;
    }
}

TEST(SelectComponentTest, AlphaReadsTheSelectedTextureAndSetsBoth) {
    SelectComponent component;
    material::Texture normal;
    component.setTexture(&normal);
    // The value is read from the selected texture, which is still missing, so the result is -1
    // although a normal texture is set. Setting the alpha reaches the normal one all the same.
    EXPECT_EQ(component.getAlpha(), -1);
    component.setAlpha(300);
    EXPECT_EQ(normal.getAlpha(), 255);

    material::Texture selected;
    component.setSelectedTexture(&selected);
    component.setAlpha(-5);
    EXPECT_EQ(component.getAlpha(), 0);
    EXPECT_EQ(normal.getAlpha(), 0);
}

TEST(SelectComponentTest, ShowsTheSelectedTextureWhileSelected) {
    SelectComponent component;
    material::Texture normal;
    material::Texture selected;
    component.setTexture(&normal);
    component.setSelectedTexture(&selected);
    EXPECT_EQ(component.getShownTexture(), &normal);
    component.setSelected(true);
    EXPECT_EQ(component.getShownTexture(), &selected);
}

// Components that load band images onto the software device.
class ImageComponentTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so device() is not dereferenced when the
    // target could not be set up.
    void SetUp() override {
        if (!target.failure.empty()) {
            GTEST_SKIP() << target.failure;
        }
    }
    // ASSERT_TRUE needs a function that returns void. A failed write marks the test as failed but
    // leaves only this helper.
    void writeImage(const char* name, int width, int height, std::vector<std::uint32_t> colours) {
        ASSERT_TRUE(test::writeBandPng(name, width, height, colours));
    }
    platform::gfx::Device& device() { return *target.device(); }
    // Runs the draws in one frame on a black back buffer and reads it back.
    template <class Draws> platform::gfx::PixelBuffer frameOf(Draws draws) {
        device().clear(platform::gfx::D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device().beginScene();
        DirectGraphics graphics(&device());
        // Sprites queued by draw must be flushed by the callback itself, before the scene ends and
        // the buffer is read.
        draws(graphics);
        device().endScene();
        return target.readBack();
    }

    platform::files::test::TemporaryDirectory directory;
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 64, 64};
};

TEST_F(ImageComponentTest, ASplitImageShowsItsUpperHalfNormallyAndItsLowerHalfSelected) {
    writeImage("item.png", 100, 60, {red, blue});
    SelectComponent component;
    component.loadSplitImage(device(), u"item.png");
    EXPECT_EQ(component.width, 100);
    EXPECT_EQ(component.height, 30);
    ASSERT_NE(component.getTexture(), nullptr);
    ASSERT_NE(component.getSelectedTexture(), nullptr);
    const Rect upper{0, 0, 100, 30};
    // The rectangles hold edges, not sizes: the lower half runs from y 30 to y 60.
    const Rect lower{0, 30, 100, 60};
    EXPECT_EQ(component.getTexture()->getSourceRect(), upper);
    EXPECT_EQ(component.getSelectedTexture()->getSourceRect(), lower);
    EXPECT_EQ(component.getSelectedTexture()->getFrame(), 1);
}

TEST_F(ImageComponentTest, AnOddHeightLeavesItsLastLineOutOfBothLooks) {
    writeImage("odd.png", 100, 61, {red});
    SelectComponent component;
    component.loadSplitImage(device(), u"odd.png");
    // 61 / 2 rounds down to 30, so the halves cover rows 0 to 59 and row 60 belongs to neither.
    EXPECT_EQ(component.height, 30);
    const Rect lower{0, 30, 100, 60};
    EXPECT_EQ(component.getSelectedTexture()->getSourceRect(), lower);
}

TEST_F(ImageComponentTest, AnImageTooLowToSplitIsRefused) {
    writeImage("line.png", 100, 1, {red});
    SelectComponent component;
    // A height of 1 halves to 0, which would leave each look without a single row.
    EXPECT_THROW(component.loadSplitImage(device(), u"line.png"), excp::IllegalArgumentException);
}

TEST_F(ImageComponentTest, LoadingTakesTheImageSizeAndAMissingFileLeavesAnEmptyTexture) {
    writeImage("normal.png", 40, 20, {red});
    writeImage("selected.png", 48, 24, {blue});
    ComponentFactory factory(device());
    const auto item = factory.createSelect(u"normal.png", u"selected.png");
    EXPECT_EQ(item->getTexture()->getImageWidth(), 40);
    EXPECT_EQ(item->getSelectedTexture()->getImageWidth(), 48);
    // The item has the size of the selected image, not the 40 by 20 of the normal one.
    EXPECT_EQ(item->width, 48);
    EXPECT_EQ(item->height, 24);

    // A failed load does not keep the earlier picture: the texture object remains, but its image
    // is gone, so a caller that catches the exception holds an item with nothing to show.
    EXPECT_THROW(item->loadImage(device(), u"missing.png"), excp::FileNotFoundException);
    ASSERT_NE(item->getTexture(), nullptr);
    EXPECT_EQ(item->getTexture()->getTexture(), nullptr);
}

TEST_F(ImageComponentTest, TheFactoryBuildsSplitItems) {
    writeImage("split.png", 20, 40, {red, blue});
    ComponentFactory factory(device());
    const auto item = factory.createSplitSelect(u"split.png");
    EXPECT_EQ(item->width, 20);
    EXPECT_EQ(item->height, 20);
}

TEST_F(ImageComponentTest, AMenuDrawsEachItemInItsLookAtItsPlace) {
    writeImage("split.png", 8, 16, {red, blue});
    SelectMenu menu(false, 1);
    ComponentFactory factory(device());
    for (const int x : {0, 16}) {
        auto item = factory.createSplitSelect(u"split.png");
        item->x = x;
        item->y = 4;
        // The menu takes the item over, so its position is set before the move.
        menu.add(std::move(item));
    }
    // After this call the item at x 16 shows its blue, selected half, while the one at x 0 stays
    // red.
    menu.select();
    const auto pixels = frameOf([&](DirectGraphics& graphics) {
        menu.draw(&graphics);
        graphics.flushSprites();
    });
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(4, 8), red))
        << vesk::testing::colourText(pixels.at(4, 8));
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(20, 8), blue))
        << vesk::testing::colourText(pixels.at(20, 8));
    // Each look is 8 high and covers rows 4 to 11. Row 13 would be blue if the whole picture of 16
    // rows were drawn instead of its upper half.
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(4, 2), 0xFF000000));
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(4, 13), 0xFF000000));
}

TEST_F(ImageComponentTest, DrawNowDrawsInsideThePassAndNothingWithoutATexture) {
    writeImage("normal.png", 8, 8, {red});
    TextureComponent component;
    TextureComponent empty;
    component.loadImage(device(), u"normal.png");
    component.x = 30;
    const auto pixels = frameOf([&](DirectGraphics& graphics) {
        // drawNow is called between the start and end of a sprite pass, whereas draw below is
        // called outside one.
        graphics.startSprite();
        component.drawNow(&graphics);
        empty.drawNow(&graphics);
        graphics.endSprite();
        empty.draw(&graphics);
        EXPECT_EQ(graphics.queuedSprites(), 0u);
    });
    // The picture covers columns 30 to 37, so column 3 staying black shows that x moved it.
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(33, 3), red));
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(3, 3), 0xFF000000));
}

TEST_F(ImageComponentTest, TextIsRenderedInTheFontAndBackgroundColourAndSizesTheComponent) {
    platform::text::test::RecordingTextService text;
    platform::ScopedBackend<platform::text::TextService> installed{text};
    TextureComponent component;
    // The font and background have to be set before setText, which renders with the values it
    // finds.
    component.font.setSize(16);
    component.background = Color(10, 20, 30, 255);
    // The recording fonts draw each half-width character as a box 8 wide, as high as the ascent (12).
    component.setText(device(), u"ab");
    EXPECT_EQ(component.width, 16);
    EXPECT_EQ(component.height, 16);
    const auto pixels = frameOf([&](DirectGraphics& graphics) {
        component.draw(&graphics);
        graphics.flushSprites();
    });
    // 10, 20 and 30 are 0A, 14 and 1E in hexadecimal. Column 12 lies in the second character's
    // box, columns 8 to 15, and row 10 is above the baseline.
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(12, 10), 0xFF0A141E))
        << vesk::testing::colourText(pixels.at(12, 10));

    // With alpha 0 no text image is made and the earlier one is dropped too: the width falls back
    // to 0 and an empty texture object remains.
    component.background = Color(10, 20, 30, 0);
    component.setText(device(), u"ab");
    EXPECT_EQ(component.width, 0);
    EXPECT_EQ(component.getTexture()->getTexture(), nullptr);
}

} // namespace
} // namespace zolt::dxt::cmp
