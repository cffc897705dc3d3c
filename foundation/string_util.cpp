/*
 * Turns text into an integer or a truth value by hand-written scanning that depends on no locale.
 * The integer reader accepts whatever leading part it can use, while the truth-value reader
 * demands an exact match.
 */
#include "foundation/string_util.h"

#include "foundation/exceptions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zolt::util {
namespace {

bool isBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

int StringUtil::parseInt(const std::u16string& text) {
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    // The sign is noted before it is skipped, and only one is taken: "-5x" gives -5, while "--5"
    // stops at the second sign and gives 0.
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    // The magnitude stops growing once it is past every 32-bit value, so it cannot overflow.
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // The cap is 2147483648, one above the largest int, so that a negated magnitude can still
        // reach -2147483648. Positive values are cut to 2147483647 below.
        magnitude = std::min(magnitude * 10 + (text[i] - u'0'), largest + 1);
    }
    const std::int64_t value = negative ? -magnitude : std::min(magnitude, largest);
    return static_cast<int>(value);
}

bool StringUtil::parseBool(const std::u16string& text) {
    if (text == u"true") {
        return true;
    }
    if (text == u"false") {
        return false;
    }
    throw excp::NumberFormatException(u"文字列がbool値のフォーマットでありません。：", text.c_str());
}

} // namespace zolt::util
