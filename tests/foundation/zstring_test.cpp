/*
 * Checks ZString's construction, appending, searching, cutting, comparison and conversion to and
 * from bytes. The extension rule runs from a table of cases; the other rules have a test each. Two
 * limits meet here: appended text is cut at 1023 characters, while toCharArray refuses a longer
 * text with null. toCharArray copies into the global sharedPathBuffer, so its result lasts only
 * until the next use of that buffer.
 */
#include "foundation/zstring.h"

#include <gtest/gtest.h>

#include <stdexcept>

using zolt::ZString;

namespace {

struct ExtensionCase {
    const char16_t* text;
    const char* suffix;
    bool expected;
};

class ZStringExtension : public ::testing::TestWithParam<ExtensionCase> {};

// The suffix must equal everything after the last dot, case included: "a.b.wav" yields "wav", so
// "b.wav" fails. Without a dot the whole text is compared. Folder separators do not matter, so
// "dir.d/file" yields "d/file".
TEST_P(ZStringExtension, ComparesTheTextAfterTheLastDot) {
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(ZString(c.text).hasExtension(c.suffix), c.expected) << ZString(c.text).size();
}

INSTANTIATE_TEST_SUITE_P(Cases, ZStringExtension,
                         ::testing::Values(ExtensionCase{u"image/kaya_walk.ztx", "ztx", true},
                                           ExtensionCase{u"IMAGE/KAYA_WALK.ZTX", "ztx", false},
                                           ExtensionCase{u"a.b.wav", "wav", true},
                                           ExtensionCase{u"a.b.wav", "b.wav", false},
                                           ExtensionCase{u"noextension", "noextension", true},
                                           ExtensionCase{u"script/prolog.dat", "txt", false},
                                           ExtensionCase{u"dir.d/file", "d/file", true},
                                           ExtensionCase{u"", "", true}));

TEST(ZString, AppendsIntegersInDecimal) {
    ZString text(u"a");
    text += -5;
    EXPECT_EQ(text, u"a-5");
    ZString zero;
    // The literal 0 could also be a null pointer; the integer assignment has to win and give "0".
    zero = 0;
    EXPECT_EQ(zero, u"0");
}

TEST(ZString, AppendsEveryKindOfText) {
    ZString text(u"image/");
    text += ZString(u"kaya");
    text += u"_walk";
    text += ".ztx";
    EXPECT_EQ(text, u"image/kaya_walk.ztx");
}

TEST(ZString, ComposedTextStopsAt1023Characters) {
    ZString text(std::u16string(1000, u'x').c_str());
    // 1000 and 100 would make 1100, so only 23 of the added characters fit.
    text += std::u16string(100, u'y').c_str();
    EXPECT_EQ(text.length(), 1023);
}

TEST(ZString, ToCharArrayAcceptsUpTo1023Characters) {
    const ZString fits(std::u16string(1023, u'p'));
    ASSERT_EQ(fits.toCharArray(), zolt::sharedPathBuffer);
    EXPECT_EQ(std::u16string(zolt::sharedPathBuffer), fits);

    // Construction does not cut at 1023 as appending does, so a text this long can exist and has
    // to be refused.
    const ZString tooLong(std::u16string(1024, u'q'));
    EXPECT_EQ(tooLong.toCharArray(), nullptr);
    EXPECT_EQ(zolt::sharedPathBuffer[0], u'p') << "a refused text leaves the buffer as it was";
}

TEST(ZString, BytePairConstructorReadsLittleEndianAndStopsAtNul) {
    // The count is in byte pairs, low byte first: 0x41, 0x00 is "A". The third of the four pairs
    // is zero and ends the text before 0x43.
    const std::uint8_t ab[] = {0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x43, 0x00};
    EXPECT_EQ(ZString(ab, 4), u"AB");
    const std::uint8_t yo[] = {0xE8, 0x30};
    EXPECT_EQ(ZString(yo, 1), u"\u30E8");
}

TEST(ZString, GetBytesIsUtf16LittleEndian) {
    const auto a = ZString(u"A").getBytes();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].value, 0x41);
    EXPECT_EQ(a[1].value, 0x00);
    const auto hiragana = ZString(u"\u3042").getBytes();
    ASSERT_EQ(hiragana.size(), 2u);
    EXPECT_EQ(hiragana[0].value, 0x42);
    EXPECT_EQ(hiragana[1].value, 0x30);
    EXPECT_TRUE(ZString().getBytes().empty());
}

TEST(ZString, SearchesForNeedles) {
    const ZString text(u"charamove 1 2");
    EXPECT_EQ(text.indexOf(u""), 0);
    // An empty needle is found at the start by indexOf and at the end by lastIndexOf.
    EXPECT_EQ(text.lastIndexOf(ZString()), text.length());
    EXPECT_EQ(text.indexOf(u"charamove"), 0);
    EXPECT_EQ(ZString(u"bg 1").indexOf(u"charamove"), -1);
    EXPECT_EQ(ZString(u"a.b.c").lastIndexOf(ZString(u".")), 3);
}

TEST(ZString, SubstringsStopAtTheEndAndRefuseABeginBeyondIt) {
    const ZString text(u"abcd");
    EXPECT_EQ(text.substring(4), u"");
    EXPECT_THROW(text.substring(5), std::out_of_range);
    // The second argument is a count, not an end index, and is cut to what is left.
    EXPECT_EQ(text.substring(2, 2), u"cd");
    EXPECT_EQ(text.substring(2, 100), u"cd");
}

TEST(ZString, LowerCasesOnlyAsciiCapitals) {
    // U+FF21 is the full-width A, which stays as it is.
    EXPECT_EQ(ZString(u"ABC\uFF21").toLowerCase(), u"abc\uFF21");
}

TEST(ZString, EqualityIsCaseSensitive) {
    EXPECT_TRUE(ZString(u"KEYjump").equals(u"KEYjump"));
    EXPECT_FALSE(ZString(u"KEYjump").equals(ZString(u"keyjump")));
    EXPECT_TRUE(ZString().equals(static_cast<const char16_t*>(nullptr)));
}

TEST(ZString, ConstructionStopsAtTheFirstNul) {
    // The explicit length of 5 carries the NUL into the string; without it the literal would
    // already end at "ab".
    const std::u16string withNul(u"ab\0cd", 5);
    EXPECT_EQ(ZString(withNul), u"ab");
    ZString assigned;
    assigned = withNul;
    EXPECT_EQ(assigned, u"ab");
    EXPECT_EQ(ZString(static_cast<const char16_t*>(nullptr)), u"");
}

TEST(ZString, NarrowTextIsUtf8) {
    EXPECT_EQ(ZString("sound/start.wav"), u"sound/start.wav");
    EXPECT_EQ(ZString("\xE3\x81\x82"), u"\u3042");
}

} // namespace
