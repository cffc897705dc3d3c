/*
 * Turns text into the game's byte-file lines. encodeTextLines cuts the UTF-8 input at line feeds
 * and converts each piece to UTF-16, and appendLine adds it to the output under the keys.
 */
#include "content/tools/encoding/byte_lines.h"

#include "platform/unicode.h"

namespace vesk::content {

void appendLine(Bytes& out, std::u16string_view text, LineKeys keys) {
    if (text.empty()) {
        return;
    }
    // Counts UTF-16 units, not bytes: a count of 3 is followed by 6 bytes.
    appendLittle32(out, static_cast<std::uint32_t>(text.size()) ^ keys.intKey);
    for (char16_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit) ^ keys.stringKey);
        out.push_back(static_cast<std::uint8_t>(unit >> 8) ^ keys.stringKey);
    }
}

Bytes encodeTextLines(std::string_view utf8Text, LineKeys keys) {
    Bytes out;
    while (!utf8Text.empty()) {
        const std::size_t end = utf8Text.find('\n');
        std::string_view line = utf8Text.substr(0, end);
        // A last line without a line feed leaves nothing over, which ends the loop.
        utf8Text = end == std::string_view::npos ? std::string_view() : utf8Text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        appendLine(out, platform::fromUtf8(line), keys);
    }
    return out;
}

} // namespace vesk::content
