/*
 * Builds glyphs and keeps the rule that each holds at most one UTF-16 unit, as both constructors
 * taking a character go through setCharacter(); an empty text is accepted and leaves none.
 */
#include "adventure/components/glyph.h"

#include "foundation/exceptions.h"

namespace kova::adv::cmp {

Glyph::Glyph() = default;

Glyph::Glyph(std::u16string_view character) : alpha_(255) {
    setCharacter(character);
}

Glyph::Glyph(std::u16string_view character, const zolt::dxt::Font& font, int alpha)
    : alpha_(alpha), font_(font) {
    setCharacter(character);
}

void Glyph::setCharacter(std::u16string_view character) {
    if (character.size() > 1) {
        throw zolt::excp::ArrayIndexOutOfBoundsException(static_cast<int>(character.size()));
    }
    character_ = std::u16string(character);
}

} // namespace kova::adv::cmp
