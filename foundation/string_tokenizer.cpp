/*
 * Walks one position forward through a writable copy of the text, and each call cuts off the next
 * token by overwriting the delimiter behind it with NUL. The original text serves only for its
 * length.
 */
#include "foundation/string_tokenizer.h"

#include "foundation/exceptions.h"

#include <algorithm>

namespace zolt::util {

StringTokenizer::StringTokenizer(const std::u16string& text, const std::u16string& delimiters)
    : text(text), delimiters(delimiters), workCopy(std::make_unique<char16_t[]>(this->text.size() + 1)) {
    std::copy(this->text.begin(), this->text.end(), workCopy.get());
    workCopy[this->text.size()] = u'\0';
}

bool StringTokenizer::isDelimiter(char16_t c) const {
    return delimiters.find(c) != std::u16string::npos;
}

const char16_t* StringTokenizer::nextToken() {
    const std::size_t end = text.size();
    while (position < end && isDelimiter(workCopy[position])) {
        ++position;
    }
    if (position == end) {
        throw excp::NoSuchElementException();
    }
    const std::size_t tokenStart = position;
    while (position < end && !isDelimiter(workCopy[position])) {
        ++position;
    }
    // The cut consumes one delimiter. With "a,,b" and "," the first call returns "a" and leaves
    // position at 2; the next skips index 2 and returns "b". A token that reaches the end relies
    // on the NUL the constructor placed.
    if (position < end) {
        workCopy[position++] = u'\0';
    }
    return workCopy.get() + tokenStart;
}

} // namespace zolt::util
