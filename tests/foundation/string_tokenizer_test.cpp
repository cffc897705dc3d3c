/*
 * Checks how a text is cut into tokens at a set of delimiter characters and how long the results
 * stay usable. A tokenizer is built from text and delimiters, then nextToken is called until it
 * raises NoSuchElementException, which is the end signal the tests rely on. The table of cases
 * goes through allTokens, while the remaining tests call nextToken directly to look at the end, at
 * token lifetime and at ownership of the text.
 */
#include "foundation/string_tokenizer.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using zolt::excp::NoSuchElementException;
using zolt::util::StringTokenizer;

namespace {

// Every token up to the exception that ends the text.
std::vector<std::u16string> allTokens(StringTokenizer& tokenizer) {
    // The loop has no other way out than the exception. Tokens are copied into strings here; an
    // exception of another type passes through and fails the test.
    std::vector<std::u16string> tokens;
    try {
        for (;;) {
            tokens.emplace_back(tokenizer.nextToken());
        }
    } catch (const NoSuchElementException&) {
    }
    return tokens;
}

struct SplitCase {
    const char16_t* text;
    const char16_t* delimiters;
    std::vector<std::u16string> tokens;
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, GivesOnlyTheNonEmptyRunsBetweenDelimiters) {
    StringTokenizer tokenizer(GetParam().text, GetParam().delimiters);
    EXPECT_EQ(allTokens(tokenizer), GetParam().tokens);
}

// Adjacent delimiters count as one gap: "] = " separates VOLUMEse from 80 without giving empty
// tokens. Delimiters alone give no tokens at all, and an empty delimiter set gives the whole text
// as one.
INSTANTIATE_TEST_SUITE_P(
    Texts, Splitting,
    ::testing::Values(SplitCase{u"[VOLUMEse] = 80", u"[], =", {u"VOLUMEse", u"80"}},
                      SplitCase{u"a,,b", u",", {u"a", u"b"}}, SplitCase{u",,  a b,", u", ", {u"a", u"b"}},
                      SplitCase{u"layer:1,chip.ztx", u",:", {u"layer", u"1", u"chip.ztx"}},
                      SplitCase{u"no delimiters here", u"", {u"no delimiters here"}},
                      SplitCase{u"abc", u"xyz", {u"abc"}}, SplitCase{u"", u",", {}},
                      SplitCase{u",,,", u",", {}}, SplitCase{u"背景　画像", u"　", {u"背景", u"画像"}}));

TEST(StringTokenizer, KeepsRaisingOnceTheTokensAreUsedUp) {
    for (const char16_t* text : {u"", u"one"}) {
        StringTokenizer tokenizer(text, u" ");
        allTokens(tokenizer);
        // Two calls show that the end is a lasting state, not something reported once.
        for (int call = 0; call < 2; ++call) {
            try {
                tokenizer.nextToken();
                FAIL() << "a token after the end";
            } catch (const NoSuchElementException& e) {
                EXPECT_EQ(std::u16string(e.getMessage()), u"NoSuchElementException::値が取得できません。");
            }
        }
    }
}

TEST(StringTokenizer, EarlierTokensStayReadableAndUnchanged) {
    StringTokenizer tokenizer(u"alpha beta gamma", u" ");
    const char16_t* alpha = tokenizer.nextToken();
    const char16_t* beta = tokenizer.nextToken();
    // This third call matters: a tokenizer that reused one buffer would now show gamma through the
    // two earlier pointers.
    tokenizer.nextToken();
    EXPECT_EQ(std::u16string(alpha), u"alpha");
    EXPECT_EQ(std::u16string(beta), u"beta");
}

TEST(StringTokenizer, WorksOnItsOwnCopyOfTheText) {
    std::u16string text = u"left right";
    StringTokenizer tokenizer(text, u" ");
    // The new text is as long as the old, ten characters, so it can overwrite the same buffer; a
    // tokenizer that only referred to it would return x's.
    text.assign(u"xxxxxxxxxx");
    EXPECT_EQ(std::u16string(tokenizer.nextToken()), u"left");
    EXPECT_EQ(std::u16string(tokenizer.nextToken()), u"right");
}

static_assert(!std::is_copy_constructible_v<StringTokenizer> && !std::is_copy_assignable_v<StringTokenizer>,
              "a copy would share the token storage");

} // namespace
