/*
 * Checks which fonts a DirectGraphics creates, copies and gives up. It deals with two: its own
 * Font, and the device's font made from it or from the one passed to setFont. The recording text
 * service logs each creation request and counts the fonts still alive, which shows leaks as well
 * as wrong requests.
 */
#include "graphics/draw/direct_graphics.h"

#include "platform/gfx/test/recording_device.h"
#include "platform/text/test/recording_text_service.h"
#include "platform/window/test/recording_message_boxes.h"

#include <gtest/gtest.h>

namespace zolt::dxt {
namespace {

using platform::text::test::RecordingTextService;
using platform::text::test::TextOperation;

// Members are built in this order and destroyed in reverse, so both services are installed before
// the device exists and outlast it. A graphics object local to a test goes before them all.
class DirectGraphicsFontTest : public ::testing::Test {
protected:
    RecordingTextService text;
    platform::ScopedBackend<platform::text::TextService> installedText{text};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
};

TEST_F(DirectGraphicsFontTest, ConstructionMakesItsOwnFontAndTheDevicesFontFromIt) {
    const DirectGraphics graphics(&device);
    const auto created = text.callsOf(TextOperation::createFont);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].request.height, 23);
    EXPECT_EQ(created[0].request.face, u"default");
    EXPECT_EQ(created[1].request, created[0].request);
    EXPECT_NE(graphics.getFont().getHandle(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DirectGraphicsFontTest, SetFontMakesTheGivenFontAndTakesItsSizeStyleAndFace) {
    DirectGraphics graphics(&device);
    // Drops the two creations made by the constructor, so the two counted below belong to setFont.
    text.clear();
    Font given(35, u"given");
    given.setStyle(Font::BOLD | Font::ITALIC);
    // Escapement is set to show what setFont leaves out: the request for the device's font carries
    // the 900, but the context's own Font stays at 0.
    given.setEscapement(900);
    graphics.setFont(given);
    ASSERT_NE(given.getHandle(), nullptr) << "the given font keeps the handle it made";
    const auto created = text.callsOf(TextOperation::createFont);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].request, given.toRequest());
    EXPECT_EQ(created[1].request, given.toRequest()) << "the device's font is made from the given font";
    EXPECT_EQ(graphics.getFont().getSize(), 35);
    EXPECT_EQ(graphics.getFont().getStyle(), Font::BOLD | Font::ITALIC);
    EXPECT_EQ(graphics.getFont().getFace(), u"given");
    EXPECT_EQ(graphics.getFont().getEscapement(), 0);
    EXPECT_EQ(graphics.getFont().getHandle(), nullptr) << "the handle is not copied";
    EXPECT_EQ(text.liveFonts(), 2) << "the old device font and the context's own handle are gone";
}

// The old fonts are released even though no new one can be made, so none is left alive. The size
// is still taken over, which means getFont can describe a font that has no handle.
TEST_F(DirectGraphicsFontTest, AFontThatCannotBeMadeLeavesNoDeviceFont) {
    DirectGraphics graphics(&device);
    text.fail(TextOperation::createFont);
    Font given(30, u"given");
    graphics.setFont(given);
    EXPECT_EQ(given.getHandle(), nullptr);
    EXPECT_EQ(graphics.getFont().getSize(), 30);
    EXPECT_EQ(text.liveFonts(), 0);
}

} // namespace
} // namespace zolt::dxt
