// Antialiased glyph text: lines of text rendered from the font's coverage bitmaps into ARGB pixels,
// in one colour whose alpha each pixel's coverage scales.
#pragma once

#include "graphics/draw/font.h"
#include "graphics/draw/texture.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zolt::dxt {

// Rendered text: width × height ARGB pixels, rows top to bottom.
struct GlyphLine {
    std::vector<std::uint32_t> pixels;
    int byteSize = 0;
    int width = 0;
    int height = 0;
};

// The pixel alpha of a coverage level (0 to 16) under a colour alpha.
std::uint32_t coverageAlpha(unsigned level, std::uint32_t alpha);

// One line, its characters' cells joined left to right; the cell height is the font's. The spaces
// " " and "　" only advance, and a glyph whose outline cannot be read stays empty. Makes a new
// platform font for the font each call.
GlyphLine renderGlyphLine(Font& font, std::u16string_view line, std::uint32_t argb);

// The text split at each "\n" into lines, rendered and stacked left-aligned, each below the last.
GlyphLine renderGlyphText(Font& font, std::u16string_view text, std::uint32_t argb);

// The draw context's text operations.
// renderGlyphLine also gives the texture the line's size as its image and cell size.
GlyphLine renderGlyphLine(Font& font, material::Texture& texture, std::u16string_view line,
                          std::uint32_t argb);
// Renders the text into a new image of the texture, without a grid and of the text's size. A colour
// whose alpha is 0 returns false and leaves the texture as it was. An empty text raises the texture's
// IllegalArgumentException.
bool drawAntiAliasingString(Font& font, material::Texture& texture, platform::gfx::Device& device,
                            std::u16string_view text, std::uint32_t argb);

} // namespace zolt::dxt
