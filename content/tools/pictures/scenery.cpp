// The night scenery and the gold title shared by the full-screen pictures.
#include "content/tools/pictures/scenery.h"

#include "content/tools/pictures/paint.h"

#include <numbers>

namespace vesk::content::pictures {

void drawNightSky(const Canvas& c, unsigned starSeed) {
    const Pattern sky = linearGradient(
        0, 0, 0, c.height, {{0.0, palette::nightTop}, {0.65, palette::nightBottom}, {1.0, hex(0x2A1A40)}});
    cairo_set_source(c.cr, sky.get());
    cairo_paint(c.cr);

    // Each star takes five numbers from one sequence, so adding or removing a call to next() moves
    // every later star, even with the same seed.
    Scatter scatter(starSeed);
    for (int i = 0; i < 170; ++i) {
        const double x = scatter.next() * c.width;
        const double y = scatter.next() * c.height * 0.7;
        // The product of two draws leans towards zero, a quarter on average, so small stars are
        // common and large ones rare: radii run from 0.4 to just under 2.0, with a mean of 0.8.
        const double size = 0.4 + scatter.next() * scatter.next() * 1.6;
        setColour(c.cr, palette::moon, 0.25 + 0.6 * scatter.next());
        cairo_arc(c.cr, x, y, size, 0, 2 * std::numbers::pi);
        cairo_fill(c.cr);
    }
}

namespace {

// A row of fir trees along a baseline: three tiers each, of random heights.
void addFirTree(cairo_t* cr, double x, double baseline, double height) {
    const double halfWidth = height * 0.3;
    // Corners of one side, from the foot to the top: each tier's outer tip, then its notch inside.
    const double side[][2] = {{1.0, 0.0}, {0.38, 0.3}, {0.75, 0.3}, {0.25, 0.62}, {0.5, 0.62}, {0.0, 1.0}};
    // The foot reaches 2 pixels below the baseline, into the ground strip, so no seam shows
    // between them.
    cairo_move_to(cr, x - halfWidth, baseline + 2);
    for (const auto& corner : side) {
        cairo_line_to(cr, x - corner[0] * halfWidth, baseline - corner[1] * height);
    }
    // Mirrors the left side from the top down. It starts at 4 because corner 5 is the tip, which
    // lies on the axis and is already in the path.
    for (int i = 4; i >= 0; --i) {
        cairo_line_to(cr, x + side[i][0] * halfWidth, baseline - side[i][1] * height);
    }
    cairo_line_to(cr, x + halfWidth, baseline + 2);
    cairo_close_path(cr);
}

void drawTreeRow(const Canvas& c, double baseline, double minHeight, double maxHeight, Colour colour,
                 unsigned seed) {
    Scatter scatter(seed);
    setColour(c.cr, colour);
    cairo_rectangle(c.cr, 0, baseline, c.width, c.height - baseline);
    cairo_fill(c.cr);
    // Trees stand 22 to 48 pixels apart, closer than many are wide, and run past both edges so
    // that the row isn't cut short there. All go into one path, traced in the same direction, so
    // overlaps stay solid under cairo's default winding rule.
    for (double x = -20; x < c.width + 20; x += 22 + scatter.next() * 26) {
        addFirTree(c.cr, x, baseline, minHeight + scatter.next() * (maxHeight - minHeight));
    }
    cairo_fill(c.cr);
}

} // namespace

void drawForest(const Canvas& c) {
    drawTreeRow(c, 470, 70, 150, palette::forestFar, 7);
    const Pattern mist = linearGradient(
        0, 400, 0, 520, {{0.0, palette::mist, 0.0}, {0.6, palette::mist, 0.22}, {1.0, palette::mist, 0.05}});
    cairo_set_source(c.cr, mist.get());
    // The mist goes over the foot of the far row but before the near row, which therefore stays
    // dark and looks closer.
    cairo_rectangle(c.cr, 0, 400, c.width, 120);
    cairo_fill(c.cr);
    drawTreeRow(c, 540, 60, 130, palette::forestNear, 11);
    // Clear up to 250 pixels from the centre. A corner of an 800 x 600 canvas is 500 away, so it
    // gets (500 - 250) / 310 * 0.7, about 0.56 of black.
    const Pattern vignette = radialGradient(c.width / 2.0, c.height / 2.0, 250, 560,
                                            {{0.0, palette::outline, 0.0}, {1.0, hex(0x000000), 0.7}});
    cairo_set_source(c.cr, vignette.get());
    cairo_paint(c.cr);
}

// The title must have been built on this same cr, because it adds its path to the context it
// stores. The path is added three times, since the shadow's fill, cairo_new_path and the clip each
// use it up.
void drawGoldTitle(cairo_t* cr, const TextLine& title, double cx, double top) {
    title.addPathCentred(cx + 4, top + 5);
    setColour(cr, hex(0x000000), 0.6);
    cairo_fill(cr);

    title.addPathCentred(cx, top);
    strokeGlow(cr, palette::gold, 22, 0.5);
    const Pattern gold = linearGradient(
        0, top + 12, 0, top + title.height() - 10,
        {{0.0, palette::goldLight}, {0.5, palette::gold}, {0.52, hex(0xC98E34)}, {1.0, palette::goldDark}});
    fillWithOutline(cr, gold.get(), lineWeight + 1);
    cairo_new_path(cr);

    // A thin highlight along the upper half of the letters.
    title.addPathCentred(cx, top);
    // The clip limits the shine to the letters, and only the restore lifts it again; without the
    // pair, later drawing would be cut to the title's shape.
    cairo_save(cr);
    cairo_clip(cr);
    const Pattern shine = linearGradient(0, top + 10, 0, top + title.height() * 0.5,
                                         {{0.0, palette::goldLight, 0.7}, {1.0, palette::goldLight, 0.0}});
    cairo_set_source(cr, shine.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace vesk::content::pictures
