// The start-up logo: the emblem before a rising moon over a night forest, and the game's name.
#include "content/tools/pictures/emblem.h"
#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/pictures.h"

#include <cmath>
#include <numbers>

namespace vesk::content::pictures {

namespace {

constexpr double emblemY = 210.0;

void drawSky(const Canvas& c) {
    const Pattern sky = linearGradient(
        0, 0, 0, c.height, {{0.0, palette::nightTop}, {0.65, palette::nightBottom}, {1.0, hex(0x2A1A40)}});
    cairo_set_source(c.cr, sky.get());
    cairo_paint(c.cr);

    Scatter scatter(20261218);
    for (int i = 0; i < 170; ++i) {
        const double x = scatter.next() * c.width;
        const double y = scatter.next() * c.height * 0.7;
        const double size = 0.4 + scatter.next() * scatter.next() * 1.6;
        setColour(c.cr, palette::moon, 0.25 + 0.6 * scatter.next());
        cairo_arc(c.cr, x, y, size, 0, 2 * std::numbers::pi);
        cairo_fill(c.cr);
    }
}

void drawMoon(const Canvas& c) {
    const double x = c.width / 2.0;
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
    for (const auto& crater : craters) {
        cairo_arc(c.cr, x + crater[0], emblemY + crater[1], crater[2], 0, 2 * std::numbers::pi);
        setColour(c.cr, hex(0xB8A680), 0.28);
        cairo_fill(c.cr);
    }
}

// A row of fir trees along a baseline: three tiers each, of random heights.
void addFirTree(cairo_t* cr, double x, double baseline, double height) {
    const double halfWidth = height * 0.3;
    // Corners of one side, from the foot to the top: each tier's outer tip, then its notch inside.
    const double side[][2] = {{1.0, 0.0}, {0.38, 0.3}, {0.75, 0.3}, {0.25, 0.62}, {0.5, 0.62}, {0.0, 1.0}};
    cairo_move_to(cr, x - halfWidth, baseline + 2);
    for (const auto& corner : side) {
        cairo_line_to(cr, x - corner[0] * halfWidth, baseline - corner[1] * height);
    }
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
    for (double x = -20; x < c.width + 20; x += 22 + scatter.next() * 26) {
        addFirTree(c.cr, x, baseline, minHeight + scatter.next() * (maxHeight - minHeight));
    }
    cairo_fill(c.cr);
}

void drawForest(const Canvas& c) {
    drawTreeRow(c, 470, 70, 150, palette::forestFar, 7);
    const Pattern mist = linearGradient(
        0, 400, 0, 520, {{0.0, palette::mist, 0.0}, {0.6, palette::mist, 0.22}, {1.0, palette::mist, 0.05}});
    cairo_set_source(c.cr, mist.get());
    cairo_rectangle(c.cr, 0, 400, c.width, 120);
    cairo_fill(c.cr);
    drawTreeRow(c, 540, 60, 130, palette::forestNear, 11);
    const Pattern vignette = radialGradient(c.width / 2.0, c.height / 2.0, 250, 560,
                                            {{0.0, palette::outline, 0.0}, {1.0, hex(0x000000), 0.7}});
    cairo_set_source(c.cr, vignette.get());
    cairo_paint(c.cr);
}

void drawTitle(const Canvas& c) {
    cairo_t* cr = c.cr;
    const TextLine title(cr, "Vesk－Halvek－", "DejaVu Serif Bold 60", 2.0);
    const double top = 372;
    const double cx = c.width / 2.0;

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
    cairo_save(cr);
    cairo_clip(cr);
    const Pattern shine = linearGradient(0, top + 10, 0, top + title.height() * 0.5,
                                         {{0.0, palette::goldLight, 0.7}, {1.0, palette::goldLight, 0.0}});
    cairo_set_source(cr, shine.get());
    cairo_paint(cr);
    cairo_restore(cr);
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
    drawOrnamentLine(cr, cx - japanese.width() / 2 - 150, cx - japanese.width() / 2 - 16, 482);
    drawOrnamentLine(cr, cx + japanese.width() / 2 + 16, cx + japanese.width() / 2 + 150, 482);

    const TextLine studio(cr, "ZOLT  WORKS", "DejaVu Serif 12", 6.0);
    studio.addPathCentred(cx, 560);
    setColour(cr, palette::paleText, 0.75);
    cairo_fill(cr);
}

} // namespace

void drawLogo(const Canvas& canvas) {
    drawSky(canvas);
    drawMoon(canvas);
    drawForest(canvas);
    cairo_arc(canvas.cr, canvas.width / 2.0, emblemY, 118, 0, 2 * std::numbers::pi);
    strokeGlow(canvas.cr, palette::outline, 30, 0.8);
    cairo_new_path(canvas.cr);
    drawEmblem(canvas.cr, canvas.width / 2.0, emblemY, 112,
               {.outlineWidth = lineWeight, .detailed = true, .ring = true});
    drawTitle(canvas);
    drawSubtitles(canvas);
}

} // namespace vesk::content::pictures
