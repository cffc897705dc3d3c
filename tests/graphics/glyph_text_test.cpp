/*
 * Checks how text becomes pixels: outline levels scaled into a colour's alpha, glyph boxes placed
 * and cut in their cells, lines stacked into blocks, and blocks put into textures. The recording
 * backend supplies known glyphs, so ink can be counted exactly: a character without an outline set
 * by the test fills its cell's width over the height of the ascent. The rendering tests probe a
 * GlyphLine through pixelAt and opaquePixelsIn, while the texture tests read the finished image
 * back. The last test installs no backend of its own and so checks only loose bounds.
 */
#include "graphics/draw/glyph_text.h"

#include "platform/text/test/recording_text_service.h"
#include "tests/graphics/texture_fixture.h"

#include <gtest/gtest.h>

namespace zolt::dxt {
namespace {

using platform::text::GlyphOutline;
using platform::text::test::RecordingTextService;
using platform::text::test::TextOperation;

constexpr int height = 16; // the recording backend's font of size 16: ascent 12
constexpr int ascent = 12;

// A 3 × 2 black box, its rows padded to 4 bytes, placed one pixel in and two rows above the baseline,
// in a cell 5 pixels wide.
GlyphOutline smallGlyph() {
    GlyphOutline glyph;
    glyph.metrics = {3, 2, 1, 2, 5, 0};
    // Each row takes four levels, the fourth being padding. The rows read 16, 8, 0 and 4, 16, 1,
    // so five of the six pixels carry ink.
    glyph.levels = {16, 8, 0, 0, 4, 16, 1, 0};
    return glyph;
}

std::uint32_t pixelAt(const GlyphLine& line, int x, int y) {
    return line.pixels.at(static_cast<std::size_t>(y) * line.width + x);
}

// Counts every pixel with a nonzero alpha over the full height. The left column is included and
// the right one is not, so neighbouring cells can be counted without overlap.
int opaquePixelsIn(const GlyphLine& line, int left, int right) {
    int count = 0;
    for (int y = 0; y < line.height; ++y) {
        for (int x = left; x < right; ++x) {
            count += (pixelAt(line, x, y) >> 24) != 0;
        }
    }
    return count;
}

class GlyphTextTest : public ::testing::Test {
protected:
    RecordingTextService text;
    platform::ScopedBackend<platform::text::TextService> installed{text};
    // Declared last and so destroyed first, while the backend is still installed to take its
    // handle back.
    Font font{height, u"default"};
};

TEST(CoverageAlphaTest, LevelsScaleTheColourAlpha) {
    struct Case {
        unsigned level;
        std::uint32_t alpha;
        std::uint32_t expected;
    };
    // The values fit a scaling in two steps, each rounded down: level x 255 / 16, then that x
    // alpha / 255. Level 8 under 200 gives 127 and then 99, where a single step would give 100.
    // Level 1 under 10 gives 15 and then 0, so faint ink can vanish.
    for (const Case c : {Case{16, 200, 200}, Case{8, 200, 99}, Case{0, 200, 0}, Case{1, 255, 15},
                         Case{16, 255, 255}, Case{15, 255, 239}, Case{1, 10, 0}}) {
        EXPECT_EQ(coverageAlpha(c.level, c.alpha), c.expected) << "level " << c.level << " alpha " << c.alpha;
    }
}

TEST_F(GlyphTextTest, TheBlackBoxSitsOnTheBaselineInTheGivenColour) {
    text.setGlyph(U'x', smallGlyph());
    const GlyphLine line = renderGlyphLine(font, u"x", 0xC8123456u);
    ASSERT_EQ(line.width, 5);
    ASSERT_EQ(line.height, height);
    EXPECT_EQ(line.byteSize, 5 * height * 4);
    // The box starts two rows above the baseline: 12 - 2 = 10.
    const int top = ascent - 2;
    EXPECT_EQ(pixelAt(line, 1, top), 0xC8123456u) << "level 16 gives the colour's alpha (200)";
    EXPECT_EQ(pixelAt(line, 2, top), 0x63123456u) << "level 8 gives 99";
    EXPECT_EQ(pixelAt(line, 3, top), 0u);
    EXPECT_EQ(pixelAt(line, 2, top + 1), 0xC8123456u);
    EXPECT_EQ(pixelAt(line, 3, top + 1), 0x0B123456u) << "level 1 gives 15 x 200 / 255, rounded down";
    // Level 4 gives 63, and 63 x 200 / 255 gives 49. The shift binds tighter than the |, so the
    // alpha lands in the top byte above the colour.
    EXPECT_EQ(pixelAt(line, 1, top + 1), coverageAlpha(4, 200) << 24 | 0x123456u);
    EXPECT_EQ(opaquePixelsIn(line, 0, 5), 5) << "nothing outside the black box";
}

TEST_F(GlyphTextTest, ABoxReachingOutOfItsCellIsCut) {
    GlyphOutline glyph = smallGlyph();
    glyph.metrics.originX = 4;          // columns 4, 5, 6 of a 5 pixel cell
    glyph.metrics.originY = ascent + 1; // its top row one above the cell
    text.setGlyph(U'x', glyph);
    const GlyphLine line = renderGlyphLine(font, u"xx", 0xFFFFFFFFu);
    ASSERT_EQ(line.width, 10);
    // The box covers columns 4 to 6 and rows -1 and 0 of a 5 by 16 cell. What remains is its lower
    // left pixel, level 4, once at x 4 and once at x 9.
    EXPECT_EQ(opaquePixelsIn(line, 0, 10), 2) << "only column 4 of the lower row stays in each cell";
    EXPECT_EQ(pixelAt(line, 4, 0), coverageAlpha(4, 255) << 24 | 0xFFFFFFu);
    EXPECT_EQ(pixelAt(line, 5, 0), 0u) << "the first cell's glyph does not spill into the second";
}

TEST_F(GlyphTextTest, TheIdeographicSpaceLeavesAFullWidthGap) {
    const GlyphLine line = renderGlyphLine(font, u"あ　い", 0xFFFFFFFFu);
    ASSERT_EQ(line.width, 3 * height);
    // A full-width box is 16 wide and 12 high, 192 pixels; the four rows below the baseline stay
    // clear.
    EXPECT_EQ(opaquePixelsIn(line, 0, height), height * ascent);
    EXPECT_EQ(opaquePixelsIn(line, height, 2 * height), 0);
    EXPECT_EQ(opaquePixelsIn(line, 2 * height, 3 * height), height * ascent);
}

TEST_F(GlyphTextTest, SpacesAdvanceEvenWhenTheirGlyphHasInk) {
    // The space is given ink on purpose: a count of zero then shows that the renderer leaves it
    // out, while its cell width of 5 still applies.
    text.setGlyph(U' ', smallGlyph());
    const GlyphLine line = renderGlyphLine(font, u" ", 0xFFFFFFFFu);
    EXPECT_EQ(line.width, 5);
    EXPECT_EQ(opaquePixelsIn(line, 0, 5), 0);
}

TEST_F(GlyphTextTest, LinesStackLeftAligned) {
    const GlyphLine block = renderGlyphText(font, u"あい\nう", 0xFFFFFFFFu);
    ASSERT_EQ(block.width, 2 * height) << "as wide as the first line";
    ASSERT_EQ(block.height, 2 * height);
    EXPECT_EQ(opaquePixelsIn(block, 0, 2 * height), 3 * height * ascent);
    // The second line occupies rows 16 to 31 and its ink rows 16 to 27, so this is its lowest
    // inked row.
    EXPECT_NE(pixelAt(block, 0, height + ascent - 1), 0u) << "the second line starts below the first";
    EXPECT_EQ(pixelAt(block, height, height + ascent - 1), 0u) << "and is one character wide";
    EXPECT_EQ(block.byteSize, 2 * height * 2 * height * 4);
}

TEST_F(GlyphTextTest, ATrailingNewlineAddsAnEmptyLine) {
    const GlyphLine block = renderGlyphText(font, u"a\n", 0xFFFFFFFFu);
    EXPECT_EQ(block.width, height / 2);
    EXPECT_EQ(block.height, 2 * height);
    // An empty text still counts as one line: no width, but the full height of 16.
    EXPECT_EQ(renderGlyphText(font, u"", 0xFFFFFFFFu).width, 0);
    EXPECT_EQ(renderGlyphText(font, u"", 0xFFFFFFFFu).height, height);
}

TEST_F(GlyphTextTest, AnUnreadableGlyphStaysEmpty) {
    text.failGlyph(U'b');
    const GlyphLine line = renderGlyphLine(font, u"abc", 0xFFFFFFFFu);
    // Only a and c count, 8 pixels each. The unreadable glyph adds neither ink nor width, so c
    // follows directly after a.
    EXPECT_EQ(line.width, height);
    EXPECT_EQ(opaquePixelsIn(line, 0, line.width), height * ascent);
}

TEST_F(GlyphTextTest, EachLineMakesOneFontAndKeepsOnlyTheLast) {
    renderGlyphText(font, u"a\nb\nc", 0xFFFFFFFFu);
    // The font is created anew for each of the three lines, and each creation deletes the handle
    // before it.
    EXPECT_EQ(text.callsOf(TextOperation::createFont).size(), 3u);
    EXPECT_EQ(text.liveFonts(), 1);
    for (const auto& call : text.callsOf(TextOperation::glyphOutline)) {
        EXPECT_EQ(call.format, platform::text::GGO_GRAY4_BITMAP);
    }
}

TEST_F(GlyphTextTest, WithoutAFontNothingIsRendered) {
    text.fail(TextOperation::createFont);
    const GlyphLine line = renderGlyphLine(font, u"abc", 0xFFFFFFFFu);
    // Without a handle even the height is 0, unlike an empty text, which keeps the height of a
    // line.
    EXPECT_EQ(line.width, 0);
    EXPECT_EQ(line.height, 0);
}

class AntiAliasingStringTest : public test::TextureFixture {
protected:
    std::uint32_t alphaAt(int x, int y) const {
        return pixelsOf(texture.getTexture()).pixels().at(x, y) >> 24;
    }

    RecordingTextService text;
    platform::ScopedBackend<platform::text::TextService> installed{text};
    Font font{height, u"default"};
    material::Texture texture;
};

TEST_F(AntiAliasingStringTest, TheTextBecomesATextureOfItsSize) {
    text.setGlyph(U'x', smallGlyph());
    ASSERT_TRUE(drawAntiAliasingString(font, texture, device, u"xx\nx", 0xC8FFFFFFu));
    EXPECT_EQ(texture.getImageWidth(), 10);
    EXPECT_EQ(texture.getImageHeight(), 2 * height);
    EXPECT_EQ(texture.getFrameCount(), -1);
    EXPECT_EQ(alphaAt(1, ascent - 2), 200u) << "level 16 under alpha 200";
    EXPECT_EQ(alphaAt(2, ascent - 2), 99u) << "level 8 under alpha 200";
    // The second cell starts at x 5, so x 6 is where its box would begin. The shorter line leaves
    // that place transparent.
    EXPECT_EQ(alphaAt(6, height + ascent - 2), 0u) << "the second line is one character wide";
    EXPECT_EQ(alphaAt(1, height + ascent - 2), 200u);
}

TEST_F(AntiAliasingStringTest, ATransparentColourLeavesTheTextureAsItWas) {
    texture.createSolid(device, 3, 3, 0xFF0000FFu);
    EXPECT_FALSE(drawAntiAliasingString(font, texture, device, u"abc", 0x00FFFFFFu));
    EXPECT_EQ(texture.getImageWidth(), 3);
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(0, 0), 0xFF0000FFu);
    // A colour with alpha 0 ends the call before any font is created or text measured.
    EXPECT_TRUE(text.calls().empty());
}

TEST_F(AntiAliasingStringTest, AnEmptyTextIsAnIllegalArgument) {
    texture.createSolid(device, 3, 3, 0xFF0000FFu);
    // The two early ends differ: a transparent colour keeps the old image and returns false, while
    // an empty text throws after the image has been dropped.
    EXPECT_EQ(test::messageOf([&] { drawAntiAliasingString(font, texture, device, u"", 0xFFFFFFFFu); }),
              u"IllegalArgumentException::不当な引数が指定されました。");
    EXPECT_EQ(texture.getTexture(), nullptr) << "the old image was released first";
}

TEST_F(AntiAliasingStringTest, ALineGivesTheTextureItsSize) {
    const GlyphLine line = renderGlyphLine(font, texture, u"あい", 0xFFFFFFFFu);
    EXPECT_EQ(texture.getImageWidth(), line.width);
    EXPECT_EQ(texture.getCellHeight(), height);
}

TEST(InstalledFontGlyphTextTest, JapaneseTextFillsItsCellsWithoutBeingCut) {
    Font font(23, u"ＭＳ ゴシック");
    const GlyphLine line = renderGlyphLine(font, u"漢字の「テスト」", 0xFFFFFFFFu);
    ASSERT_EQ(line.height, 23) << "the cell height is the font size";
    EXPECT_GE(line.width, 8 * 20);
    // Starting values outside the picture make a blank line fail: with no ink, the last check
    // compares -1 - 23 with 15.
    int inkTop = line.height;
    int inkBottom = -1;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            if (pixelAt(line, x, y) >> 24) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    EXPECT_GT(inkTop, 0) << "the glyphs' tops stay inside the cell";
    EXPECT_LT(inkBottom, line.height - 1);
    EXPECT_GT(inkBottom - inkTop, 15);
}

} // namespace
} // namespace zolt::dxt
