/*
 * Checks that valid text survives the way to UTF-8 and back, and that broken input turns into
 * U+FFFD.
 */
#include "platform/unicode.h"

#include <gtest/gtest.h>

namespace {

TEST(Unicode, RoundTripsJapaneseAndAstralText) {
    const std::u16string text = u"Vesk－Halvek－ 終了確認 \U0001F600";
    EXPECT_EQ(platform::fromUtf8(platform::toUtf8(text)), text);
    EXPECT_EQ(platform::toUtf8(u"ソ"), "\xE3\x82\xBD");
}

TEST(Unicode, BrokenInputBecomesReplacementCharacters) {
    // The literal is split because a "b" right after \xFF would be read as another hex digit.
    EXPECT_EQ(platform::fromUtf8("a\xFF"
                                 "b"),
              u"a\uFFFDb");
    // A cut sequence gives one replacement for each of its bytes.
    EXPECT_EQ(platform::fromUtf8("\xE3\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(platform::fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong forms are refused";
    EXPECT_EQ(platform::toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

} // namespace
