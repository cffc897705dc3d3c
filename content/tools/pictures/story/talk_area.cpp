// The adventure scenes' talk window: a dark, translucent panel with a gold frame, of which the game
// shows the upper 150 pixels at the bottom of the screen.
#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/story/story_pictures.h"

#include <numbers>

namespace vesk::content::pictures::story {

namespace {

constexpr double pi = std::numbers::pi;

// Only adds to the path; the caller fills or strokes it. The new sub-path stops cairo from drawing
// a line from an earlier point, and cairo itself joins the four arcs with the straight sides. Keep
// `r` within half of the shorter side.
void addRoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// The leaf is 32 long and turns about its tip at (x, y). The save and restore keep that turn from
// reaching later drawing.
void drawCornerLeaf(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 8, -10, 24, -10, 32, 0);
    cairo_curve_to(cr, 24, 10, 8, 10, 0, 0);
    cairo_close_path(cr);
    const Pattern leaf = linearGradient(0, -10, 0, 10, {{0.0, palette::leafLight}, {1.0, palette::leafDark}});
    fillWithOutline(cr, leaf.get(), 2);
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace

void drawTalkArea(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Starting at 8 with the full canvas height puts the bottom edge 8 pixels below the canvas, so
    // the frame has no visible lower line.
    addRoundedRectangle(cr, 6, 8, c.width - 12, c.height, 16);
    const Pattern panel =
        linearGradient(0, 8, 0, 160, {{0.0, palette::nightBottom, 0.92}, {1.0, palette::nightTop, 0.88}});
    cairo_set_source(cr, panel.get());
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, lineWeight * 2);
    cairo_stroke_preserve(cr);
    const Pattern frame = linearGradient(
        0, 0, c.width, 0, {{0.0, palette::goldDark}, {0.5, palette::goldLight}, {1.0, palette::goldDark}});
    cairo_set_source(cr, frame.get());
    cairo_set_line_width(cr, lineWeight * 0.8);
    cairo_stroke(cr);
    // The thin inner line sits 8 pixels inside the frame.
    addRoundedRectangle(cr, 14, 16, c.width - 28, c.height, 11);
    setColour(cr, palette::gold, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Both leaves grow from one point, with y pointing down: this one reaches left to about (742,
    // 33) on an 800 wide canvas, the next hangs down to about (757, 55).
    drawCornerLeaf(cr, c.width - 26, 28, pi * 0.95);
    drawCornerLeaf(cr, c.width - 26, 28, pi * 0.68);
}

} // namespace vesk::content::pictures::story
