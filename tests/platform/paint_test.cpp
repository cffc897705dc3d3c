/*
 * Paints on an 8 × 8 surface through the Cairo paint service and reads single pixels back to check
 * clipping, argument ranges and alpha. The fixture makes the surface first, then a canvas on it
 * and a red brush; the tests fill rectangles and compare colours as 0xAARRGGBB.
 */
#include "platform/paint/cairo/cairo_paint_service.h"

#include <gtest/gtest.h>

namespace platform::paint {
namespace {

constexpr std::uint32_t red = 0xFFFF0000u;

class CairoPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = service.createSurface(8, 8);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(service.createCanvas(*surface, canvas), Ok);
        ASSERT_EQ(service.createSolidBrush(red, brush), Ok);
    }
    std::unique_ptr<Region> region(int left, int top, int right, int bottom) {
        return service.createRectRegion({left, top, right, bottom});
    }

    // Comes first so that it is destroyed last, after the brush, canvas and surface it created.
    cairo::CairoPaintService service;
    std::unique_ptr<Surface> surface;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Brush> brush;
};

TEST_F(CairoPaintTest, AReplacedClipForgetsTheOneBeforeAndAnIntersectedOneKeepsIt) {
    // The region is a temporary that dies with this statement, so the canvas cannot rely on it
    // later.
    ASSERT_EQ(canvas->setClip(*region(0, 0, 2, 2), CombineModeReplace), Ok);
    ASSERT_EQ(canvas->setClip(*region(4, 4, 6, 6), CombineModeReplace), Ok);
    canvas->fillRectangle(*brush, 0, 0, 8, 8);
    EXPECT_EQ(surface->pixel(0, 0), 0u);
    EXPECT_EQ(surface->pixel(4, 4), red);
    EXPECT_EQ(surface->pixel(6, 6), 0u);
    ASSERT_EQ(canvas->setClip(*region(6, 6, 1, 1), CombineModeReplace), Ok) << "corners in either order";
    // 1 to 6 cut with 5 to 8 leaves 5 to 6; right and bottom are exclusive, so that is the single
    // pixel (5, 5).
    ASSERT_EQ(canvas->setClip(*region(5, 5, 8, 8), CombineModeIntersect), Ok);
    canvas->fillRectangle(*brush, 0, 0, 8, 8);
    EXPECT_EQ(surface->pixel(5, 5), red);
    EXPECT_EQ(surface->pixel(2, 2), 0u) << "outside the intersection";
    EXPECT_EQ(surface->pixel(6, 6), 0u) << "outside the intersection";
}

TEST_F(CairoPaintTest, ValuesOutsideTheirRangesAreRefused) {
    EXPECT_EQ(canvas->setSmoothingMode(6), InvalidParameter);
    EXPECT_EQ(canvas->setSmoothingMode(-1), InvalidParameter);
    EXPECT_EQ(canvas->setSmoothingMode(SmoothingModeAntiAlias), Ok);
    EXPECT_EQ(canvas->setTextRenderingHint(6), InvalidParameter);
    EXPECT_EQ(canvas->setTextRenderingHint(TextRenderingHintSystemDefault), Ok);
    // In GDI+ 5 is a real combine mode, hence NotImplemented and not InvalidParameter.
    EXPECT_EQ(canvas->setClip(*region(0, 0, 1, 1), 5), NotImplemented);
    EXPECT_EQ(canvas->fillRectangle(*brush, 0, 0, -1, 2), InvalidParameter);
    std::unique_ptr<Pen> pen;
    EXPECT_EQ(service.createPen(red, -1.0f, pen), InvalidParameter);
    EXPECT_EQ(service.createSurface(0, 4), nullptr);
    // Column 8 is one past the last; reading it gives 0.
    EXPECT_EQ(surface->pixel(8, 0), 0u);
}

TEST_F(CairoPaintTest, PixelsReadBackWithoutPremultipliedAlpha) {
    std::unique_ptr<Brush> halfGreen;
    ASSERT_EQ(service.createSolidBrush(0x8000FF00u, halfGreen), Ok);
    canvas->fillRectangle(*halfGreen, 0, 0, 1, 1);
    // Cairo stores green multiplied by alpha, 0x80 here, so reading has to divide it back to 0xFF.
    EXPECT_EQ(surface->pixel(0, 0), 0x8000FF00u);
}

} // namespace
} // namespace platform::paint
