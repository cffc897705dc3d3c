// Finds the installed font file that fontconfig chooses for a font request.
#pragma once

#include "platform/text/text_service.h"

#include <optional>
#include <string>

namespace platform::text::freetype {

struct MatchedFont {
    std::string file;
    int index = 0;
    // The installed face lacks the asked-for weight or slant, so the glyphs are made bolder or slanted.
    bool embolden = false;
    bool oblique = false;
};

// The fontconfig language that a character set implies ("ja" for Shift-JIS), or null for none.
const char* languageOf(std::uint8_t charset);

// The face name is matched together with the character set's language, so that a Japanese face
// name that is not installed resolves to an installed Japanese font rather than to a Latin one.
std::optional<MatchedFont> matchFont(const FontRequest& request);

} // namespace platform::text::freetype
