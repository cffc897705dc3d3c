// Appending integers to byte buffers in the two byte orders the data files use.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::content {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x1234 is stored as 34 12. The narrowing cast keeps the low eight bits, so no
// mask is needed.
inline void appendLittle16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendLittle32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void appendBig16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void appendBig32(Bytes& out, std::uint32_t value) {
    // Top byte first: 0x01020304 gives 01 02 03 04. The shift must stay signed, since the loop
    // ends when it drops to -8.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Writes neither a length nor the closing zero, so a four-letter chunk tag takes exactly four
// bytes.
inline void appendText(Bytes& out, const char* text) {
    for (; *text != '\0'; ++text) {
        out.push_back(static_cast<std::uint8_t>(*text));
    }
}

} // namespace vesk::content
