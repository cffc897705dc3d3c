// The night scenery and the gold title shared by the full-screen pictures.
#pragma once

#include "content/tools/pictures/canvas.h"
#include "content/tools/pictures/paint.h"

namespace vesk::content::pictures {

// The sky's gradient over the whole canvas and stars in its upper part, placed by the seed.
void drawNightSky(const Canvas& canvas, unsigned starSeed);
// Far and near rows of fir trees with mist between them, and a vignette over the whole canvas.
void drawForest(const Canvas& canvas);
// The game's name in shaded gold with a drop shadow and a glow, centred on cx below top.
void drawGoldTitle(cairo_t* cr, const TextLine& title, double cx, double top);

} // namespace vesk::content::pictures
