// zolt::util::StringUtil: the integer and truth-value conversions that the text formats' readers use.
#pragma once

#include <string>

namespace zolt::util {

class StringUtil {
public:
    // Leading white space, an optional sign, then decimal digits up to the first other character;
    // no digits give 0 and values beyond 32 bits give the nearest limit. Never raises.
    static int parseInt(const std::u16string& text);
    // Exactly "true" or "false"; anything else raises zolt::excp::NumberFormatException.
    static bool parseBool(const std::u16string& text);
};

} // namespace zolt::util
