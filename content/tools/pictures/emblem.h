// The game's emblem: a herb leaf crossed by a sword inside a gold ring. Used by the logo and the icons.
#pragma once

#include <cairo.h>

namespace vesk::content::pictures {

struct EmblemStyle {
    double outlineWidth;
    // Veins, ring studs, grip binding and the sparkle at the blade's tip; off for tiny icons.
    bool detailed;
    // Whether the gold ring is drawn around the dark disc; the smallest icon keeps only the disc.
    bool ring;
    // Widens the blade and grip, so the sword still reads at a few pixels.
    double swordWidth = 1.0;
};

void drawEmblem(cairo_t* cr, double cx, double cy, double radius, const EmblemStyle& style);

} // namespace vesk::content::pictures
