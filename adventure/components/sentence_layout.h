// SentenceLayout: a sentence's text laid out for the talk area, its glyphs in reading order and the
// glyph count of each of its three lines: 23 glyphs a line, forced breaks at "+", punctuation that may
// hang past a full line, and an indent for the continuation lines of bracketed speech.
#pragma once

#include "adventure/components/glyph.h"
#include "graphics/draw/font.h"

#include <array>
#include <string_view>
#include <vector>

namespace kova::adv::cmp {

inline constexpr int glyphsPerLine = 23;
inline constexpr int lineCount = 3;

struct SentenceLayout {
    // The glyphs in the font, alpha 255 when instant, else 0 (indent glyphs are 255 always). A text
    // that needs more than three lines raises IllegalArgumentException.
    static SentenceLayout of(std::u16string_view text, const zolt::dxt::Font& font, bool instant);

    std::vector<Glyph> glyphs;
    std::array<TextLine, lineCount> lines{};
};

} // namespace kova::adv::cmp
