/*
 * Creates fonts by matching a request to a file, opening that file as a FreeType face and deriving
 * pixel metrics from its design units; later calls load glyphs from the face to measure text or to
 * produce coverage levels. Matches and opened faces are cached in the service, and fonts with the
 * same file, index and requested height share one face. A face has a single glyph slot that each
 * load overwrites, so the service mutex is held from the load until the slot has been read.
 * Metrics are computed once, when the font is built.
 */
#include "platform/text/freetype/freetype_text_service.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace platform::text::freetype {
namespace {

// A font whose cell height (ascent + descent, as the font's Windows metrics give them) is the
// requested height; a negative height asks for that em size instead.
constexpr int defaultCellHeight = 16;

// The vertical design metrics a font is sized and measured by, in font units.
struct DesignMetrics {
    int ascent;
    int descent;
    int lineGap;
};

// Prefers the OS/2 Windows metrics, then the face's own ascender and descender, then the bare em
// square. FreeType gives the descender as a negative number, hence the sign changes. With Windows
// values 1800 and 400, an ascender of 1900, a descender of -500 and no hhea line gap, the result
// is 1800, 400 and a gap of 2400 - 2200 = 200.
DesignMetrics designMetricsOf(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const int hheaHeight = face->ascender - face->descender + (hhea ? hhea->Line_Gap : 0);
    // FreeType marks an absent OS/2 table with version 0xFFFF, and a zero cell would be useless as
    // a divisor, so both cases fall through.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        const int cell = os2->usWinAscent + os2->usWinDescent;
        return {os2->usWinAscent, os2->usWinDescent, std::max(0, hheaHeight - cell)};
    }
    if (face->ascender - face->descender > 0) {
        return {face->ascender, -face->descender, hhea ? std::max<int>(0, hhea->Line_Gap) : 0};
    }
    return {face->units_per_EM, 0, 0};
}

int roundToInt(double value) {
    return static_cast<int>(std::lround(value));
}

class FreeTypeFont final : public Font {
public:
    // Fonts of one file and cell height share their face, which holds the size.
    FreeTypeFont(std::shared_ptr<FT_FaceRec_> face, const FontRequest& request, const MatchedFont& matched)
        : face_(std::move(face)), embolden_(matched.embolden), oblique_(matched.oblique) {
        // The order matters: measure reads the design metrics, cell height, em size and scale that
        // size stores. Setting the size also changes the shared face, which does no harm because
        // the fonts sharing it were requested with the same height.
        size(request);
        measure(request);
    }

    FT_Face face() const { return face_.get(); }
    const TextMetrics& metrics() const { return metrics_; }

    // Loads a character's glyph into the face's slot, with the synthetic bold and slant applied.
    bool load(char32_t character) const {
        // Embedded bitmaps are skipped so that the slot holds an outline, which the slant and
        // emboldening below can reshape.
        if (FT_Load_Char(face(), character, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
            return false;
        }
        if (oblique_) {
            FT_GlyphSlot_Oblique(face()->glyph);
        }
        if (embolden_) {
            FT_GlyphSlot_Embolden(face()->glyph);
        }
        return true;
    }

    // Reads the glyph loaded last, so load must have succeeded first. The advance is in 1/64 pixel
    // and is rounded: 650 gives 10 and 672, which is 10.5 pixels, gives 11.
    int advance() const { return static_cast<int>((face()->glyph->advance.x + 32) >> 6); }

private:
    // Derives cell height and em size from each other. For a face with 1000 units per em and a
    // design cell of 1200, a height of -20 means a 20 pixel em and a 24 pixel cell, while a height
    // of 24 leads to the same pair; the scale is then 24 / 1200 = 0.02.
    void size(const FontRequest& request) {
        design_ = designMetricsOf(face());
        const int designCell = std::max(1, design_.ascent + design_.descent);
        if (request.height < 0) {
            emPixels_ = -request.height;
            cellHeight_ = roundToInt(static_cast<double>(emPixels_) * designCell / face()->units_per_EM);
        } else {
            cellHeight_ = request.height > 0 ? request.height : defaultCellHeight;
            emPixels_ = static_cast<double>(cellHeight_) * face()->units_per_EM / designCell;
        }
        scale_ = static_cast<double>(cellHeight_) / designCell;
        // Sizes are passed in 1/64 point, and at 72 dpi one point is one pixel, so a 20 pixel em
        // is sent as 1280.
        FT_Set_Char_Size(face(), 0, roundToInt(emPixels_ * 64.0), 72, 72);
    }

    void measure(const FontRequest& request) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face(), FT_SFNT_OS2));
        metrics_.height = cellHeight_;
        // The ascent is capped at the cell height and the descent takes the remainder, so the two
        // always add up to the height despite rounding.
        metrics_.ascent = std::min(cellHeight_, roundToInt(design_.ascent * scale_));
        metrics_.descent = cellHeight_ - metrics_.ascent;
        metrics_.internalLeading = std::max(0, cellHeight_ - roundToInt(emPixels_));
        metrics_.externalLeading = roundToInt(design_.lineGap * scale_);
        metrics_.aveCharWidth = os2 ? roundToInt(os2->xAvgCharWidth * scale_) : roundToInt(emPixels_ / 2);
        metrics_.maxCharWidth = roundToInt(face()->max_advance_width * scale_);
        metrics_.weight = request.weight > 0 ? request.weight : FW_NORMAL;
        metrics_.italic = request.italic;
        metrics_.underlined = request.underline;
        metrics_.struckOut = request.strikeOut;
        metrics_.charset = request.charset;
    }

    std::shared_ptr<FT_FaceRec_> face_;
    bool embolden_;
    bool oblique_;
    DesignMetrics design_{};
    int cellHeight_ = 0;
    double emPixels_ = 0;
    double scale_ = 0;
    TextMetrics metrics_;
};

// The cast is unchecked: the font must be one that this service's createFont returned.
const FreeTypeFont& asFreeType(const Font& font) {
    return static_cast<const FreeTypeFont&>(font);
}

// FreeType's 8-bit coverage quantised to the levels 0 to 16.
std::uint8_t levelOf(unsigned coverage, unsigned grays) {
    // Adding half the divisor rounds to the nearest level: with 255 as the maximum, 7 gives 0, 8
    // gives 1, 128 gives 8 and 255 gives 16.
    return static_cast<std::uint8_t>((coverage * fullCoverage + grays / 2) / grays);
}

// Needs a slot that has already been rendered. Source and target rows have separate pitches, and
// target bytes beyond the glyph's width stay 0. A glyph without pixels, such as a space, gets no
// levels but keeps its advance.
GlyphOutline coverageOf(const FT_GlyphSlot slot, int advance) {
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphOutline outline;
    outline.metrics = {bitmap.width, bitmap.rows, slot->bitmap_left, slot->bitmap_top, advance, 0};
    const unsigned pitch = GlyphOutline::pitchOf(bitmap.width);
    outline.levels.assign(static_cast<std::size_t>(pitch) * bitmap.rows, 0);
    const unsigned grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1u : 255u;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::uint8_t* target = outline.levels.data() + static_cast<std::size_t>(row) * pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            target[column] = levelOf(source[column], grays);
        }
    }
    return outline;
}

} // namespace

// If FreeType does not start, library_ stays null and createFont returns null for every request.
FreeTypeTextService::FreeTypeTextService() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        library_ = std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
    }
}

FreeTypeTextService::~FreeTypeTextService() = default;

std::optional<MatchedFont> FreeTypeTextService::cachedMatch(const FontRequest& request) {
    // Height is left out of the key because the match does not depend on it; the pitch is masked
    // just as the matcher masks it.
    const MatchKey key{request.face, request.charset, request.weight, request.italic,
                       static_cast<std::uint8_t>(request.pitchAndFamily & 0x3)};
    const auto found = matches_.find(key);
    if (found != matches_.end()) {
        return found->second;
    }
    // An unsuccessful match is stored as well, so fontconfig is not asked again for the same
    // request.
    return matches_[key] = matchFont(request);
}

std::unique_ptr<Font> FreeTypeTextService::createFont(const FontRequest& request) {
    const std::lock_guard lock(mutex_);
    const std::optional<MatchedFont> matched = cachedMatch(request);
    if (!library_ || !matched) {
        return nullptr;
    }
    std::shared_ptr<FT_FaceRec_> face = cachedFace(*matched, request.height);
    if (!face) {
        return nullptr;
    }
    return std::make_unique<FreeTypeFont>(std::move(face), request, *matched);
}

std::shared_ptr<FT_FaceRec_> FreeTypeTextService::cachedFace(const MatchedFont& matched, int height) {
    const FaceKey key{matched.file, matched.index, height};
    if (const auto found = faces_.find(key); found != faces_.end()) {
        return found->second;
    }
    FT_Face opened = nullptr;
    if (FT_New_Face(library_.get(), matched.file.c_str(), matched.index, &opened) != 0) {
        return nullptr;
    }
    // Each face keeps the library alive, so that no face outlives it.
    std::shared_ptr<FT_FaceRec_> face(opened, [library = library_](FT_Face done) { FT_Done_Face(done); });
    // Sizing divides by the units per em and needs scalable outlines. A rejected face is closed by
    // its shared_ptr on return and is not cached, so a later request opens the file again.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        return nullptr;
    }
    return faces_[key] = face;
}

std::optional<TextMetrics> FreeTypeTextService::textMetrics(const Font& font) {
    return asFreeType(font).metrics();
}

// Adds up the rounded advances without kerning. Empty text gives width 0 at the full cell height,
// and one glyph that fails to load fails the whole measurement.
std::optional<Extent> FreeTypeTextService::textExtent(const Font& font, std::u16string_view text) {
    const FreeTypeFont& face = asFreeType(font);
    const std::lock_guard lock(mutex_);
    Extent extent{0, face.metrics().height};
    // The loop has no step of its own: nextCodePoint moves the index past what it reads, so a
    // surrogate pair counts as one character.
    for (std::size_t at = 0; at < text.size();) {
        if (!face.load(nextCodePoint(text, at))) {
            return std::nullopt;
        }
        extent.cx += face.advance();
    }
    return extent;
}

std::optional<GlyphOutline> FreeTypeTextService::glyphOutline(const Font& font, char32_t character,
                                                              unsigned format) {
    const FreeTypeFont& face = asFreeType(font);
    const std::lock_guard lock(mutex_);
    if (format != GGO_GRAY4_BITMAP || !face.load(character)) {
        return std::nullopt;
    }
    // Rendering turns the outline into the grey bitmap and sets its left and top offsets, so it
    // has to come before coverageOf.
    if (FT_Render_Glyph(face.face()->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return std::nullopt;
    }
    return coverageOf(face.face()->glyph, face.advance());
}

} // namespace platform::text::freetype

namespace platform {

template <> text::TextService& Backend<text::TextService>::real() {
    static text::freetype::FreeTypeTextService service;
    return service;
}

} // namespace platform
