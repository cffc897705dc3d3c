/*
 * Checks component painting in two ways. The first two tests draw on a surface from the installed
 * paint service and read the pixels back, which shows where colour really lands. The fixture tests
 * put a recording service in its place and compare the calls, their order and their arguments, and
 * they script failures. In both, a container walks its children, and for each one sets clip,
 * origin and colours before handing the shared Graphics to the child's paint. The Graphics also
 * carries the last failure status across calls.
 */
#include "graphics/window/graphics.h"
#include "graphics/window/z_container.h"

#include "platform/paint/test/recording_paint_service.h"

#include <gtest/gtest.h>

#include <functional>

namespace zolt::awt {
namespace {

using platform::paint::PaintService;
using platform::paint::RegionRect;
using platform::paint::test::PaintCall;
using platform::paint::test::PaintRecord;
using platform::paint::test::RecordingPaintService;

// Colours are packed as alpha, red, green, blue from the high byte down, so these two differ in
// alpha too: an untouched pixel is fully transparent, not black.
constexpr std::uint32_t transparent = 0x00000000u;
constexpr std::uint32_t white = 0xFFFFFFFFu;

// A component whose paint runs the given draws and counts its calls.
class PaintedChild final : public ZComponent {
public:
    PaintedChild(int x, int y, int width, int height, std::function<void(Graphics&)> draws)
        : draws_(std::move(draws)) {
        this->x = x;
        this->y = y;
        this->width = width;
        this->height = height;
    }
    // The count goes up before the draws run, so it records that the container reached this child
    // even when each draw fails.
    void paint(Graphics* g) override {
        ++painted;
        draws_(*g);
    }

    int painted = 0;

private:
    std::function<void(Graphics&)> draws_;
};

// Adds nothing to the base class, so the tests run ZContainer's own paint.
class Container final : public ZContainer {};

// Paints through the real (cairo) backend and reads the pixels back.
TEST(ZContainerPaintTest, EachChildPaintsFromItsCornerAndOnlyInsideItsRectangle) {
    auto surface = platform::paint::paintService().createSurface(40, 20);
    ASSERT_NE(surface, nullptr);
    Graphics g(*surface);
    // Both children fill far beyond their own rectangles, from their own origins.
    PaintedChild left(0, 0, 20, 20, [](Graphics& paint) { paint.fillRect(-5, -5, 60, 60); });
    // Red must not show up in any probe: fills use the brush, and the background colour is the
    // last one set before the child paints.
    left.foreground = dxt::Color(255, 0, 0, 255);
    left.background = dxt::Color(0, 0, 255, 255);
    PaintedChild right(24, 6, 10, 8, [](Graphics& paint) {
        paint.fillRect(0, 0, 100, 100);
        paint.setColor(255, 255, 0, 255);
        paint.fillRect(0, 0, 1, 1);
    });
    right.background = dxt::Color(0, 255, 0, 255);
    Container container;
    container.add(&left);
    // A null entry between two children must neither crash the paint nor keep the second child
    // from its turn.
    container.add(nullptr);
    container.add(&right);
    container.paint(&g);

    EXPECT_EQ(left.painted, 1);
    EXPECT_EQ(right.painted, 1);
    struct Probe {
        int x;
        int y;
        std::uint32_t argb;
        const char* where;
    };
    // The left child covers x and y 0 to 19. The right one covers x 24 to 33 (24 + 10 - 1) and y 6
    // to 13 (6 + 8 - 1). The probes sit on both sides of these edges, so a clip that is off by one
    // pixel fails.
    for (const Probe probe :
         {Probe{0, 0, 0xFF0000FFu, "the first child's corner, in its background"},
          Probe{19, 19, 0xFF0000FFu, "the first child's far corner"},
          Probe{20, 0, transparent, "just right of the first child"},
          Probe{24, 6, 0xFFFFFF00u, "the second child's origin, painted after a colour change"},
          Probe{25, 6, 0xFF00FF00u, "inside the second child, in its background"},
          Probe{33, 13, 0xFF00FF00u, "the second child's far corner"},
          Probe{34, 10, transparent, "just right of the second child"},
          Probe{28, 14, transparent, "just below the second child"},
          Probe{28, 5, transparent, "just above the second child"},
          Probe{39, 19, transparent, "where the second child's fill would reach unclipped"}}) {
        EXPECT_EQ(surface->pixel(probe.x, probe.y), probe.argb) << probe.where;
    }
    // The status keeps failures, so one check at the end covers the whole paint.
    EXPECT_EQ(g.getLastStatus(), platform::paint::Ok);
}

TEST(ZContainerPaintTest, AnOutlineCoversItsEdgesInThePensColour) {
    auto surface = platform::paint::paintService().createSurface(10, 10);
    ASSERT_NE(surface, nullptr);
    Graphics g(*surface);
    g.setOrigin(2, 2);
    g.setColor(255, 0, 0, 255);
    // An outline of size 4 spans five pixels each way, because the far edge lies at origin + size:
    // 2 + 4 = 6 is coloured and 7 is not.
    g.drawRect(0, 0, 4, 4);
    EXPECT_EQ(surface->pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(surface->pixel(6, 6), 0xFFFF0000u);
    EXPECT_EQ(surface->pixel(6, 4), 0xFFFF0000u);
    EXPECT_EQ(surface->pixel(4, 4), transparent) << "the inside stays as it was";
    EXPECT_EQ(surface->pixel(7, 7), transparent);
}

class GraphicsRecordingTest : public ::testing::Test {
protected:
    // Declaration order matters: the recorder must exist before it is installed, and members go in
    // reverse order, so the surface is released before the backend is uninstalled and the recorder
    // destroyed.
    RecordingPaintService paint;
    platform::ScopedBackend<PaintService> installed{paint};
    std::unique_ptr<platform::paint::Surface> surface = paint.createSurface(64, 64);
};

TEST_F(GraphicsRecordingTest, SetColorPacksTheComponentsAndMakesPenAndBrushInThem) {
    Graphics g(*surface);
    EXPECT_EQ(g.getColor(), white);
    g.setColor(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(g.getColor(), 0x78123456u);
    const auto pens = paint.recordsOf(PaintCall::createPen);
    const auto brushes = paint.recordsOf(PaintCall::createSolidBrush);
    // One pen and one brush come from constructing the Graphics in white, the second pair from
    // setColor.
    ASSERT_EQ(pens.size(), 2u);
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(pens[0].argb, white);
    EXPECT_EQ(pens[1].argb, 0x78123456u);
    EXPECT_EQ(pens[1].width, 1.0f);
    EXPECT_EQ(brushes[1].argb, 0x78123456u);
    EXPECT_EQ(paint.liveObjects(), 2) << "the old pen and brush are deleted";
    g.resetPenAndBrushToWhite();
    EXPECT_EQ(g.getColor(), white);
    EXPECT_EQ(paint.recordsOf(PaintCall::createPen).back().argb, white);
}

TEST_F(GraphicsRecordingTest, AChildIsClippedPlacedAndColouredBeforeItPaintsAndTheQualityIsResetAfter) {
    Graphics g(*surface);
    // This colour and origin are left over on purpose. If the container did not replace them, the
    // child would start from the wrong colour or from an origin moved by 7.
    g.setColor(1, 2, 3, 4);
    g.setOrigin(7, 7);
    PaintedChild child(5, 6, 30, 20, [](Graphics& painting) { painting.fillRect(1, 2, 3, 4); });
    child.foreground = dxt::Color(10, 20, 30, 40);
    child.background = dxt::Color(50, 60, 70, 80);
    Container container;
    container.add(&child);
    // Setup has already recorded calls of its own, so only what follows this index belongs to the
    // container's paint.
    const std::size_t before = paint.records().size();
    container.paint(&g);

    const auto all = paint.records();
    std::vector<PaintRecord> painting(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // Each colour change makes a pen and a brush. The three pairs are the container's white, the
    // child's foreground and its background, with the clip set between the first and second.
    const std::vector<PaintCall> expected{
        PaintCall::createPen,        PaintCall::createSolidBrush,    PaintCall::createRectRegion,
        PaintCall::setClip,          PaintCall::createPen,           PaintCall::createSolidBrush,
        PaintCall::createPen,        PaintCall::createSolidBrush,    PaintCall::fillRectangle,
        PaintCall::setSmoothingMode, PaintCall::setTextRenderingHint};
    ASSERT_EQ(painting.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(painting[i].call, expected[i]) << "call " << i;
    }
    EXPECT_EQ(painting[0].argb, white) << "the container starts in opaque white";
    // Right and bottom are position plus size: 5 + 30 = 35 and 6 + 20 = 26.
    const RegionRect childRect{5, 6, 35, 26};
    EXPECT_EQ(painting[2].rect, childRect) << "the region is the child's own rectangle";
    EXPECT_EQ(painting[3].rect, childRect);
    EXPECT_EQ(painting[3].mode, platform::paint::CombineModeReplace);
    // Alpha 40 is 0x28 and goes on top, followed by 10, 20 and 30 as 0x0A, 0x14 and 0x1E.
    EXPECT_EQ(painting[4].argb, 0x280A141Eu) << "the foreground first";
    EXPECT_EQ(painting[6].argb, 0x50323C46u) << "then the background";
    // The child's corner (5, 6) plus the fill's (1, 2) gives (6, 8), and adding the size 3 by 4
    // gives (9, 12). The earlier origin of 7 plays no part.
    const RegionRect filled{6, 8, 9, 12};
    EXPECT_EQ(painting[8].rect, filled) << "drawn from the child's corner";
    EXPECT_EQ(painting[8].argb, 0x50323C46u) << "with the brush in the background colour";
    EXPECT_EQ(painting[9].mode, platform::paint::SmoothingModeDefault);
    EXPECT_EQ(painting[10].mode, platform::paint::TextRenderingHintSystemDefault);
    EXPECT_EQ(child.painted, 1);
    EXPECT_EQ(paint.liveObjects(), 2) << "the clip's region is deleted once the clip is set";
    EXPECT_EQ(g.getLastStatus(), platform::paint::Ok);
}

TEST_F(GraphicsRecordingTest, AFailedPaintingCallIsKeptAsTheLastStatusAndPaintingGoesOn) {
    struct Case {
        PaintCall call;
        platform::paint::Status status;
        platform::paint::Status kept;
    };
    // A failed region is expected back as InvalidParameter, while the other calls' own status
    // comes through unchanged.
    for (const Case c :
         {Case{PaintCall::createRectRegion, 1, platform::paint::InvalidParameter},
          Case{PaintCall::setClip, platform::paint::GenericError, platform::paint::GenericError},
          Case{PaintCall::createPen, platform::paint::OutOfMemory, platform::paint::OutOfMemory},
          Case{PaintCall::createSolidBrush, 3, 3}, Case{PaintCall::fillRectangle, 7, 7},
          Case{PaintCall::setTextRenderingHint, 2, 2}}) {
        // A new Graphics for each case starts without an earlier case's status. It is built before
        // the failure is scripted, so its own first pen and brush still succeed.
        Graphics g(*surface);
        PaintedChild child(0, 0, 8, 8, [](Graphics& painting) { painting.fillRect(0, 0, 8, 8); });
        Container container;
        container.add(&child);
        paint.script().failAlways(c.call, c.status);
        container.paint(&g);
        paint.script().clearFailures();
        // Calls after the failing one may succeed, yet they must not wipe the kept status.
        EXPECT_EQ(g.getLastStatus(), c.kept) << "failing call " << static_cast<int>(c.call);
        EXPECT_EQ(child.painted, 1) << "failing call " << static_cast<int>(c.call);
    }
}

TEST_F(GraphicsRecordingTest, WithoutACanvasNothingIsPaintedAndTheFailureIsKept) {
    // Scripted before the Graphics is built, because the canvas is requested then and not during
    // the container's paint.
    paint.script().failNext(PaintCall::createCanvas, platform::paint::OutOfMemory);
    Graphics g(*surface);
    PaintedChild child(0, 0, 8, 8, [](Graphics& painting) { painting.drawRect(0, 0, 8, 8); });
    Container container;
    container.add(&child);
    container.paint(&g);
    EXPECT_EQ(g.getLastStatus(), platform::paint::OutOfMemory);
    // The child's paint still runs without a canvas; its draws just never reach the paint service.
    EXPECT_EQ(child.painted, 1);
    EXPECT_TRUE(paint.recordsOf(PaintCall::setClip).empty());
    EXPECT_TRUE(paint.recordsOf(PaintCall::drawRectangle).empty());
}

} // namespace
} // namespace zolt::awt
