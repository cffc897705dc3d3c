/*
 * Paints shared scenery with cairo: skies, glows, stars, trees and an edge-darkening layer. Each
 * function takes its place and size from the caller, builds gradients in those same coordinates
 * and paints straight onto the context, so later calls cover earlier ones. Call paintVignette
 * last, since it lies over the whole picture. The stars and tree crowns draw their variation from
 * a Scatter built on the caller's seed.
 */
#include "content/tools/pictures/story/scenery.h"

#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/story/story_palette.h"

#include <cmath>
#include <numbers>

namespace vesk::content::pictures::story {

namespace sp = story_palette;

void paintSky(cairo_t* cr, double x, double y, double w, double h, const Sky& sky) {
    const Pattern fill = linearGradient(0, y, 0, y + h, {{0.0, sky.top}, {0.6, sky.middle}, {1.0, sky.low}});
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
}

// `radius` is where the light has dropped to 60% of `alpha`, not a hard edge. With radius 20, halo
// 80 and alpha 0.8, the middle stop sits at 0.25 with alpha 0.48. Keep `halo` above zero and
// larger than `radius`, as the stop is their quotient.
void paintGlow(cairo_t* cr, double x, double y, double radius, double halo, Colour colour, double alpha) {
    const Pattern glow = radialGradient(
        x, y, 0, halo, {{0.0, colour, alpha}, {radius / halo, colour, alpha * 0.6}, {1.0, colour, 0.0}});
    cairo_set_source(cr, glow.get());
    cairo_arc(cr, x, y, halo, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

// Each star takes four scatter values in a fixed order: x, y, alpha, size. An extra draw would
// shift every later star. A value of 0.5 gives alpha 0.6 and radius 1.15.
void paintStars(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        const double sx = x + scatter.next() * w;
        const double sy = y + scatter.next() * h;
        setColour(cr, palette::moon, 0.3 + 0.6 * scatter.next());
        cairo_arc(cr, sx, sy, 0.5 + scatter.next() * 1.3, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

void drawLeafyTree(cairo_t* cr, double x, double baseline, double height, Colour leaves, Colour leavesDark,
                   unsigned seed) {
    // This is half the width at the foot: a tree 200 high is 36 wide at the baseline and narrows
    // to 14.4 at 124 above it.
    const double trunkWidth = height * 0.09;
    cairo_move_to(cr, x - trunkWidth, baseline);
    cairo_curve_to(cr, x - trunkWidth * 0.6, baseline - height * 0.3, x - trunkWidth * 0.5,
                   baseline - height * 0.5, x - trunkWidth * 0.4, baseline - height * 0.62);
    cairo_line_to(cr, x + trunkWidth * 0.4, baseline - height * 0.62);
    cairo_curve_to(cr, x + trunkWidth * 0.5, baseline - height * 0.5, x + trunkWidth * 0.6,
                   baseline - height * 0.3, x + trunkWidth, baseline);
    cairo_close_path(cr);
    const Pattern bark = linearGradient(x - trunkWidth, 0, x + trunkWidth, 0,
                                        {{0.0, sp::woodDark}, {0.4, sp::wood}, {1.0, sp::woodDark}});
    fillWithOutline(cr, bark.get(), lineWeight);
    // Drops any path left over, so that the first clump's arc is not joined to the trunk by a
    // line.
    cairo_new_path(cr);

    Scatter scatter(seed);
    const double crownY = baseline - height * 0.7;
    const double crownRadius = height * 0.32;
    for (int i = 0; i < 9; ++i) {
        const double angle = scatter.next() * 2 * std::numbers::pi;
        const double distance = crownRadius * 0.6 * scatter.next();
        // Stretching sideways and squashing vertically makes the crown broader than it is high.
        const double cx = x + std::cos(angle) * distance * 1.3;
        const double cy = crownY + std::sin(angle) * distance * 0.8;
        const double r = crownRadius * (0.45 + 0.25 * scatter.next());
        cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
        // The light centre lies up and to the left by half of r, which leaves the lower right rim
        // darkest.
        const Pattern clump =
            radialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.1, {{0.0, leaves}, {1.0, leavesDark}});
        fillWithOutline(cr, clump.get(), lineWeight);
        cairo_new_path(cr);
    }
}

void paintVignette(const Canvas& c, double strength) {
    // On an 800 by 600 canvas the dark starts 240 from the centre and would reach full strength at
    // 560. The corners, 500 away, get about 0.81 of `strength`.
    const Pattern vignette = radialGradient(c.width / 2.0, c.height / 2.0, c.height * 0.4, c.width * 0.7,
                                            {{0.0, palette::outline, 0.0}, {1.0, hex(0x000000), strength}});
    cairo_set_source(c.cr, vignette.get());
    cairo_paint(c.cr);
}

} // namespace vesk::content::pictures::story
