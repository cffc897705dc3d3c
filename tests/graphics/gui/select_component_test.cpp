#include "graphics/gui/component_factory.h"
#include "graphics/gui/select_component.h"

#include "foundation/exceptions.h"
#include "platform/files/test/temporary_directory.h"
#include "tests/graphics/test_device.h"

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

// Components that load images onto a software device; the "files" are band images.
class ImageComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = device.open(64, 64); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
    void writeImage(const char* name, int width, int height, std::vector<std::uint32_t> bands) {
        directory.writeFile(name, test::bandImage(width, height, bands));
    }

    platform::files::test::TemporaryDirectory directory;
    test::BandDecoder decoder;
    platform::ScopedBackend<platform::gfx::ImageDecoder> decoderBackend{decoder};
    test::SoftwareDevice device;
};

TEST_F(ImageComponentTest, ASplitImageShowsItsUpperHalfNormallyAndItsLowerHalfSelected) {
    writeImage("item.png", 100, 60, {red, blue});
    SelectComponent component;
    component.loadSplitImage(device.get(), u"item.png");
    EXPECT_EQ(component.width, 100);
    EXPECT_EQ(component.height, 30);
    ASSERT_NE(component.getTexture(), nullptr);
    ASSERT_NE(component.getSelectedTexture(), nullptr);
    const Rect upper{0, 0, 100, 30};
    const Rect lower{0, 30, 100, 60};
    EXPECT_EQ(component.getTexture()->getSourceRect(), upper);
    EXPECT_EQ(component.getSelectedTexture()->getSourceRect(), lower);
    EXPECT_EQ(component.getSelectedTexture()->getFrame(), 1);
}

TEST_F(ImageComponentTest, AnOddHeightLeavesItsLastLineOutOfBothLooks) {
    writeImage("odd.png", 100, 61, {red});
    SelectComponent component;
    component.loadSplitImage(device.get(), u"odd.png");
    EXPECT_EQ(component.height, 30);
    const Rect lower{0, 30, 100, 60};
    EXPECT_EQ(component.getSelectedTexture()->getSourceRect(), lower);
}

TEST_F(ImageComponentTest, AnImageTooLowToSplitIsRefused) {
    writeImage("line.png", 100, 1, {red});
    SelectComponent component;
    EXPECT_THROW(component.loadSplitImage(device.get(), u"line.png"), excp::IllegalArgumentException);
}

TEST_F(ImageComponentTest, LoadingTakesTheImageSizeAndAMissingFileLeavesAnEmptyTexture) {
    writeImage("normal.png", 40, 20, {red});
    writeImage("selected.png", 48, 24, {blue});
    ComponentFactory factory(device.get());
    const auto item = factory.createSelect(u"normal.png", u"selected.png");
    EXPECT_EQ(item->getTexture()->getImageWidth(), 40);
    EXPECT_EQ(item->getSelectedTexture()->getImageWidth(), 48);
    EXPECT_EQ(item->width, 48);
    EXPECT_EQ(item->height, 24);

    EXPECT_THROW(item->loadImage(device.get(), u"missing.png"), excp::FileNotFoundException);
    ASSERT_NE(item->getTexture(), nullptr);
    EXPECT_EQ(item->getTexture()->getTexture(), nullptr);
}

TEST_F(ImageComponentTest, TheFactoryBuildsSplitItems) {
    writeImage("split.png", 20, 40, {red, blue});
    ComponentFactory factory(device.get());
    const auto item = factory.createSplitSelect(u"split.png");
    EXPECT_EQ(item->width, 20);
    EXPECT_EQ(item->height, 20);
}

} // namespace
} // namespace zolt::dxt::cmp
