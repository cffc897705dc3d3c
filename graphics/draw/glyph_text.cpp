/*
 * Turns text into ARGB pixels in stages: a line is read code point by code point, each becomes a
 * cell as high as the font and as wide as its advance, the cells are joined side by side, and the
 * finished lines are stacked into one block. The alpha for each coverage level is worked out once
 * per line and then looked up for each pixel. Pixels without coverage stay 0, so a block is
 * transparent around its glyphs. The texture functions at the end hand the result's size or pixels
 * to a texture.
 */
#include "graphics/draw/glyph_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zolt::dxt {
namespace {

using platform::text::GlyphOutline;
using platform::text::TextMetrics;

using AlphaTable = std::array<std::uint32_t, platform::text::fullCoverage + 1>;

AlphaTable alphaTableFor(std::uint32_t alpha) {
    AlphaTable table{};
    for (unsigned level = 0; level < table.size(); ++level) {
        table[level] = coverageAlpha(level, alpha);
    }
    return table;
}

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\u3000';
}

// One character's cell: width × height pixels, the glyph's black box placed on the baseline.
struct GlyphCell {
    int width = 0;
    std::vector<std::uint32_t> pixels;
};

// The black box is placed relative to the baseline, which lies metrics.ascent rows below the
// cell's top: with an ascent of 20 and an originY of 15, the first bitmap row lands on row 5.
// Parts that reach outside the cell are clipped, so an overhanging glyph never writes into its
// neighbour.
void placeBlackBox(GlyphCell& cell, int height, const GlyphOutline& glyph, const TextMetrics& metrics,
                   const AlphaTable& alphas, std::uint32_t rgb) {
    const auto& box = glyph.metrics;
    const unsigned pitch = GlyphOutline::pitchOf(box.blackBoxX);
    const int top = metrics.ascent - box.originY;
    // Bitmap rows are pitch bytes apart, which may be more than blackBoxX. The second test stops
    // at the last row the level data holds completely, so short data ends the glyph early instead
    // of reading past the end.
    for (unsigned row = 0; row < box.blackBoxY && (row + 1) * pitch <= glyph.levels.size(); ++row) {
        const int y = top + static_cast<int>(row);
        for (unsigned column = 0; column < box.blackBoxX; ++column) {
            const int x = box.originX + static_cast<int>(column);
            // A level above full coverage is cut to the table's last entry, keeping the lookup
            // below in range.
            const unsigned level = std::min<unsigned>(glyph.levels[row * pitch + column], alphas.size() - 1);
            if (x < 0 || x >= cell.width || y < 0 || y >= height || alphas[level] == 0) {
                continue;
            }
            cell.pixels[static_cast<std::size_t>(y) * cell.width + x] = alphas[level] << 24 | rgb;
        }
    }
}

// A glyph that cannot be read gives a cell of width 0 without pixels, so it takes no room in the
// line. A space keeps its advance but its bitmap is not drawn.
GlyphCell renderCell(const platform::text::Font& handle, char32_t character, const TextMetrics& metrics,
                     const AlphaTable& alphas, std::uint32_t rgb) {
    const auto glyph =
        platform::text::textService().glyphOutline(handle, character, platform::text::GGO_GRAY4_BITMAP);
    GlyphCell cell;
    if (!glyph) {
        return cell;
    }
    cell.width = std::max(0, glyph->metrics.cellIncX);
    cell.pixels.assign(static_cast<std::size_t>(cell.width) * metrics.height, 0);
    if (!isSpace(character)) {
        placeBlackBox(cell, metrics.height, *glyph, metrics, alphas, rgb);
    }
    return cell;
}

// Copies rows of width pixels into a wider target with its top-left corner at (left, top).
void copyBlock(const std::vector<std::uint32_t>& source, int width, int height,
               std::vector<std::uint32_t>& target, int targetWidth, int left, int top) {
    for (int y = 0; y < height; ++y) {
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    target.begin() + static_cast<std::ptrdiff_t>(top + y) * targetWidth + left);
    }
}

// The widths are summed first because the row length of the target must be known before a cell can
// be copied into it.
GlyphLine joinCells(const std::vector<GlyphCell>& cells, int height) {
    GlyphLine line;
    line.height = height;
    for (const GlyphCell& cell : cells) {
        line.width += cell.width;
    }
    line.pixels.assign(static_cast<std::size_t>(line.width) * height, 0);
    int left = 0;
    for (const GlyphCell& cell : cells) {
        copyBlock(cell.pixels, cell.width, height, line.pixels, line.width, left, 0);
        left += cell.width;
    }
    line.byteSize = static_cast<int>(line.pixels.size() * sizeof(std::uint32_t));
    return line;
}

// There is always at least one line: an empty text gives one empty line, and "a\n" gives "a" and
// an empty line.
std::vector<std::u16string_view> splitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string_view::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// Integer steps round down twice. Level 8 under alpha 128 gives 8 * 255 / 16 = 127, then 127 * 128
// / 255 = 63.7, so 63.
std::uint32_t coverageAlpha(unsigned level, std::uint32_t alpha) {
    const std::uint32_t scaled = level * 255u / platform::text::fullCoverage;
    if (scaled == 0) {
        return 0;
    }
    if (level >= platform::text::fullCoverage) {
        return alpha;
    }
    return static_cast<std::uint32_t>(std::floor(scaled * alpha / 255.0));
}

// An empty line still gets the font's height with width 0, which is how blank lines keep their
// room in a block. Without a platform font the result is empty, with height 0.
GlyphLine renderGlyphLine(Font& font, std::u16string_view line, std::uint32_t argb) {
    const platform::text::Font* handle = font.createHandle();
    if (!handle) {
        return {};
    }
    TextMetrics metrics = platform::text::textService().textMetrics(*handle).value_or(TextMetrics{});
    metrics.height = std::max(0, metrics.height);
    const AlphaTable alphas = alphaTableFor(argb >> 24);
    const std::uint32_t rgb = argb & 0xFFFFFFu;
    std::vector<GlyphCell> cells;
    // nextCodePoint moves the position on itself, by two units for a surrogate pair, so the loop
    // has no step of its own.
    for (std::size_t at = 0; at < line.size();) {
        cells.push_back(renderCell(*handle, platform::text::nextCodePoint(line, at), metrics, alphas, rgb));
    }
    return joinCells(cells, metrics.height);
}

GlyphLine renderGlyphText(Font& font, std::u16string_view text, std::uint32_t argb) {
    std::vector<GlyphLine> lines;
    GlyphLine block;
    for (const std::u16string_view line : splitLines(text)) {
        lines.push_back(renderGlyphLine(font, line, argb));
        block.width = std::max(block.width, lines.back().width);
        block.height += lines.back().height;
    }
    block.pixels.assign(static_cast<std::size_t>(block.width) * block.height, 0);
    int top = 0;
    for (const GlyphLine& line : lines) {
        copyBlock(line.pixels, line.width, line.height, block.pixels, block.width, 0, top);
        top += line.height;
    }
    block.byteSize = static_cast<int>(block.pixels.size() * sizeof(std::uint32_t));
    return block;
}

GlyphLine renderGlyphLine(Font& font, material::Texture& texture, std::u16string_view line,
                          std::uint32_t argb) {
    GlyphLine rendered = renderGlyphLine(font, line, argb);
    texture.setImageSize(rendered.width, rendered.height);
    return rendered;
}

bool drawAntiAliasingString(Font& font, material::Texture& texture, platform::gfx::Device& device,
                            std::u16string_view text, std::uint32_t argb) {
    // This test must come before the release, so that an invisible colour costs nothing and the
    // old image survives.
    if ((argb >> 24) == 0) {
        return false;
    }
    texture.release();
    const GlyphLine rendered = renderGlyphText(font, text, argb);
    texture.createFromPixels(rendered.width, rendered.height, device, rendered.pixels.data());
    return true;
}

} // namespace zolt::dxt
