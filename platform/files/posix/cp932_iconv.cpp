// Code page 932 through iconv. Windows' own code page 932 is "CP932" to iconv; "SHIFT_JIS" differs from it
// (0x5C is the yen sign there, and the NEC and IBM extensions such as "①" are missing).
#include "platform/files/cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace platform::files {
namespace {

constexpr char16_t replacementCharacter = 0xFFFD;

// One conversion direction, kept open per thread (an iconv descriptor carries state).
class Iconv {
public:
    Iconv(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
        if (descriptor_ == invalid()) {
            throw std::runtime_error("iconv cannot convert between CP932 and UTF-16LE");
        }
    }
    ~Iconv() { iconv_close(descriptor_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts input until it is used up or a sequence cannot be converted, handing each output piece to
    // sink. Returns false when it stopped at a sequence it could not convert (input then points at it).
    template <class Sink> bool convert(const char*& input, std::size_t& left, Sink sink) {
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        while (left > 0) {
            std::array<char, 1024> piece;
            char* out = piece.data();
            std::size_t room = piece.size();
            char* in = const_cast<char*>(input);
            const std::size_t result = iconv(descriptor_, &in, &left, &out, &room);
            input = in;
            sink(piece.data(), static_cast<std::size_t>(out - piece.data()));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                return false;
            }
        }
        return true;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t descriptor_;
};

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

std::u16string fromCp932(std::string_view bytes) {
    thread_local Iconv decoder("UTF-16LE", "CP932");
    std::u16string text;
    const auto appendUtf16Le = [&text](const char* data, std::size_t count) {
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            text += static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                          (static_cast<unsigned char>(data[i + 1]) << 8));
        }
    };
    const char* input = bytes.data();
    std::size_t left = bytes.size();
    while (!decoder.convert(input, left, appendUtf16Le)) {
        text += replacementCharacter;
        ++input;
        --left;
    }
    return text;
}

std::string toCp932(std::u16string_view text) {
    thread_local Iconv encoder("CP932", "UTF-16LE");
    std::string utf16le;
    utf16le.reserve(2 * text.size());
    for (const char16_t c : text) {
        utf16le += static_cast<char>(c & 0xFF);
        utf16le += static_cast<char>(c >> 8);
    }
    std::string bytes;
    const auto append = [&bytes](const char* data, std::size_t count) { bytes.append(data, count); };
    const char* input = utf16le.data();
    std::size_t left = utf16le.size();
    while (!encoder.convert(input, left, append)) {
        const std::size_t unit = static_cast<std::size_t>(input - utf16le.data()) / 2;
        const bool pair = isHighSurrogate(text[unit]) && left >= 4;
        bytes += '?';
        input += pair ? 4 : 2;
        left -= pair ? 4 : 2;
    }
    return bytes;
}

} // namespace platform::files
