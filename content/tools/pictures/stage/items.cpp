// Items and spirits: the cherry that heals, the medicinal herb the stage is about, the evil spirits
// and the power piece that rises from the spirit receiver.
#include "content/tools/pictures/stage/colours.h"
#include "content/tools/pictures/stage/sheet.h"
#include "content/tools/pictures/stage/stage_pictures.h"

namespace vesk::content::pictures {

namespace {

// Paints the pick-ups and spirits as small vector pictures with cairo. Each draw function gets a
// Canvas and lays shapes from back to front, so a glow comes before the body it surrounds and
// highlights come last. The cherry and the herb share leafShape, and both evil spirits share
// drawSpirit with different colours and tail spread. addItemPictures enters the draw functions in
// the table with the canvas size each one is drawn for.
void leafShape(cairo_t* cr, double x, double y, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle * degree);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width, length * 0.8, -width, length, 0);
    cairo_curve_to(cr, length * 0.8, width, length * 0.3, width, 0, 0);
    cairo_close_path(cr);
    // Restoring before the fill keeps the rotated path, since cairo does not save the path with
    // the state. The gradient below is therefore laid in unrotated space, so each leaf is lit from
    // above whatever its angle.
    cairo_restore(cr);
    const Pattern fill =
        linearGradient(x, y - width, x, y + width,
                       {{0.0, palette::leafLight}, {0.5, palette::leaf}, {1.0, palette::leafDark}});
    fillWithOutline(cr, fill.get(), spriteLine * 0.8);
    cairo_new_path(cr);
}

void drawCherry(const Canvas& c) {
    cairo_t* cr = c.cr;
    outlinedStroke(cr, {{10, 20}, {15, 6}, {17, 3}}, 1.6, palette::leafDark, palette::leaf);
    outlinedStroke(cr, {{22, 21}, {18, 8}, {17, 3}}, 1.6, palette::leafDark, palette::leaf);
    leafShape(cr, 17, 4, 11, 3.5, -15);
    for (const Point& p : {Point{10, 22}, Point{22, 23}}) {
        shadedEllipse(cr, p.x, p.y, 6.5, 6.0, hex(0xFF8A8A), tone::cherry, tone::cherryDark);
        setColour(cr, palette::steelLight, 0.9);
        cairo_arc(cr, p.x - 2.2, p.y - 2.2, 1.4, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

void drawHerb(const Canvas& c) {
    cairo_t* cr = c.cr;
    glow(cr, 16, 16, 16, palette::goldLight, 0.45);
    outlinedStroke(cr, {{16, 30}, {16, 10}}, 1.8, palette::leafDark, palette::leaf);
    leafShape(cr, 16, 27, 12, 4, -150);
    leafShape(cr, 16, 27, 12, 4, -30);
    leafShape(cr, 16, 20, 11, 3.5, -135);
    leafShape(cr, 16, 20, 11, 3.5, -45);
    // The white blossom that marks the medicinal herb.
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart, starting straight up: i = 0 lands at (16, 4.4) and i = 1
        // at about (19.4, 6.9).
        const double a = (i * 72 - 90) * degree;
        shadedEllipse(cr, 16 + 3.6 * std::cos(a), 8 + 3.6 * std::sin(a), 2.8, 2.8, palette::steelLight,
                      hex(0xEAF2FF), palette::mist);
    }
    shadedEllipse(cr, 16, 8, 2.0, 2.0, palette::goldLight, palette::gold, palette::goldDark);
}

void drawSpirit(cairo_t* cr, double w, double h, double lean, Colour light, Colour dark) {
    glow(cr, w / 2, h / 2, w / 2, light, 0.5);
    cairo_move_to(cr, w / 2, h * 0.12);
    cairo_curve_to(cr, w * 0.85, h * 0.15, w * 0.85, h * 0.6, w * 0.62 + lean, h * 0.92);
    cairo_curve_to(cr, w * 0.55, h * 0.75, w * 0.45, h * 0.85, w * 0.38 - lean, h * 0.95);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.12, h * 0.55, w * 0.18, h * 0.35);
    cairo_curve_to(cr, w * 0.22, h * 0.18, w * 0.35, h * 0.12, w / 2, h * 0.12);
    cairo_close_path(cr);
    const Pattern body = radialGradient(w * 0.45, h * 0.35, 1, w * 0.5,
                                        {{0.0, palette::moon, 0.95}, {0.4, light, 0.85}, {1.0, dark, 0.8}});
    fillWithOutline(cr, body.get(), spriteLine * 0.7);
    cairo_new_path(cr);
    for (double x : {w * 0.4, w * 0.6}) {
        cairo_save(cr);
        cairo_translate(cr, x, h * 0.4);
        cairo_scale(cr, 1.5, 2.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        setColour(cr, palette::outline);
        cairo_fill(cr);
    }
}

void drawEvil(const Canvas& c) {
    drawSpirit(c.cr, c.width, c.height, 2, tone::spirit, tone::spiritDark);
}
void drawEvilSecond(const Canvas& c) {
    drawSpirit(c.cr, c.width, c.height, -2, hex(0xE07CB0), tone::spiritDark);
}

void drawPowerPiece(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Serves as the vertical centre too, so the canvas must be square. At 16 x 16 the diamond's
    // corners are (8, 2), (12, 8), (8, 14) and (4, 8).
    const double cx = c.width / 2.0;
    glow(cr, cx, cx, cx, tone::power, 0.8);
    cairo_move_to(cr, cx, 2);
    cairo_line_to(cr, c.width - 4, cx);
    cairo_line_to(cr, cx, c.height - 2);
    cairo_line_to(cr, 4, cx);
    cairo_close_path(cr);
    setColour(cr, palette::steelLight);
    cairo_fill(cr);
}

} // namespace

// The cherry and the herb use fixed coordinates, so changing their 32 x 32 size here would not
// scale them; the spirits mostly follow their canvas.
void addItemPictures(std::vector<Picture>& table) {
    table.push_back({"cherry", 32, 32, false, drawCherry});
    table.push_back({"herb", 32, 32, false, drawHerb});
    table.push_back({"evil", 32, 32, false, drawEvil});
    table.push_back({"evil_2", 32, 32, false, drawEvilSecond});
    table.push_back({"power_piece", 16, 16, false, drawPowerPiece});
}

} // namespace vesk::content::pictures
