// Glyph: one character of a sentence as the sentence display types it, with its alpha and font;
// TextLine: the number of glyphs on one line of the talk area.
#pragma once

#include "foundation/zstring.h"
#include "graphics/draw/font.h"

#include <string_view>

namespace kova::adv::cmp {

class Glyph {
public:
    // No character, alpha 0, a 20-pixel font without face name.
    Glyph();
    // Alpha 255 and the 20-pixel font without face name. A text longer than one character raises
    // ArrayIndexOutOfBoundsException with its length.
    explicit Glyph(std::u16string_view character);
    Glyph(std::u16string_view character, const zolt::dxt::Font& font, int alpha);

    const zolt::ZString& getCharacter() const { return character_; }
    // Raises ArrayIndexOutOfBoundsException with the length for a text longer than one character.
    void setCharacter(std::u16string_view character);
    int getAlpha() const { return alpha_; }
    void setAlpha(int alpha) { alpha_ = alpha; }
    zolt::dxt::Font& getFont() { return font_; }
    const zolt::dxt::Font& getFont() const { return font_; }
    // Copies the record; the glyph's cached platform font is dropped.
    void setFont(const zolt::dxt::Font& font) { font_ = font; }

private:
    zolt::ZString character_;
    int alpha_ = 0;
    zolt::dxt::Font font_ = zolt::dxt::Font::emptyFont();
};

struct TextLine {
    int count = 0;
};

} // namespace kova::adv::cmp
