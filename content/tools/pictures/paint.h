// Shading helpers shared by the pictures: colours, gradients, outlines, glows and text paths.
#pragma once

#include "content/tools/pictures/canvas.h"
#include "content/tools/pictures/palette.h"

#include <initializer_list>
#include <string>

namespace vesk::content::pictures {

struct Stop {
    double offset;
    Colour colour;
    double alpha = 1.0;
};

void setColour(cairo_t* cr, Colour colour, double alpha = 1.0);
Pattern linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
Pattern radialGradient(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);

// Fills the current path with the pattern and strokes it with the outline colour; the path is kept.
void fillWithOutline(cairo_t* cr, cairo_pattern_t* fill, double outlineWidth);

// Strokes the current path several times, wide and faint to narrow and stronger: a soft halo.
void strokeGlow(cairo_t* cr, Colour colour, double width, double alpha);

// Deterministic pseudo-random numbers in [0, 1), so that every build draws the same picture.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state(seed == 0 ? 1 : seed) {}
    double next();

private:
    unsigned state;
};

// A line of text laid out with pango in a font given as a pango description ("IPAGothic 24").
class TextLine {
public:
    TextLine(cairo_t* cr, const std::string& utf8, const std::string& font, double letterSpacingPx = 0.0);
    double width() const { return logical.width / static_cast<double>(PANGO_SCALE); }
    double height() const { return logical.height / static_cast<double>(PANGO_SCALE); }
    // Adds the glyph outlines to the current path with the text's top-left at (x, y).
    void addPath(double x, double y) const;
    // The same, horizontally centred on cx.
    void addPathCentred(double cx, double y) const { addPath(cx - width() / 2.0, y); }

private:
    cairo_t* cr;
    Layout layout;
    PangoRectangle logical{};
};

} // namespace vesk::content::pictures
