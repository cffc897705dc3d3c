/*
 * Checks the conversion of UTF-16 text to numbers and truth values, which treat bad input in
 * opposite ways. parseInt takes what it can from the front and falls back to 0 or to the nearest
 * limit, while parseBool demands an exact word and raises NumberFormatException otherwise.
 */
#include "foundation/string_util.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <string>

using zolt::excp::NumberFormatException;
using zolt::util::StringUtil;

namespace {

struct IntCase {
    std::u16string text;
    int value;
};

class ParseInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseInt, ReadsTheLeadingDecimalNumberAndNeverRaises) {
    EXPECT_EQ(StringUtil::parseInt(GetParam().text), GetParam().value);
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is not
// an ASCII digit: "12abc" gives 12, "+-5" and full-width digits give 0. Values out of range stick
// to the nearest limit, so 2147483648 becomes 2147483647. The last literal is split so that its
// zero character and the 2 don't merge into one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseInt,
    ::testing::Values(IntCase{u"42", 42}, IntCase{u"-7", -7}, IntCase{u"+15", 15}, IntCase{u"   12", 12},
                      IntCase{u"\t\r\n 3", 3}, IntCase{u"12abc", 12}, IntCase{u"8 9", 8}, IntCase{u"abc", 0},
                      IntCase{u"", 0}, IntCase{u"-", 0}, IntCase{u"- 5", 0}, IntCase{u"+-5", 0},
                      IntCase{u"007", 7}, IntCase{u"2147483647", 2147483647},
                      IntCase{u"-2147483648", -2147483647 - 1}, IntCase{u"2147483648", 2147483647},
                      IntCase{u"-2147483649", -2147483647 - 1}, IntCase{u"99999999999", 2147483647},
                      IntCase{u"-99999999999", -2147483647 - 1},
                      IntCase{u"123456789012345678901234567890", 2147483647}, IntCase{u"１２", 0},
                      IntCase{std::u16string(u"4\0"
                                             u"2",
                                             3),
                              4}));

TEST(ParseBool, AcceptsExactlyTrueAndFalse) {
    EXPECT_TRUE(StringUtil::parseBool(u"true"));
    EXPECT_FALSE(StringUtil::parseBool(u"false"));
}

TEST(ParseBool, RefusesAnythingElseNamingTheText) {
    // Unlike parseInt, nothing is trimmed and case matters. The message ends with the refused text
    // exactly as given, blanks included.
    for (const std::u16string text : {u"True", u"FALSE", u"true ", u" false", u"1", u""}) {
        try {
            StringUtil::parseBool(text);
            FAIL() << "accepted a malformed truth value";
        } catch (const NumberFormatException& e) {
            EXPECT_EQ(std::u16string(e.getMessage()), u"文字列がbool値のフォーマットでありません。：" + text);
        }
    }
}

} // namespace
