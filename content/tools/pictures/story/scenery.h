// Pieces of scenery that the story's backgrounds share: skies, stars, glows and leafy trees.
#pragma once

#include "content/tools/pictures/canvas.h"
#include "content/tools/pictures/palette.h"

namespace vesk::content::pictures::story {

struct Sky {
    Colour top;
    Colour middle;
    Colour low;
};

// Fills the rectangle with a vertical three-colour sky.
void paintSky(cairo_t* cr, double x, double y, double w, double h, const Sky& sky);
// A soft light: a disc with a halo that fades out at `halo`.
void paintGlow(cairo_t* cr, double x, double y, double radius, double halo, Colour colour, double alpha);
void paintStars(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed);
// A broad-leaved tree: a trunk, then a crown of shaded clumps.
void drawLeafyTree(cairo_t* cr, double x, double baseline, double height, Colour leaves, Colour leavesDark,
                   unsigned seed);
// Darkens the picture's edges.
void paintVignette(const Canvas& c, double strength);

} // namespace vesk::content::pictures::story
