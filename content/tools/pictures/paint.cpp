/*
 * Turns cairo and pango calls into the few painting steps that pictures are built from. The
 * outline and glow helpers work on whatever path is current and keep it, so they can be layered on
 * one shape, and the caller must end with a fill or cairo_new_path. Text joins in the same way: a
 * TextLine is laid out and measured once, then adds its glyph outlines to the path of the context
 * it was built with.
 */
#include "content/tools/pictures/paint.h"

#include <algorithm>

namespace vesk::content::pictures {

namespace {

void addStops(cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
    for (const Stop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.colour.r, stop.colour.g, stop.colour.b,
                                          stop.alpha);
    }
}

} // namespace

void setColour(cairo_t* cr, Colour colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

Pattern linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    Pattern pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
    addStops(pattern.get(), stops);
    return pattern;
}

Pattern radialGradient(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    Pattern pattern(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
    addStops(pattern.get(), stops);
    return pattern;
}

void fillWithOutline(cairo_t* cr, cairo_pattern_t* fill, double outlineWidth) {
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

void strokeGlow(cairo_t* cr, Colour colour, double width, double alpha) {
    constexpr int passes = 6;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Width 12 gives strokes of 12, 10, 8, 6, 4 and 2, so the middle is covered six times and the
    // rim once. The layers blend rather than add: alpha 0.9 peaks near 1 - 0.85^6, about 0.62.
    for (int pass = 0; pass < passes; ++pass) {
        const double share = 1.0 - static_cast<double>(pass) / passes;
        setColour(cr, colour, alpha / passes);
        cairo_set_line_width(cr, std::max(1.0, width * share));
        cairo_stroke_preserve(cr);
    }
}

// A xorshift step, which would stay at zero forever, hence the constructor's replacement of seed
// 0. Dividing the low 24 bits by 2^24 keeps the result below 1.
double Scatter::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / static_cast<double>(0x1000000);
}

TextLine::TextLine(cairo_t* cr, const std::string& utf8, const std::string& font, double letterSpacingPx)
    : cr(cr), layout(pango_cairo_create_layout(cr)) {
    const Font description(pango_font_description_from_string(font.c_str()));
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_text(layout.get(), utf8.c_str(), -1);
    if (letterSpacingPx != 0.0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(
            attributes, pango_attr_letter_spacing_new(static_cast<int>(letterSpacingPx * PANGO_SCALE)));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    // Measured after the spacing is set, so width() includes it and centring stays right.
    pango_layout_get_extents(layout.get(), nullptr, &logical);
}

void TextLine::addPath(double x, double y) const {
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout.get());
}

} // namespace vesk::content::pictures
