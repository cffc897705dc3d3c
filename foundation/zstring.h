// zolt::ZString, the framework's UTF-16 text type, and ZByte, the byte unit of its little-endian form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zolt {

// A one-byte value object; the unit of ZString::getBytes.
class ZByte {
public:
    ZByte() = default;
    ZByte(std::uint8_t byte) : value(byte) {}
    ZByte(const ZByte&) = default;
    ZByte& operator=(const ZByte&) = default;
    virtual ~ZByte() = default;

    std::uint8_t value = 0;
};

// Composed texts (appends, integer assignment, byte-pair construction) hold at most this many characters.
inline constexpr int composeLimit = 1023;
inline constexpr int sharedPathBufferSize = 1024;

// The one process-wide buffer through which paths and byte-file lines pass. Main thread only; a
// pointer into it is valid until the next operation that fills it.
extern char16_t sharedPathBuffer[sharedPathBufferSize];

class ZString : public std::u16string {
public:
    ZString() = default;
    ZString(const char16_t* text);
    // Narrow texts are UTF-8 (the system's multibyte code page on Linux).
    ZString(const char* text);
    ZString(const std::u16string& text);
    // count characters from 2 x count little-endian bytes; ends early at a NUL character.
    ZString(const std::uint8_t* bytes, int count);
    ZString(const ZString&) = default;
    ZString(ZString&&) = default;
    virtual ~ZString() = default;

    ZString& operator=(const ZString& other);
    ZString& operator=(ZString&&) = default;
    ZString& operator=(const std::u16string& text);
    ZString& operator=(const char16_t* text);
    ZString& operator=(int value);

    ZString& operator+=(const ZString& text);
    ZString& operator+=(const char16_t* text);
    ZString& operator+=(const char* text);
    ZString& operator+=(int value);

    int length() const { return static_cast<int>(size()); }
    bool equals(const ZString& other) const;
    bool equals(const char16_t* other) const;
    int indexOf(const std::u16string& needle) const;
    int lastIndexOf(const ZString& needle) const;
    char16_t charAt(int index) const { return (*this)[static_cast<std::size_t>(index)]; }
    // Raise std::out_of_range when begin lies beyond the end.
    ZString substring(int begin, int count) const;
    ZString substring(int begin) const;
    ZString toLowerCase() const;
    // True when the text after the last "." (the whole text when it has none) equals suffix,
    // case-sensitively.
    bool hasExtension(const char* suffix) const;
    // The text in sharedPathBuffer, or null when it has 1024 characters or more.
    char16_t* toCharArray() const;
    // The text as UTF-16LE bytes, low byte first, without a terminator.
    std::vector<ZByte> getBytes() const;

private:
    void appendComposed(std::u16string_view text);
};

// The decimal form of a value ("%d").
std::u16string decimal(int value);

} // namespace zolt
