/*
 * Checks text measuring and glyph drawing in three layers: the choice of a font file, the FreeType
 * service that makes fonts and grey glyph bitmaps, and the recording service that stands in for
 * it. Nearly all of them start from the request built by japaneseGothic, changed where a test
 * needs it. The FreeType tests compare glyphs, metrics and extents with one another instead of
 * with fixed pixels, so they hold for different installed fonts. A font has to be created before
 * metrics, outlines or extents can be asked of it.
 */
#include "platform/text/freetype/font_matcher.h"
#include "platform/text/freetype/freetype_text_service.h"
#include "platform/text/test/recording_text_service.h"
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::text {
namespace {

// The height is that of the whole character cell. The family asks for a roman face although the
// default name is a gothic one, so the matcher tests also show that the family does not steer the
// choice away from gothic.
FontRequest japaneseGothic(int height, std::u16string face = u"ＭＳ ゴシック") {
    FontRequest request;
    request.height = height;
    request.weight = FW_NORMAL;
    request.charset = SHIFTJIS_CHARSET;
    request.pitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    request.face = std::move(face);
    return request;
}

unsigned maxLevel(const GlyphOutline& glyph) {
    // An empty bitmap counts as no coverage. Without this check the end iterator would be
    // dereferenced.
    return glyph.levels.empty() ? 0u : *std::max_element(glyph.levels.begin(), glyph.levels.end());
}

// Passes only where a Japanese font with "gothic" in its file path is installed. An unknown name
// and an empty one must lead there too, by way of the character set.
TEST(FontMatcherTest, JapaneseFaceNamesResolveToTheInstalledJapaneseGothic) {
    for (const std::u16string face : {u"ＭＳ ゴシック", u"default", u""}) {
        const auto matched = freetype::matchFont(japaneseGothic(23, face));
        ASSERT_TRUE(matched.has_value());
        EXPECT_NE(matched->file.find("gothic"), std::string::npos)
            << "face \"" << toUtf8(face) << "\" gave " << matched->file;
    }
}

TEST(FontMatcherTest, CharacterSetsImplyTheirLanguage) {
    EXPECT_STREQ(freetype::languageOf(SHIFTJIS_CHARSET), "ja");
    // Null means that the character set does not settle the language.
    EXPECT_EQ(freetype::languageOf(DEFAULT_CHARSET), nullptr);
}

class FreeTypeTextServiceTest : public ::testing::Test {
protected:
    // Made anew for each test. The fonts are locals of the test bodies, so they are released
    // before the service.
    freetype::FreeTypeTextService service;
};

TEST_F(FreeTypeTextServiceTest, TheCellHeightIsTheRequestedHeight) {
    for (const int height : {12, 23, 35}) {
        const auto font = service.createFont(japaneseGothic(height));
        ASSERT_NE(font, nullptr);
        const auto metrics = service.textMetrics(*font);
        ASSERT_TRUE(metrics.has_value());
        EXPECT_EQ(metrics->height, height);
        EXPECT_EQ(metrics->ascent + metrics->descent, height);
        // In a usual text font more of the cell lies above the baseline than below it, so this
        // catches the two being swapped.
        EXPECT_GT(metrics->ascent, metrics->descent);
    }
}

TEST_F(FreeTypeTextServiceTest, KanjiAreFullWidthAndCoverageReachesFullLevel) {
    const auto font = service.createFont(japaneseGothic(23));
    ASSERT_NE(font, nullptr);
    const auto glyph = service.glyphOutline(*font, U'漢', GGO_GRAY4_BITMAP);
    ASSERT_TRUE(glyph.has_value());
    const auto metrics = service.textMetrics(*font);
    // The cell height includes the internal leading, and taking it away leaves the em size. One
    // pixel is allowed for rounding.
    EXPECT_NEAR(glyph->metrics.cellIncX, metrics->height - metrics->internalLeading, 1)
        << "a full-width character is one em wide";
    EXPECT_GT(glyph->metrics.blackBoxX, 10u);
    EXPECT_GT(glyph->metrics.blackBoxY, 10u);
    // Levels take one byte per pixel and include the row padding, so the count uses the pitch and
    // not the box width.
    EXPECT_EQ(glyph->levels.size(),
              GlyphOutline::pitchOf(glyph->metrics.blackBoxX) * glyph->metrics.blackBoxY);
    EXPECT_EQ(maxLevel(*glyph), fullCoverage);
    EXPECT_LE(glyph->metrics.originY, metrics->ascent) << "the glyph stays inside its cell";
}

TEST_F(FreeTypeTextServiceTest, RowsArePaddedToFourBytesAndPaddingIsEmpty) {
    const auto font = service.createFont(japaneseGothic(23));
    ASSERT_NE(font, nullptr);
    // Letters of different widths, because a box whose width is already a multiple of four has no
    // padding to check.
    for (const char32_t character : {U'i', U'l', U'W', U'あ'}) {
        const auto glyph = service.glyphOutline(*font, character, GGO_GRAY4_BITMAP);
        ASSERT_TRUE(glyph.has_value());
        const unsigned pitch = GlyphOutline::pitchOf(glyph->metrics.blackBoxX);
        EXPECT_EQ(pitch % 4, 0u);
        for (unsigned row = 0; row < glyph->metrics.blackBoxY; ++row) {
            // With a box 10 wide and a pitch of 12, these are columns 10 and 11.
            for (unsigned column = glyph->metrics.blackBoxX; column < pitch; ++column) {
                EXPECT_EQ(glyph->levels[row * pitch + column], 0);
            }
        }
        EXPECT_LE(maxLevel(*glyph), fullCoverage);
    }
}

TEST_F(FreeTypeTextServiceTest, SpacesAdvanceWithoutCoverage) {
    const auto font = service.createFont(japaneseGothic(20));
    ASSERT_NE(font, nullptr);
    const auto ideographic = service.glyphOutline(*font, U'\u3000', GGO_GRAY4_BITMAP);
    // A blank character still has an outline, which carries its advance. An empty result would
    // mean failure.
    ASSERT_TRUE(ideographic.has_value());
    const auto letter = service.glyphOutline(*font, U'漢', GGO_GRAY4_BITMAP);
    EXPECT_EQ(ideographic->metrics.cellIncX, letter->metrics.cellIncX)
        << "the ideographic space is full width";
    EXPECT_EQ(maxLevel(*ideographic), 0u);
}

TEST_F(FreeTypeTextServiceTest, TheExtentIsTheSumOfTheAdvances) {
    const auto font = service.createFont(japaneseGothic(23));
    ASSERT_NE(font, nullptr);
    int sum = 0;
    for (const char32_t character : {U'あ', U'a', U'＠'}) {
        sum += service.glyphOutline(*font, character, GGO_GRAY4_BITMAP)->metrics.cellIncX;
    }
    // The widths must add up exactly, so the extent may hold neither kerning nor a rounding of its
    // own. Empty text is 0 wide but keeps the line height.
    EXPECT_EQ(service.textExtent(*font, u"あa＠"), (Extent{sum, 23}));
    EXPECT_EQ(service.textExtent(*font, u""), (Extent{0, 23}));
}

TEST_F(FreeTypeTextServiceTest, BoldAsksForAHeavierGlyph) {
    auto bold = japaneseGothic(23);
    bold.weight = FW_BOLD;
    const auto regularFont = service.createFont(japaneseGothic(23));
    const auto boldFont = service.createFont(bold);
    ASSERT_NE(regularFont, nullptr);
    ASSERT_NE(boldFont, nullptr);
    // Adds up the coverage of one character as a measure of stroke weight. Both fonts have the
    // same height, so the sums can be compared.
    auto inkOf = [&](const Font& font) {
        const auto glyph = service.glyphOutline(font, U'国', GGO_GRAY4_BITMAP);
        int ink = 0;
        for (const std::uint8_t level : glyph->levels) {
            ink += level;
        }
        return ink;
    };
    EXPECT_GT(inkOf(*boldFont), inkOf(*regularFont));
}

TEST_F(FreeTypeTextServiceTest, OtherFormatsAreNotOffered) {
    const auto font = service.createFont(japaneseGothic(23));
    ASSERT_NE(font, nullptr);
    // Asking for a format other than the grey one gives an empty result, not a bitmap in the wrong
    // layout.
    EXPECT_FALSE(service.glyphOutline(*font, U'a', 1).has_value());
}

TEST(CodePointTest, SurrogatePairsAreOneCodePoint) {
    const std::u16string text = {u'a', 0xD83D, 0xDE00, 0xD800, u'b'};
    std::size_t at = 0;
    std::vector<char32_t> points;
    while (at < text.size()) {
        // The call moves the index on by one unit, or by two for a pair, and the loop ends only
        // because of that. Five units give four points: 0xD83D and 0xDE00 join into U+1F600, while
        // the lone 0xD800 comes through unchanged and does not swallow the letter after it.
        points.push_back(nextCodePoint(text, at));
    }
    EXPECT_EQ(points, (std::vector<char32_t>{U'a', U'\U0001F600', 0xD800, U'b'}));
}

TEST(RecordingTextServiceTest, RecordsCallsAndFailsOnRequest) {
    test::RecordingTextService service;
    const auto request = japaneseGothic(23);
    auto font = service.createFont(request);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(service.liveFonts(), 1);
    EXPECT_EQ(service.glyphOutline(*font, U'あ', GGO_GRAY4_BITMAP)->metrics.cellIncX, 23);
    EXPECT_EQ(service.textExtent(*font, u"あa"), (Extent{23 + 11, 23}));

    service.fail(test::TextOperation::glyphOutline);
    EXPECT_FALSE(service.glyphOutline(*font, U'あ', GGO_GRAY4_BITMAP).has_value());
    service.fail(test::TextOperation::createFont);
    EXPECT_EQ(service.createFont(request), nullptr);

    const auto created = service.callsOf(test::TextOperation::createFont);
    // Failed calls are recorded too, so the refused creation is the second entry.
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].request, request);
    EXPECT_EQ(created[0].font, 1);
    EXPECT_EQ(created[1].font, 0) << "a failed creation names no font";
    EXPECT_EQ(service.callsOf(test::TextOperation::glyphOutline).back().character, U'あ');
    // Releasing the handle is what lowers the live count, which is how a leaked font would show.
    font.reset();
    EXPECT_EQ(service.liveFonts(), 0);
}

TEST(RecordingTextServiceTest, FailsOneCharactersGlyph) {
    test::RecordingTextService service;
    const auto font = service.createFont(japaneseGothic(10));
    service.failGlyph(U'b');
    EXPECT_TRUE(service.glyphOutline(*font, U'a', GGO_GRAY4_BITMAP).has_value());
    EXPECT_FALSE(service.glyphOutline(*font, U'b', GGO_GRAY4_BITMAP).has_value());
}

} // namespace
} // namespace platform::text
