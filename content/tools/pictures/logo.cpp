// The start-up logo: the emblem before a rising moon over a night forest, and the game's name.
#include "content/tools/pictures/emblem.h"
#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/pictures.h"
#include "content/tools/pictures/scenery.h"

#include <cmath>
#include <numbers>

namespace vesk::content::pictures {

namespace {

// Centre height shared by the moon, the dark glow and the emblem, so a change moves all three
// together; the title and the lines below it have fixed heights of their own and stay put.
constexpr double emblemY = 210.0;

void drawMoon(const Canvas& c) {
    const double x = c.width / 2.0;
    // The gradient spans radii 90 to 300, so the 0.4 stop lies at 90 + 0.4 * 210 = 174, just
    // outside the disc's 150. From 300 outwards the alpha is zero, so painting the whole canvas
    // leaves the far sky as it was.
    const Pattern halo =
        radialGradient(x, emblemY, 90, 300,
                       {{0.0, palette::moon, 0.35}, {0.4, palette::mist, 0.12}, {1.0, palette::mist, 0.0}});
    cairo_set_source(c.cr, halo.get());
    cairo_paint(c.cr);
    cairo_arc(c.cr, x, emblemY, 150, 0, 2 * std::numbers::pi);
    const Pattern disc = radialGradient(x - 40, emblemY - 50, 10, 160,
                                        {{0.0, palette::moon}, {0.8, hex(0xE9D9B0)}, {1.0, hex(0xC9B894)}});
    cairo_set_source(c.cr, disc.get());
    cairo_fill(c.cr);
    // A few soft craters, so the disc reads as a moon rather than a lamp.
    const double craters[][3] = {{-60, 40, 26}, {45, -55, 18}, {70, 60, 30}, {-20, -80, 12}, {-95, -20, 14}};
    // Each entry is an offset from the moon's centre and a radius. Distance plus radius must stay
    // under 150 or the crater spills onto the sky: {70, 60, 30} reaches about 92 + 30 = 122.
    for (const auto& crater : craters) {
        cairo_arc(c.cr, x + crater[0], emblemY + crater[1], crater[2], 0, 2 * std::numbers::pi);
        setColour(c.cr, hex(0xB8A680), 0.28);
        cairo_fill(c.cr);
    }
}

void drawTitle(const Canvas& c) {
    const TextLine title(c.cr, "Vesk－Halvek－", "DejaVu Serif Bold 60", 2.0);
    drawGoldTitle(c.cr, title, c.width / 2.0, 372);
}

void drawOrnamentLine(cairo_t* cr, double x0, double x1, double y) {
    const Pattern fade = linearGradient(
        x0, y, x1, y, {{0.0, palette::gold, 0.0}, {0.5, palette::gold, 0.9}, {1.0, palette::gold, 0.0}});
    cairo_set_source(cr, fade.get());
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_stroke(cr);
    const double mid = (x0 + x1) / 2.0;
    cairo_move_to(cr, mid - 6, y);
    cairo_line_to(cr, mid, y - 4);
    cairo_line_to(cr, mid + 6, y);
    cairo_line_to(cr, mid, y + 4);
    cairo_close_path(cr);
    setColour(cr, palette::goldLight);
    cairo_fill(cr);
}

void drawSubtitles(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = c.width / 2.0;
    const TextLine japanese(cr, "ヴェスク・ハルヴェク", "IPAGothic 20", 8.0);
    japanese.addPathCentred(cx, 468);
    strokeGlow(cr, palette::outline, 8, 0.9);
    setColour(cr, palette::paleText);
    cairo_fill(cr);
    // Both ornaments are placed from the measured text width, so they follow a change of text or
    // font: each starts 16 pixels from the text and is 150 - 16 = 134 long.
    drawOrnamentLine(cr, cx - japanese.width() / 2 - 150, cx - japanese.width() / 2 - 16, 482);
    drawOrnamentLine(cr, cx + japanese.width() / 2 + 16, cx + japanese.width() / 2 + 150, 482);

    const TextLine studio(cr, "ZOLT  WORKS", "DejaVu Serif 12", 6.0);
    studio.addPathCentred(cx, 560);
    setColour(cr, palette::paleText, 0.75);
    cairo_fill(cr);
}

} // namespace

// Paints back to front. The forest ends with a vignette over the whole canvas, so the moon must
// come before it to be dimmed with the sky, and the emblem and texts after it to keep their full
// colours.
void drawLogo(const Canvas& canvas) {
    drawNightSky(canvas, 20261218);
    drawMoon(canvas);
    drawForest(canvas);
    cairo_arc(canvas.cr, canvas.width / 2.0, emblemY, 118, 0, 2 * std::numbers::pi);
    strokeGlow(canvas.cr, palette::outline, 30, 0.8);
    // strokeGlow keeps the circle as the current path; without this it would still be there when
    // the emblem starts drawing.
    cairo_new_path(canvas.cr);
    drawEmblem(canvas.cr, canvas.width / 2.0, emblemY, 112,
               {.outlineWidth = lineWeight, .detailed = true, .ring = true});
    drawTitle(canvas);
    drawSubtitles(canvas);
}

} // namespace vesk::content::pictures
