/*
 * Walks a sentence once and turns it into a flat list of glyphs plus a count for each line, by
 * which the list can be cut into lines again. LayoutBuilder tracks the column as glyphs arrive and
 * writes a line's count only when that line ends. A text that runs out of lines raises an
 * exception, so no partial layout comes out.
 */
#include "adventure/components/sentence_layout.h"

#include "foundation/exceptions.h"

namespace kova::adv::cmp {
namespace {

using zolt::dxt::Font;

// Glyphs that may stand past the end of a full line.
constexpr std::u16string_view hangingGlyphs = u"、。…♪☆★！？）」％～";
constexpr char16_t forcedBreak = u'+';
constexpr char16_t indentGlyph = u'\u3000';
constexpr int fullAlpha = 255;

bool isHanging(char16_t character) {
    return hangingGlyphs.find(character) != std::u16string_view::npos;
}

// Bracketed speech: continuation lines start with the indent glyph.
bool isIndented(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    return (text.front() == u'「' && text.back() == u'」') || (text.front() == u'（' && text.back() == u'）');
}

// The view points at the referenced character itself, which is why characters are handed down by
// reference.
std::u16string_view oneCharacter(const char16_t& character) {
    return {&character, 1};
}

[[noreturn]] void throwTooLong(std::u16string_view text) {
    zolt::ZString message(u"SentenceDisplay::setSentence()内で例外発生。文章が3行に収まりません。：");
    message += zolt::ZString(std::u16string(text));
    throw zolt::excp::IllegalArgumentException(message.c_str());
}

// Places the glyphs one by one, keeping the line and column reached.
class LayoutBuilder {
public:
    // Bracketed speech gets 24 places a line: the opening bracket or the indent takes one and 23
    // are left.
    LayoutBuilder(std::u16string_view text, const Font& font, bool instant)
        : text_(text), font_(font), alpha_(instant ? fullAlpha : 0), indented_(isIndented(text)),
          capacity_(glyphsPerLine + (indented_ ? 1 : 0)) {}

    SentenceLayout layOut() {
        for (const char16_t& character : text_) {
            place(character);
        }
        if (!full_) {
            endLine();
        }
        return std::move(layout_);
    }

private:
    void place(const char16_t& character) {
        if (full_) {
            // Only further breaks may follow a break at the end of the last line.
            if (character != forcedBreak) {
                throwTooLong(text_);
            }
            return;
        }
        // A full line wraps only when a further glyph arrives, so a "+" right after 23 glyphs
        // makes one break, not an empty line.
        if (character == forcedBreak) {
            breakLine();
            return;
        }
        // After 23 plain glyphs "。" becomes the 24th on the same line, and more such marks may
        // follow it; the next other glyph wraps.
        if (column_ < capacity_ || isHanging(character)) {
            append(character, alpha_);
            return;
        }
        if (isLastLine()) {
            throwTooLong(text_);
        }
        breakLine();
        append(character, alpha_);
    }

    void breakLine() {
        endLine();
        if (isLastLine()) {
            full_ = true;
            return;
        }
        ++line_;
        column_ = 0;
        // The indent counts as a glyph, so the new line starts with column_ at 1.
        if (indented_) {
            append(indentGlyph, fullAlpha);
        }
    }

    void append(const char16_t& character, int alpha) {
        layout_.glyphs.emplace_back(oneCharacter(character), font_, alpha);
        ++column_;
    }

    void endLine() { layout_.lines[static_cast<std::size_t>(line_)].count = column_; }
    bool isLastLine() const { return line_ == lineCount - 1; }

    std::u16string_view text_;
    const Font& font_;
    int alpha_;
    bool indented_;
    int capacity_;
    int line_ = 0;
    int column_ = 0;
    bool full_ = false;
    SentenceLayout layout_;
};

} // namespace

SentenceLayout SentenceLayout::of(std::u16string_view text, const Font& font, bool instant) {
    return LayoutBuilder(text, font, instant).layOut();
}

} // namespace kova::adv::cmp
