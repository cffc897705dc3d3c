/*
 * Checks fonts and their metrics against a recording text service instead of the system's fonts.
 * The recorder keeps each request, counts the fonts still alive and can be told to fail an
 * operation, which is how the tests see handles being made, replaced and deleted. A second
 * recorder catches the message boxes shown for faces that cannot be made.
 */
#include "graphics/draw/font.h"
#include "graphics/draw/font_metrics.h"

#include "platform/text/test/recording_text_service.h"
#include "platform/window/test/recording_message_boxes.h"

#include <gtest/gtest.h>

#include <optional>

namespace zolt::dxt {
namespace {

using platform::text::test::RecordingTextService;
using platform::text::test::TextOperation;

class FontTest : public ::testing::Test {
protected:
    RecordingTextService text;
    platform::ScopedBackend<platform::text::TextService> installed{text};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxesInstalled{boxes};
};

TEST_F(FontTest, WeightFollowsTheStyleBits) {
    struct Case {
        int style;
        int weight;
    };
    // Bit 2 gives the light weight of 300 and wins over bit 4, so 6 yields 300 and not 700. Bits
    // 8, 16 and 32 leave the weight at 400.
    for (const Case c : {Case{0, 400}, Case{2, 300}, Case{4, 700}, Case{6, 300}, Case{8 | 16 | 32, 400}}) {
        Font font;
        font.setStyle(c.style);
        EXPECT_EQ(font.getWeight(), c.weight) << "style " << c.style;
    }
}

TEST_F(FontTest, TheFormsGiveTheirSizesAndFaces) {
    const Font standard;
    EXPECT_EQ(standard.getSize(), 23);
    EXPECT_EQ(standard.getStyle(), 0);
    EXPECT_EQ(standard.getEscapement(), 0);
    EXPECT_EQ(standard.getFace(), u"ＭＳ ゴシック");
    // Constructing a font makes no handle; that waits for createHandle().
    EXPECT_EQ(standard.getHandle(), nullptr);
    EXPECT_EQ(Font::emptyFont().getSize(), 20);
    EXPECT_EQ(Font::emptyFont().getFace(), u"");
    EXPECT_EQ(Font(35, u"default").getFace(), u"default");
    // A face name is cut to 63 characters, here from 80.
    EXPECT_EQ(Font(10, std::u16string(80, u'x').c_str()).getFace().size(), 63u);
}

TEST_F(FontTest, CreateHandleAsksForTheFontItDescribes) {
    Font font(35, u"default");
    font.setStyle(Font::BOLD | Font::ITALIC | Font::UNDERLINE | Font::STRIKE_OUT);
    font.setEscapement(900);
    ASSERT_NE(font.createHandle(), nullptr);
    const auto calls = text.callsOf(TextOperation::createFont);
    ASSERT_EQ(calls.size(), 1u);
    const auto& request = calls[0].request;
    EXPECT_EQ(request.height, 35);
    EXPECT_EQ(request.width, 0);
    EXPECT_EQ(request.escapement, 900);
    // The orientation is not set separately: it follows the escapement.
    EXPECT_EQ(request.orientation, 900);
    EXPECT_EQ(request.weight, 700);
    EXPECT_TRUE(request.italic && request.underline && request.strikeOut);
    EXPECT_EQ(request.charset, platform::text::SHIFTJIS_CHARSET);
    EXPECT_EQ(request.outPrecision, platform::text::OUT_DEFAULT_PRECIS);
    EXPECT_EQ(request.clipPrecision, platform::text::CLIP_CHARACTER_PRECIS);
    EXPECT_EQ(request.quality, platform::text::ANTIALIASED_QUALITY);
    EXPECT_EQ(request.pitchAndFamily, platform::text::VARIABLE_PITCH | platform::text::FF_ROMAN);
    EXPECT_EQ(request.face, u"default");
}

TEST_F(FontTest, EachHandleReplacesTheLastAndGoesWithTheFont) {
    {
        Font font;
        font.createHandle();
        // The second call deletes the first handle, so one font is alive and not two. The end of
        // the block then deletes that one with its owner.
        font.createHandle();
        EXPECT_EQ(text.liveFonts(), 1);
    }
    EXPECT_EQ(text.liveFonts(), 0);
}

TEST_F(FontTest, CopiesTakeSizeStyleAndFaceButNeverTheHandle) {
    Font source(30, u"source");
    source.setStyle(Font::BOLD);
    source.setEscapement(450);
    source.createHandle();
    Font target;
    // The target gets a handle of its own first, so the assignment has something to delete.
    // Afterwards only the source's handle is alive; sharing it would let two fonts delete the same
    // one.
    target.createHandle();
    target = source;
    EXPECT_EQ(target.getSize(), 30);
    EXPECT_EQ(target.getStyle(), Font::BOLD);
    EXPECT_EQ(target.getFace(), u"source");
    EXPECT_EQ(target.getEscapement(), 0) << "the escapement is not copied";
    EXPECT_EQ(target.getHandle(), nullptr);
    EXPECT_EQ(text.liveFonts(), 1) << "the target's own handle was deleted";
    const Font copy(source);
    EXPECT_EQ(copy.getHandle(), nullptr);
    EXPECT_EQ(copy.getFace(), u"source");
}

TEST_F(FontTest, AFailedCreationLeavesNoHandle) {
    text.fail(TextOperation::createFont);
    Font font;
    EXPECT_EQ(font.createHandle(), nullptr);
    EXPECT_EQ(font.getHandle(), nullptr);
}

TEST_F(FontTest, AFaceForWhichNoFontCanBeMadeIsNamedInOneBox) {
    text.fail(TextOperation::createFont);
    Font missing(20, u"見つからない書体");
    missing.createHandle();
    missing.createHandle();
    // The metrics also need a font of this face, which makes a third failing attempt. It must not
    // bring up another box.
    const FontMetrics metrics(missing);
    ASSERT_EQ(boxes.shown().size(), 1u) << "once, however often the font is asked for";
    EXPECT_EQ(boxes.shown()[0].caption, u"Font::createHandle()");
    EXPECT_EQ(boxes.shown()[0].text, u"フォントが見つかりませんでした。：見つからない書体");
    EXPECT_EQ(boxes.shown()[0].flags, platform::window::MB_TASKMODAL | platform::window::MB_ICONERROR);
    Font other(20, u"別の見つからない書体");
    other.createHandle();
    ASSERT_EQ(boxes.shown().size(), 2u) << "another face has its own box";
    EXPECT_EQ(boxes.shown()[1].text, u"フォントが見つかりませんでした。：別の見つからない書体");
    text.fail(TextOperation::createFont, false);
    Font found(20, u"見つかる書体");
    found.createHandle();
    EXPECT_EQ(boxes.shown().size(), 2u) << "a font that can be made says nothing";
}

TEST_F(FontTest, MetricsMeasureTextInTheGivenFont) {
    Font font(20, u"default");
    const FontMetrics metrics(font);
    EXPECT_NE(font.getHandle(), nullptr) << "the given font keeps the handle";
    // The recorder makes a full-width character as wide as the font size and a Latin one half of
    // that, so the sum is 40.
    EXPECT_EQ(metrics.stringWidth(u"あab"), 20 + 10 + 10);
    EXPECT_EQ(metrics.getHeight(), 20);
    // The height comes from measuring a single full-width character, which is why the latest
    // extent request holds this text and not the string above.
    EXPECT_EQ(text.callsOf(TextOperation::textExtent).back().text, u"＠");
}

TEST_F(FontTest, MetricsMeasureInACopyThatOutlivesTheGivenFontsHandles) {
    std::optional<FontMetrics> metrics;
    {
        Font font(20, u"default");
        font.setStyle(Font::BOLD);
        metrics.emplace(font);
        // The first font created is the given one and the second is the metrics' own copy.
        // Measuring must use the copy, because the given font's handle is deleted by the next
        // createHandle().
        const int givenFont = text.callsOf(TextOperation::createFont).front().font;
        // Text rendering makes a new handle for the font each time, deleting the last.
        font.createHandle();
        font.createHandle();
        EXPECT_EQ(metrics->stringWidth(u"ab"), 20);
        EXPECT_NE(text.callsOf(TextOperation::textExtent).back().font, givenFont);
    }
    EXPECT_EQ(metrics->stringWidth(u"あab"), 40) << "the metrics measure after the font has gone";
    EXPECT_EQ(metrics->getHeight(), 20);
    const auto created = text.callsOf(TextOperation::createFont);
    // One for the given font, one for the metrics and two from the repeated createHandle() calls
    // make four. Index 1 is therefore the metrics' copy, which must carry over the size, weight
    // and face.
    ASSERT_EQ(created.size(), 4u);
    EXPECT_EQ(created[1].request.height, 20);
    EXPECT_EQ(created[1].request.weight, 700);
    EXPECT_EQ(created[1].request.face, u"default");
    EXPECT_EQ(text.liveFonts(), 1) << "only the metrics' own font is left";
}

TEST_F(FontTest, MetricsReportMinusOneWhenMeasuringFails) {
    Font font;
    const FontMetrics metrics(font);
    // Here the font exists and only the measuring fails.
    text.fail(TextOperation::textExtent);
    EXPECT_EQ(metrics.stringWidth(u"abc"), -1);
    EXPECT_EQ(metrics.getHeight(), -1);
    text.fail(TextOperation::createFont);
    Font unmade;
    const FontMetrics without(unmade);
    // Measuring works again, so the -1 below comes from the font that could not be made when the
    // metrics were constructed.
    text.fail(TextOperation::textExtent, false);
    EXPECT_EQ(without.stringWidth(u"abc"), -1);
}

} // namespace
} // namespace zolt::dxt
