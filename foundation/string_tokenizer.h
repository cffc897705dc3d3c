// zolt::util::StringTokenizer: splits a text into tokens at any of a set of delimiter characters.
#pragma once

#include "foundation/zstring.h"

#include <cstddef>
#include <memory>
#include <string>

namespace zolt::util {

// Tokens are cut out of a private copy of the text in place, so every token returned stays readable,
// unchanged, as long as the tokenizer lives. Runs of delimiters never give empty tokens.
class StringTokenizer {
public:
    StringTokenizer(const std::u16string& text, const std::u16string& delimiters);
    StringTokenizer(const StringTokenizer&) = delete;
    StringTokenizer& operator=(const StringTokenizer&) = delete;
    virtual ~StringTokenizer() = default;

    // The next token, NUL-terminated. Raises zolt::excp::NoSuchElementException when no token is
    // left, and again on every later call.
    const char16_t* nextToken();

private:
    bool isDelimiter(char16_t c) const;

    ZString text;
    ZString delimiters;
    std::unique_ptr<char16_t[]> workCopy;
    // Where the search for the next token starts; the terminating NUL once the text is used up.
    std::size_t position = 0;
};

} // namespace zolt::util
