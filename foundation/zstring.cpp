/*
 * Implements a UTF-16 string on top of std::u16string that cuts incoming text at its first NUL,
 * plus conversions to bytes, decimal text and the shared path buffer. Appends all pass through
 * appendComposed, which applies the length limit; plain text construction and assignment do not.
 */
#include "foundation/zstring.h"

#include "platform/unicode.h"

#include <algorithm>

namespace zolt {

char16_t sharedPathBuffer[sharedPathBufferSize];

namespace {

std::u16string_view upToNul(const std::u16string& text) {
    // Without a NUL, find returns npos and substr then keeps the whole text.
    return std::u16string_view(text).substr(0, text.find(u'\0'));
}

std::u16string_view upToNul(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

std::u16string_view clampToLimit(std::u16string_view text) {
    return text.substr(0, std::min<std::size_t>(text.size(), composeLimit));
}

} // namespace

std::u16string decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

ZString::ZString(const char16_t* text) : std::u16string(upToNul(text)) {}

ZString::ZString(const char* text) : std::u16string(platform::fromUtf8(text ? text : "")) {
    // The view points into this string's own storage, which std::u16string's assign permits.
    assign(upToNul(*this));
}

ZString::ZString(const std::u16string& text) : std::u16string(upToNul(text)) {}

ZString::ZString(const std::uint8_t* bytes, int count) {
    // A negative count becomes 0, so no byte is read.
    const int characters = std::clamp(count, 0, composeLimit);
    for (int i = 0; i < characters; ++i) {
        // The low byte comes first: 0x42, 0x30 gives U+3042. Pairs after a NUL are not read.
        const auto c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (c == u'\0') {
            break;
        }
        push_back(c);
    }
}

ZString& ZString::operator=(const ZString& other) {
    if (this != &other) {
        std::u16string::operator=(other);
    }
    return *this;
}

ZString& ZString::operator=(const std::u16string& text) {
    if (this != &text) {
        assign(upToNul(text));
    }
    return *this;
}

ZString& ZString::operator=(const char16_t* text) {
    assign(upToNul(text));
    return *this;
}

ZString& ZString::operator=(int value) {
    assign(decimal(value));
    return *this;
}

// Joins in a separate string, then cuts the whole result, not just the added part: 1020 characters
// plus 10 leave 1023. A text that was already longer than the limit is shortened as well, even
// when nothing is added.
void ZString::appendComposed(std::u16string_view text) {
    std::u16string composed = *this;
    composed += text;
    assign(clampToLimit(composed));
}

ZString& ZString::operator+=(const ZString& text) {
    appendComposed(text);
    return *this;
}

ZString& ZString::operator+=(const char16_t* text) {
    appendComposed(upToNul(text));
    return *this;
}

ZString& ZString::operator+=(const char* text) {
    appendComposed(ZString(text));
    return *this;
}

ZString& ZString::operator+=(int value) {
    appendComposed(decimal(value));
    return *this;
}

bool ZString::equals(const ZString& other) const {
    return compare(other) == 0;
}

bool ZString::equals(const char16_t* other) const {
    return std::u16string_view(*this) == upToNul(other);
}

int ZString::indexOf(const std::u16string& needle) const {
    const auto position = find(needle);
    return position == npos ? -1 : static_cast<int>(position);
}

int ZString::lastIndexOf(const ZString& needle) const {
    const auto position = rfind(needle);
    return position == npos ? -1 : static_cast<int>(position);
}

// A negative count gives an empty text, and a count past the end stops at the end. A negative
// begin turns into a huge unsigned value and so raises std::out_of_range, while begin equal to the
// length gives an empty text.
ZString ZString::substring(int begin, int count) const {
    return ZString(substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(std::max(count, 0))));
}

ZString ZString::substring(int begin) const {
    return ZString(substr(static_cast<std::size_t>(begin)));
}

ZString ZString::toLowerCase() const {
    ZString lower = *this;
    for (char16_t& c : lower) {
        // Only ASCII letters change; accented and full-width capitals stay as they are.
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return lower;
}

bool ZString::hasExtension(const char* suffix) const {
    const auto dot = rfind(u'.');
    // The suffix is compared without its dot: "a.tar.gz" has the extension "gz", not "tar.gz", and
    // "name." has an empty one.
    const ZString extension = dot == npos ? *this : substring(static_cast<int>(dot) + 1);
    return extension.equals(ZString(suffix));
}

char16_t* ZString::toCharArray() const {
    // At most 1023 characters fit, because the terminating NUL needs the last place. On null the
    // buffer keeps its earlier contents.
    if (size() >= static_cast<std::size_t>(sharedPathBufferSize)) {
        return nullptr;
    }
    std::copy(begin(), end(), sharedPathBuffer);
    sharedPathBuffer[size()] = u'\0';
    return sharedPathBuffer;
}

std::vector<ZByte> ZString::getBytes() const {
    std::vector<ZByte> bytes;
    bytes.reserve(2 * size());
    for (const char16_t c : *this) {
        bytes.emplace_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.emplace_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

} // namespace zolt
