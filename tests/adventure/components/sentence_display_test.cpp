/*
 * Drives a SentenceDisplay one update at a time and reads back its line counts, glyph alphas,
 * state, texture pixels and queued sprites through recording backends. setSentence() only lays the
 * text out; update(), given a mask of held buttons, then moves the display from TYPING through
 * WAITING and FADING_OUT to IDLE. The text texture is built during update(), so a test that reads
 * pixels has to call setSentence() and then update() first. The fixture's display shares its
 * device and talk area with the extra displays some tests build, and a failure switched on in the
 * text backend reaches just those built after it.
 */
#include "adventure/components/sentence_display.h"

#include "foundation/exceptions.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/test_resources.h"
#include "platform/text/test/recording_text_service.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kova::adv::cmp {
namespace {

using platform::text::test::RecordingTextService;
using zolt::dxt::material::Texture;

// Masks for update(). The advance button acts on a fresh press, so a test has to pass 0 in between
// to press it twice; the complete button keeps working while it is held.
constexpr int advance = 0x10;
constexpr int complete = 0x20;
// The recording text backend's 23-pixel font: full-width glyphs 23 pixels wide, their boxes filling
// the rows above the baseline at row 18.
constexpr int cell = 23;
constexpr int ascent = 18;

std::u16string repeated(char16_t character, int count) {
    return std::u16string(static_cast<std::size_t>(count), character);
}

class SentenceDisplayTest : public ::testing::Test {
protected:
    // A shown talk area at y 400, placed before the display is built on it.
    struct ShownTalkArea : ADVTalkArea {
        ShownTalkArea() {
            y = 400;
            state = SHOWN;
        }
    };

    // Counts include the blank glyph that indents a continued speech line, so 「あ+い」 gives 2 and 3.
    std::array<int, 3> lineCounts() const {
        return {display.getLineGlyphCount(0), display.getLineGlyphCount(1), display.getLineGlyphCount(2)};
    }
    // Joins the glyphs of all lines in order without a separator; an indent shows up as a
    // full-width space, while a line break leaves no trace.
    std::u16string shownCharacters() const {
        std::u16string characters;
        for (const Glyph& glyph : display.getGlyphs()) {
            characters += glyph.getCharacter();
        }
        return characters;
    }
    // Updates until the display reports idle; the number of updates it took (at most limit).
    static int updatesUntilIdleOf(SentenceDisplay& shown, int mask) {
        for (int count = 1; count <= 200; ++count) {
            if (shown.update(mask)) {
                return count;
            }
        }
        // Counting starts at 1, so -1 can't be mistaken for a real result, and a display that
        // never becomes idle fails the test instead of hanging it.
        return -1;
    }
    int updatesUntilIdle(int mask) { return updatesUntilIdleOf(display, mask); }
    // Needs a text texture: before the first visible glyph, or after the sentence is cleared,
    // getTextTexture() is null and this would dereference it. The cast is unchecked and relies on
    // the recording device behind the display.
    const platform::gfx::PixelBuffer& textPixels() const {
        return static_cast<platform::gfx::test::TestTexture*>(display.getTextTexture()->getTexture())
            ->pixels();
    }
    // Sprites wait in the queue until the flush, so without it nothing would be recorded. Clearing
    // first keeps the draws of an earlier call out of the result.
    std::vector<platform::gfx::test::SpriteDraw> drawn() {
        device.clearDraws();
        zolt::dxt::DirectGraphics graphics(&device);
        display.draw(graphics);
        graphics.flushSprites();
        return device.spriteDraws();
    }

    // The order of these members matters, as they are built from top to bottom. The text service
    // must be installed before the display, whose constructor measures "＠" and makes the marker,
    // and the script, device and talk area must exist before they are handed on.
    RecordingTextService text;
    platform::ScopedBackend<platform::text::TextService> installed{text};
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    ShownTalkArea talkArea;
    SentenceDisplay display{device, talkArea};
};

TEST_F(SentenceDisplayTest, IsPlacedInTheTalkAreaWithTheMarkerAfterTheThirdLine) {
    EXPECT_EQ(display.x, 200);
    // The display sits 25 below the talk area's y of 400. From there the marker lands at x 200 +
    // 529 = 729 and y 425 + 69 + 10 = 504.
    EXPECT_EQ(display.y, 425);
    EXPECT_EQ(display.getMarkerX(), 200 + 23 * cell) << "23 widths of \"＠\"";
    EXPECT_EQ(display.getMarkerY(), 425 + 3 * cell + 10);
    ASSERT_NE(display.getMarkerTexture(), nullptr);
    EXPECT_EQ(display.getMarkerTexture()->getImageWidth(), cell);
}

TEST_F(SentenceDisplayTest, TextIsLaidOutInLinesOfTwentyThreeGlyphs) {
    struct Case {
        std::u16string text;
        std::array<int, 3> counts;
        std::u16string glyphs;
    };
    const std::u16string full = repeated(u'あ', 23);
    const std::u16string speech = u"「" + repeated(u'あ', 40) + u"」";
    // A 24th glyph normally wraps, but closing marks such as 。 and 」 hang on the full line, which
    // then holds 24 or 25. An opening bracket doesn't use up one of the 23 places either: the
    // speech puts 「 and 23 glyphs in line one, then an indent, the other 17 and 」 in line two, 19
    // in all. A + breaks the line and makes no glyph, ++ leaves an empty line, and a + after the
    // third line is still accepted.
    const Case cases[] = {
        {full, {23, 0, 0}, full},
        {full + u"い", {23, 1, 0}, full + u"い"},
        {full + u"。", {24, 0, 0}, full + u"。"},
        {full + u"」。", {25, 0, 0}, full + u"」。"},
        {speech, {24, 19, 0}, u"「" + repeated(u'あ', 23) + u"　" + repeated(u'あ', 17) + u"」"},
        {u"あ+い", {1, 1, 0}, u"あい"},
        {u"あ++い", {1, 0, 1}, u"あい"},
        {u"「あ+い」", {2, 3, 0}, u"「あ　い」"},
        {u"（あ+い）", {2, 3, 0}, u"（あ　い）"},
        {u"あ+い+う+", {1, 1, 1}, u"あいう"},
        {u"", {0, 0, 0}, u""},
    };
    for (const Case& c : cases) {
        // One display serves all the cases, so each sentence must fully replace the one before.
        // The name u"null" means that nobody is named.
        display.setSentence(23, u"null", c.text, false, false);
        EXPECT_EQ(lineCounts(), c.counts) << "text of " << c.text.size() << " characters";
        EXPECT_EQ(shownCharacters(), c.glyphs);
    }
}

TEST_F(SentenceDisplayTest, IndentGlyphsAreShownAtOnceAndTheOthersWaitToBeTyped) {
    // The fourth argument makes glyphs fade in instead of appearing at full alpha, and the fifth
    // shows the whole text without typing.
    display.setSentence(15, u"null", u"「あ+い」", true, false);
    const auto& glyphs = display.getGlyphs();
    ASSERT_EQ(glyphs.size(), 5u);
    // Glyph 2 is the indent of the second line. It is opaque from the start, so typing doesn't
    // spend an update on a blank.
    EXPECT_EQ(glyphs[2].getAlpha(), 255);
    EXPECT_EQ(glyphs[0].getAlpha(), 0);
    EXPECT_EQ(glyphs[0].getFont().getSize(), 15);
    EXPECT_EQ(glyphs[0].getFont().getFace(), u"ＭＳ ゴシック");
    display.setSentence(15, u"null", u"あい", true, true);
    // The fade was asked for as well, but instant display wins over it.
    EXPECT_EQ(display.getGlyphs()[1].getAlpha(), 255) << "instant";
}

TEST_F(SentenceDisplayTest, TextBeyondTheThirdLineIsRefusedAndTheShownSentenceStays) {
    display.setSentence(23, u"カヤ", u"はい", false, true);
    // 70 glyphs are one more than the 3 × 23 that fit, and three + signs open a fourth line. The
    // entries must share one type for the loop to deduce, hence the explicit std::u16string around
    // the literal.
    for (const std::u16string& tooLong :
         {repeated(u'あ', 70), std::u16string(u"あ+い+う+え"), u"「" + repeated(u'あ', 70) + u"」"}) {
        try {
            display.setSentence(23, u"null", tooLong, false, false);
            ADD_FAILURE() << "no exception for " << tooLong.size() << " characters";
        } catch (const zolt::excp::IllegalArgumentException& error) {
            EXPECT_EQ(std::u16string(error.getMessage()),
                      u"SentenceDisplay::setSentence()内で例外発生。文章が3行に収まりません。：" + tooLong);
        }
        // The layout is checked before anything is replaced, so a refused text leaves the old
        // text, name and state as they were. The state is TYPING even for an instant sentence,
        // because no update has run yet.
        EXPECT_EQ(display.getText(), u"はい");
        EXPECT_EQ(display.getName(), u"【カヤ】");
        EXPECT_EQ(display.getState(), SentenceDisplay::TYPING);
    }
}

TEST_F(SentenceDisplayTest, SizeWords) {
    // Case doesn't matter, and an empty word gives the normal size. Only the first entry spells
    // out std::pair; the loop takes its element type from it, so it can't be shortened like the
    // others.
    for (const auto& [word, size] : {std::pair<std::u16string, int>{u"small", 15},
                                     {u"SMALL", 15},
                                     {u"big", 36},
                                     {u"Big", 36},
                                     {u"normal", 23},
                                     {u"", 23}}) {
        EXPECT_EQ(SentenceDisplay::sizeFromWord(word), size) << std::string(word.begin(), word.end());
    }
}

TEST_F(SentenceDisplayTest, EachGlyphAppearsOneUpdateAfterTheLast) {
    display.setSentence(23, u"null", u"あいう", false, false);
    // One row for each of the first four updates. The first update shows nothing, so three glyphs
    // need four updates, and a fifth starts the waiting.
    const int expected[][3] = {{0, 0, 0}, {255, 0, 0}, {255, 255, 0}, {255, 255, 255}};
    for (const auto& alphas : expected) {
        EXPECT_FALSE(display.update(0));
        EXPECT_EQ(display.getState(), SentenceDisplay::TYPING);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(display.getGlyphs()[static_cast<std::size_t>(i)].getAlpha(), alphas[i]) << i;
        }
    }
    EXPECT_FALSE(display.update(0));
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING) << "in the update after the last glyph is shown";
}

TEST_F(SentenceDisplayTest, FadingGlyphsTakeNineUpdatesEach) {
    display.setSentence(23, u"null", u"あい", true, false);
    // This first update shows no glyph yet; the steps below count from the one after it.
    display.update(0);
    // Alpha grows by 30 an update: the eighth step gives 240 and the ninth would give 270, which
    // is capped at 255. The second glyph starts one update after the first, without waiting for it
    // to be full, and so has 240 when the first has 255.
    for (int step = 1; step <= 9; ++step) {
        display.update(0);
        EXPECT_EQ(display.getGlyphs()[0].getAlpha(), std::min(30 * step, 255)) << step;
        EXPECT_EQ(display.getGlyphs()[1].getAlpha(), std::min(30 * (step - 1), 255)) << step;
    }
    display.update(0);
    EXPECT_EQ(display.getState(), SentenceDisplay::TYPING);
    display.update(0);
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING) << "the second glyph was full in the 11th update";
}

TEST_F(SentenceDisplayTest, InstantTextWaitsAtOnceAndTheMarkerBlinksEveryTwentyUpdates) {
    display.setSentence(23, u"null", u"あいう", false, true);
    display.update(0);
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING);
    // The marker stays hidden for 19 updates after waiting began and switches on the 20th, so it
    // first shows in update 21 and is hidden again in update 41.
    for (int update = 1; update < 20; ++update) {
        display.update(0);
        EXPECT_FALSE(display.isMarkerVisible()) << update;
    }
    display.update(0);
    EXPECT_TRUE(display.isMarkerVisible()) << "20 updates after waiting began";
    for (int update = 1; update < 20; ++update) {
        display.update(0);
    }
    EXPECT_TRUE(display.isMarkerVisible());
    display.update(0);
    EXPECT_FALSE(display.isMarkerVisible());
}

TEST_F(SentenceDisplayTest, AHeldAdvanceButtonShowsAllButMustBePressedAgainToDismiss) {
    display.setSentence(23, u"null", u"あいうえお", false, false);
    display.update(0);
    display.update(advance);
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING) << "show all starts waiting in the same update";
    // The press that completed the text is still down. If a held button counted as a new press,
    // the sentence would vanish before the reader had seen all of it.
    for (int held = 0; held < 30; ++held) {
        EXPECT_FALSE(display.update(advance));
    }
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING);
    // An update without the button registers the release; only then does the next press dismiss
    // the sentence.
    display.update(0);
    display.update(advance);
    EXPECT_EQ(display.getState(), SentenceDisplay::FADING_OUT);
    EXPECT_EQ(updatesUntilIdle(advance), 7) << "fade amounts 50 to 250, 255, then cleared";
    EXPECT_EQ(display.getText(), u"");
    // An idle display goes on reporting true, so a caller may keep polling it.
    EXPECT_TRUE(display.update(0));
}

TEST_F(SentenceDisplayTest, TheCompleteButtonRunsThroughASentenceInThreeUpdates) {
    display.setSentence(23, u"カヤ", u"あいうえお", true, false);
    // The button stays down throughout and needs no release: after the second update the text is
    // already fading out, and the third clears it, skipping both the glyph fades and the
    // seven-update fade-out.
    EXPECT_EQ(updatesUntilIdle(complete), 3);
    EXPECT_EQ(display.getGlyphs().size(), 0u);
    EXPECT_EQ(display.getTextTexture(), nullptr);
}

TEST_F(SentenceDisplayTest, ClearKeepsTheHeldAdvanceButton) {
    display.setSentence(23, u"null", u"あい", false, false);
    display.update(advance);
    display.clear();
    EXPECT_EQ(display.getState(), SentenceDisplay::IDLE);
    EXPECT_TRUE(display.isAdvanceHeld());
    display.setSentence(23, u"null", u"あい", false, true);
    // Two updates give a forgotten press the chance to do harm: had clear() dropped the held flag,
    // the first of them would take the button for newly pressed and the sentence could be
    // dismissed unread.
    display.update(advance);
    display.update(advance);
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING) << "the press from before clear is no new press";
}

TEST_F(SentenceDisplayTest, AnEmptyTextWaitsAtOnceWithNothingToDraw) {
    display.setSentence(23, u"null", u"", false, false);
    EXPECT_FALSE(display.update(0));
    // With no glyph to type, one update is enough to reach WAITING, even though the text was not
    // set as instant.
    EXPECT_EQ(display.getState(), SentenceDisplay::WAITING);
    EXPECT_EQ(display.getTextTexture(), nullptr);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(SentenceDisplayTest, WithoutANameTheFirstLineStartsAtRowTwentyFive) {
    display.setSentence(23, u"null", u"あい+う", false, true);
    display.update(0);
    ASSERT_NE(display.getTextTexture(), nullptr);
    const auto& pixels = textPixels();
    // The width follows the longest line, two glyphs or 46 pixels. The height is 23 for the name
    // strip, 46 for two lines and 15 more, 84 in all.
    EXPECT_EQ(pixels.width(), 2 * cell);
    EXPECT_EQ(pixels.height(), cell + 2 * cell + 15) << "the height of \"＠\" stands for the name strip";
    EXPECT_EQ(pixels.at(0, 24), 0u);
    EXPECT_EQ(pixels.at(0, 25), 0xFFFFFFFFu);
    // The glyph boxes fill 18 rows from row 25, so 42 is the last filled row and 43 is already
    // empty.
    EXPECT_EQ(pixels.at(cell - 1, 25 + ascent - 1), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.at(0, 25 + ascent), 0u) << "below the baseline";
    // Lines are spaced by the font size plus 5, which puts the second one at row 25 + 28 = 53.
    const int secondLine = 25 + cell + 5;
    EXPECT_EQ(pixels.at(0, secondLine - 1), 0u);
    EXPECT_EQ(pixels.at(0, secondLine), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.at(cell, secondLine), 0u) << "the second line holds one glyph";
}

TEST_F(SentenceDisplayTest, TheNameLineIsDrawnAboveTheTextInBrackets) {
    display.setSentence(15, u"カヤ", u"あ", false, true);
    EXPECT_EQ(display.getName(), u"【カヤ】");
    display.update(0);
    const auto& pixels = textPixels();
    // The name keeps the 23-pixel font whatever the sentence's size is. With its two brackets it
    // is 4 × 23 = 92 pixels wide, and here it sets the texture's width, as the text needs only 15.
    EXPECT_EQ(pixels.width(), 4 * cell) << "the name in the 23-pixel font";
    EXPECT_EQ(pixels.height(), cell + 15 + 15);
    // Under a name the text starts 5 rows below the strip, at row 28, not at the row 25 used when
    // there is no name.
    const int lineTop = cell + 5;
    EXPECT_EQ(pixels.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.at(0, ascent), 0u);
    EXPECT_EQ(pixels.at(0, lineTop - 1), 0u);
    EXPECT_EQ(pixels.at(0, lineTop), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.at(15, lineTop), 0u) << "the text glyph is 15 pixels wide";
}

TEST_F(SentenceDisplayTest, AFadingGlyphIsRenderedWithItsAlphaAndTypingStopsAtTheFirstUnseenOne) {
    display.setSentence(23, u"null", u"あい", true, false);
    display.update(0);
    EXPECT_EQ(display.getTextTexture(), nullptr) << "nothing to build while the first glyph is unseen";
    display.update(0);
    const auto& pixels = textPixels();
    // The second glyph still has alpha 0, so the texture is one glyph wide and grows as typing
    // goes on. The first glyph's alpha of 30 is the 0x1E in the pixel.
    EXPECT_EQ(pixels.width(), cell);
    EXPECT_EQ(pixels.at(0, 25), 0x1EFFFFFFu);
}

TEST_F(SentenceDisplayTest, ATextWithoutVisibleLinesBuildsNoTexture) {
    // The leading + leaves the first line empty. The build has to cope with that without throwing,
    // and it makes no texture even though あ stands on the second line.
    display.setSentence(23, u"null", u"+あ", false, true);
    EXPECT_NO_THROW(display.update(0));
    EXPECT_EQ(display.getTextTexture(), nullptr);
}

TEST_F(SentenceDisplayTest, DrawsTheTextWithAShadowAndTheMarkerWhileItBlinks) {
    display.setSentence(23, u"null", u"あ", false, true);
    // One update to start waiting and 20 more until the marker first shows.
    for (int update = 0; update < 21; ++update) {
        display.update(0);
    }
    ASSERT_TRUE(display.isMarkerVisible());
    const auto draws = drawn();
    // The text and then the marker are each drawn twice: a black copy shifted by one pixel right
    // and down, and the white one over it. The order matters, since a shadow drawn later would
    // cover its text.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].texture, display.getTextTexture()->getTexture());
    EXPECT_EQ(draws[0].colour, 0xFF000000u);
    EXPECT_EQ(draws[0].translation.x, 201.0f);
    EXPECT_EQ(draws[0].translation.y, 426.0f);
    EXPECT_EQ(draws[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(draws[1].translation.x, 200.0f);
    EXPECT_EQ(draws[2].texture, display.getMarkerTexture()->getTexture());
    EXPECT_EQ(draws[2].translation.x, static_cast<float>(display.getMarkerX() + 1));
    EXPECT_EQ(draws[3].translation.y, static_cast<float>(display.getMarkerY()));

    // The display looks at the talk area's state on each draw, so changing it here takes effect
    // without another update.
    talkArea.state = ADVTalkArea::FADING_IN;
    EXPECT_TRUE(drawn().empty()) << "only on a shown talk area";
}

TEST_F(SentenceDisplayTest, FadingOutLowersTheTextsAlphaAndHidesTheMarker) {
    display.setSentence(23, u"null", u"あ", false, true);
    for (int update = 0; update < 21; ++update) {
        display.update(0);
    }
    // The button was up for the last 21 updates, so this is a new press, but it only changes the
    // state. The second update takes the first 50 off the alpha: 255 - 50 = 205.
    display.update(advance);
    display.update(advance);
    const auto draws = drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(display.getTextTexture()->getAlpha(), 205);
    EXPECT_EQ(draws[1].colour >> 24, 205u);
}

TEST_F(SentenceDisplayTest, AnUnmeasurableAtSignStillLeavesRoomForEveryLine) {
    // The extent is measured in the constructor, so the failure must be set before this display is
    // built. The fixture's own display already has its measurements.
    text.fail(platform::text::test::TextOperation::textExtent);
    SentenceDisplay unmeasured(device, talkArea);
    // A failed measurement counts as -1 for both width and height, which gives 23 × -1 for x and 3
    // × -1 for y.
    EXPECT_EQ(unmeasured.getMarkerX(), 200 - 23);
    EXPECT_EQ(unmeasured.getMarkerY(), 425 - 3 + 10);
    unmeasured.setSentence(23, u"null", u"あ+い+う", false, true);
    unmeasured.update(0);
    const auto& pixels =
        static_cast<platform::gfx::test::TestTexture*>(unmeasured.getTextTexture()->getTexture())->pixels();
    // With -1 for the name strip the usual sum would be -1 + 69 + 15 = 83 rows, too few for the
    // third line, which starts at row 81 and ends at 104. The texture must reach that end whatever
    // was measured.
    ASSERT_EQ(pixels.height(), 25u + 3 * cell + 2 * 5);
    EXPECT_EQ(pixels.at(0, 25 + 2 * (cell + 5)), 0xFFFFFFFFu) << "the third line";
}

TEST_F(SentenceDisplayTest, WithoutAnyFontNothingIsDrawnAndSentencesStillRun) {
    text.fail(platform::text::test::TextOperation::createFont);
    SentenceDisplay fontless(device, talkArea);
    EXPECT_EQ(fontless.getMarkerTexture(), nullptr);
    fontless.setSentence(23, u"カヤ", u"あい", false, false);
    // The same three updates as with a font: typing counts glyphs and doesn't depend on whether
    // they can be rendered.
    EXPECT_EQ(updatesUntilIdleOf(fontless, complete), 3);
}

// A default glyph is invisible, while one built from a character is opaque at once. A glyph holds
// one character; a longer text is refused by both the constructor and setCharacter(), and the
// constructor's message contains the length it was given.
TEST(GlyphTest, DefaultsAndOneCharacterTexts) {
    const Glyph empty;
    EXPECT_EQ(empty.getAlpha(), 0);
    EXPECT_EQ(empty.getFont().getSize(), 20);
    EXPECT_EQ(empty.getFont().getFace(), u"");
    const Glyph one(u"あ");
    EXPECT_EQ(one.getAlpha(), 255);
    EXPECT_EQ(one.getCharacter(), u"あ");
    try {
        Glyph two(u"あい");
        ADD_FAILURE() << "no exception";
    } catch (const zolt::excp::ArrayIndexOutOfBoundsException& error) {
        EXPECT_NE(std::u16string(error.getMessage()).find(u"2"), std::u16string::npos);
    }
    Glyph changed;
    EXPECT_THROW(changed.setCharacter(u"abc"), zolt::excp::ArrayIndexOutOfBoundsException);
}

TEST_F(SentenceDisplayTest, ARecordedSentenceIsSetAgainAsFarAsTheReaderHadComeWithIt) {
    struct Case {
        const char* what;
        int updates; // after the sentence was set
        int mask;    // held through them
        int recorded;
        int restored;
        int firstAlpha; // of the first glyph right after the restore
    };
    // Three fading glyphs need 13 updates to reach WAITING, so 20 are enough. That sentence comes
    // back as TYPING but fully shown, and one still being typed starts over at alpha 0. A sentence
    // the reader has dismissed does not come back, whether it was still fading or gone; -1 marks
    // that there is no glyph to check.
    const Case cases[] = {
        {"typing", 1, 0, SentenceDisplay::TYPING, SentenceDisplay::TYPING, 0},
        {"waiting for the reader", 20, 0, SentenceDisplay::WAITING, SentenceDisplay::TYPING, 255},
        {"fading out", 2, complete, SentenceDisplay::FADING_OUT, SentenceDisplay::IDLE, -1},
        {"gone", 3, complete, SentenceDisplay::IDLE, SentenceDisplay::IDLE, -1},
    };
    for (const Case& test : cases) {
        display.setSentence(36, u"kaya", u"はい。", true, false);
        for (int update = 0; update < test.updates; ++update) {
            display.update(test.mask);
        }
        ASSERT_EQ(display.getState(), test.recorded) << test.what;
        SentenceDisplay remade(device, talkArea);
        remade.restore(display.record());
        EXPECT_EQ(remade.getState(), test.restored) << test.what;
        // The checks below read the first glyph, and front() on an empty list is undefined.
        if (test.restored == SentenceDisplay::IDLE) {
            EXPECT_TRUE(remade.getGlyphs().empty()) << test.what;
            continue;
        }
        // The brackets must not be added twice: the restored name is the same as after the first
        // setSentence().
        EXPECT_EQ(remade.getName(), u"【kaya】") << test.what;
        EXPECT_EQ(remade.getText(), u"はい。") << test.what;
        ASSERT_EQ(remade.getGlyphs().size(), 3u) << test.what;
        EXPECT_EQ(remade.getGlyphs().front().getFont().getSize(), 36) << test.what;
        EXPECT_EQ(remade.getGlyphs().front().getAlpha(), test.firstAlpha) << test.what;
        remade.update(0);
        remade.update(0);
        // Two updates are plenty for a fully shown sentence, but leave the first glyph of a
        // retyped one at alpha 30. The comparison therefore checks both ways: waiting if shown in
        // full, still typing if not.
        EXPECT_EQ(remade.getState() == SentenceDisplay::WAITING, test.firstAlpha == 255)
            << test.what << ": a sentence the reader was reading waits for the advance button at once";
    }
}

} // namespace
} // namespace kova::adv::cmp
