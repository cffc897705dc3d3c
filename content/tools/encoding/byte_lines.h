// Lines of the game's byte files: a 32-bit little-endian count, then that many UTF-16LE code units.
#pragma once

#include "content/tools/encoding/byte_order.h"

#include <cstdint>
#include <string_view>

namespace vesk::content {

// The two keys of a byte file: intKey is XORed into the count, stringKey into every text byte.
struct LineKeys {
    std::uint32_t intKey = 0;
    std::uint8_t stringKey = 0;
};

// Appends one line. An empty text appends nothing, as the game's own writer does, so that a reader
// never meets a count that is the last value of the file.
void appendLine(Bytes& out, std::u16string_view text, LineKeys keys);

// Encodes UTF-8 text, one line per input line (LF or CRLF), into byte-file lines. Empty lines are
// dropped; every reader of these files skips them anyway.
Bytes encodeTextLines(std::string_view utf8Text, LineKeys keys);

} // namespace vesk::content
