/*
 * Draws sprite sheets cell by cell and supplies the shapes that the cells are built from.
 * drawCells moves the origin to each frame's corner, clips to the frame and hands a Cell to the
 * drawer, which calls the helpers below in that cell's coordinates. All of them work on one shared
 * cairo context, so path, transform and source pass from one call to the next unless they are
 * saved, restored or cleared.
 */
#include "content/tools/pictures/stage/sheet.h"

namespace vesk::content::pictures {

void drawCells(const Canvas& canvas, int cellWidth, int cellHeight, int frames, CellDrawer draw) {
    // Whole cells per row: 512 / 64 gives 8, and frame 10 then lands in column 2 of row 1. The
    // canvas must be at least one cell wide, because this count is also the divisor below.
    const int columns = canvas.width / cellWidth;
    for (int index = 0; index < frames; ++index) {
        cairo_save(canvas.cr);
        cairo_translate(canvas.cr, (index % columns) * cellWidth, (index / columns) * cellHeight);
        cairo_rectangle(canvas.cr, 0, 0, cellWidth, cellHeight);
        cairo_clip(canvas.cr);
        cairo_set_line_cap(canvas.cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(canvas.cr, CAIRO_LINE_JOIN_ROUND);
        draw(Cell{canvas.cr, index, frames, static_cast<double>(cellWidth), static_cast<double>(cellHeight)});
        // Drops the clip, the translation and anything the drawer did to the transform, such as
        // faceLeft, before the next frame.
        cairo_restore(canvas.cr);
    }
}

// Maps x to width - x, so in a 64-wide cell a point at 10 lands at 54. Call it before drawing,
// since it affects only what is added afterwards; it lasts until drawCells restores the context.
void faceLeft(const Cell& cell) {
    cairo_translate(cell.cr, cell.width, 0);
    cairo_scale(cell.cr, -1, 1);
}

namespace {

// Only adds the segments to the current path; the caller does the stroking. An empty list adds
// nothing.
void strokePath(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
        first = false;
    }
}

} // namespace

void outlinedStroke(cairo_t* cr, std::initializer_list<Point> points, double width, Colour colour,
                    Colour highlight) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokePath(cr, points);
    setColour(cr, palette::outline);
    // The wider stroke goes first, so the coloured one on top leaves spriteLine showing on either
    // side. Both preserve the path for the next stroke.
    cairo_set_line_width(cr, width + 2 * spriteLine);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    // A thin light line along the upper side gives the limb its roundness.
    cairo_save(cr);
    cairo_translate(cr, -width * 0.18, -width * 0.18);
    setColour(cr, highlight, 0.7);
    cairo_set_line_width(cr, std::max(1.0, width * 0.3));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void shadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour light, Colour mid,
                   Colour dark) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The scale is undone before outlining, otherwise the pen would be stretched along with the
    // ellipse.
    cairo_restore(cr);
    const Pattern fill = radialGradient(cx - rx * 0.35, cy - ry * 0.4, 0, std::max(rx, ry) * 1.3,
                                        {{0.0, light}, {0.45, mid}, {1.0, dark}});
    fillWithOutline(cr, fill.get(), spriteLine);
    cairo_new_path(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Colour colour, double alpha) {
    const Pattern halo = radialGradient(cx, cy, 0, radius, {{0.0, colour, alpha}, {1.0, colour, 0.0}});
    cairo_set_source(cr, halo.get());
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void bladeTrail(cairo_t* cr, double cx, double cy, double radius, double from, double to, double thickness,
                Colour colour, double alpha) {
    const double a0 = from * degree;
    const double a1 = to * degree;
    const bool clockwise = a1 > a0;
    // Outer edge along the arc, inner edge drawn back nearer the centre; thickest at the leading end.
    if (clockwise) {
        cairo_arc(cr, cx, cy, radius, a0, a1);
        // Returns in the opposite direction and stops 15% short of the start: a sweep from 0 to
        // 100 degrees comes back from 100 to 15, which tapers the tail.
        cairo_arc_negative(cr, cx, cy, radius - thickness, a1, a0 + (a1 - a0) * 0.15);
    } else {
        cairo_arc_negative(cr, cx, cy, radius, a0, a1);
        cairo_arc(cr, cx, cy, radius - thickness, a1, a0 + (a1 - a0) * 0.15);
    }
    cairo_close_path(cr);
    const double x0 = cx + radius * std::cos(a0);
    const double y0 = cy + radius * std::sin(a0);
    const double x1 = cx + radius * std::cos(a1);
    const double y1 = cy + radius * std::sin(a1);
    const Pattern fade = linearGradient(x0, y0, x1, y1, {{0.0, colour, 0.0}, {1.0, colour, alpha}});
    cairo_set_source(cr, fade.get());
    cairo_fill_preserve(cr);
    const Pattern edge =
        linearGradient(x0, y0, x1, y1, {{0.0, palette::steelLight, 0.0}, {1.0, palette::steelLight, alpha}});
    cairo_set_source(cr, edge.get());
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void groundShadow(cairo_t* cr, double cx, double y, double halfWidth) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    // Shading a unit circle under this scale squashes the gradient with the shape: a half width of
    // 20 gives a half height of 4.4.
    cairo_scale(cr, halfWidth, halfWidth * 0.22);
    const Pattern shade =
        radialGradient(0, 0, 0, 1, {{0.0, palette::outline, 0.45}, {1.0, palette::outline, 0.0}});
    cairo_set_source(cr, shade.get());
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace vesk::content::pictures
