// Fonts, text metrics and extents, and glyph coverage bitmaps: the text services the framework's
// fonts and glyph text use, with the constants of font creation that the framework names.
#pragma once

#include "platform/backend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// Character sets.
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;

// Output and clipping precision, quality.
inline constexpr std::uint8_t OUT_DEFAULT_PRECIS = 0;
inline constexpr std::uint8_t CLIP_CHARACTER_PRECIS = 1;
inline constexpr std::uint8_t ANTIALIASED_QUALITY = 4;

// Pitch (low two bits) and family (high nibble).
inline constexpr std::uint8_t DEFAULT_PITCH = 0;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::uint8_t FF_DONTCARE = 0x00;
inline constexpr std::uint8_t FF_ROMAN = 0x10;
inline constexpr std::uint8_t FF_SWISS = 0x20;
inline constexpr std::uint8_t FF_MODERN = 0x30;

// Weights.
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// Glyph formats: coverage in 17 levels, 0 (empty) to 16 (full).
inline constexpr unsigned GGO_GRAY4_BITMAP = 5;
inline constexpr std::uint8_t fullCoverage = 16;

// What a font is asked for. A positive height is the height of the character cell in pixels.
struct FontRequest {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = DEFAULT_CHARSET;
    std::uint8_t outPrecision = OUT_DEFAULT_PRECIS;
    std::uint8_t clipPrecision = CLIP_CHARACTER_PRECIS;
    std::uint8_t quality = ANTIALIASED_QUALITY;
    std::uint8_t pitchAndFamily = DEFAULT_PITCH;
    std::u16string face;

    bool operator==(const FontRequest&) const = default;
};

// The metrics of a created font, in pixels: height = ascent + descent.
struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
    std::uint8_t charset = DEFAULT_CHARSET;

    bool operator==(const TextMetrics&) const = default;
};

struct Extent {
    int cx = 0;
    int cy = 0;

    bool operator==(const Extent&) const = default;
};

// The placement of one glyph's black box: originX is the box's left column relative to the pen
// position, originY its top row above the baseline; cellIncX and cellIncY advance the pen.
struct GlyphMetrics {
    unsigned blackBoxX = 0;
    unsigned blackBoxY = 0;
    int originX = 0;
    int originY = 0;
    int cellIncX = 0;
    int cellIncY = 0;

    bool operator==(const GlyphMetrics&) const = default;
};

// A glyph's coverage bitmap: blackBoxY rows of blackBoxX levels (0 to 16), one byte each, every
// row padded to a multiple of 4 bytes.
struct GlyphOutline {
    GlyphMetrics metrics;
    std::vector<std::uint8_t> levels;

    // The number of bytes in one row of the bitmap.
    static unsigned pitchOf(unsigned blackBoxX) { return (blackBoxX + 3u) & ~3u; }
};

// A created font. Destroying it deletes the font.
class Font {
public:
    virtual ~Font() = default;
};

class TextService {
public:
    virtual ~TextService() = default;

    // A font as near to the request as the installed fonts allow; null when none can be made.
    virtual std::unique_ptr<Font> createFont(const FontRequest& request) = 0;
    virtual std::optional<TextMetrics> textMetrics(const Font& font) = 0;
    // The size of a line of text drawn in the font: the sum of the advances by the cell height.
    virtual std::optional<Extent> textExtent(const Font& font, std::u16string_view text) = 0;
    // One character's glyph in the given format (GGO_GRAY4_BITMAP), upright; nothing when it cannot
    // be read.
    virtual std::optional<GlyphOutline> glyphOutline(const Font& font, char32_t character,
                                                     unsigned format) = 0;
};

// The code point that starts at text[at] (a surrogate pair read as one), moving at past it; an
// unpaired surrogate stands for itself.
inline char32_t nextCodePoint(std::u16string_view text, std::size_t& at) {
    const char16_t first = text[at++];
    const bool pairs =
        first >= 0xD800 && first < 0xDC00 && at < text.size() && text[at] >= 0xDC00 && text[at] < 0xE000;
    if (!pairs) {
        return first;
    }
    const char32_t high = static_cast<char32_t>(first - 0xD800) << 10;
    return 0x10000 + high + static_cast<char32_t>(text[at++] - 0xDC00);
}

} // namespace platform::text

template <> platform::text::TextService& platform::Backend<platform::text::TextService>::real();

namespace platform::text {

inline TextService& textService() {
    return Backend<TextService>::get();
}

} // namespace platform::text
