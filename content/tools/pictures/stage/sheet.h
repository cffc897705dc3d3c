// Sprite sheets: frames of equal cells, eight to a row from the top-left, each drawn by one function
// in the cell's own coordinates; and the shapes the stage's sprites are built from.
#pragma once

#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::content::pictures {

// Sprites are drawn at the screen's own scale, with outlines of half the game's line weight.
inline constexpr double spriteLine = lineWeight / 2.0;
inline constexpr int sheetColumns = 8;
inline constexpr double degree = std::numbers::pi / 180.0;

struct Cell {
    cairo_t* cr;
    int index;
    int count;
    double width;
    double height;
    // The frame's place in its cycle, 0 at the first frame, approaching 1 at the last.
    double phase() const { return count > 0 ? static_cast<double>(index) / count : 0.0; }
    // 0 at the first frame, 1 at the last.
    double progress() const { return count > 1 ? static_cast<double>(index) / (count - 1) : 0.0; }
};
using CellDrawer = void (*)(const Cell&);

// Draws `frames` cells; each is clipped to its rectangle and its origin is its top-left corner.
void drawCells(const Canvas& canvas, int cellWidth, int cellHeight, int frames, CellDrawer draw);

template <int W, int H, int N, CellDrawer D> void drawSheetOf(const Canvas& canvas) {
    drawCells(canvas, W, H, N, D);
}

// A table row for a sheet of N cells of W x H: one row of up to eight cells, more rows beyond.
template <int W, int H, int N, CellDrawer D> Picture sheet(const char* name) {
    return {name, W * std::min(N, sheetColumns), H * ((N + sheetColumns - 1) / sheetColumns), false,
            drawSheetOf<W, H, N, D>};
}

// Mirrors the cell so that art drawn facing right ends up facing left, as the game expects it.
void faceLeft(const Cell& cell);

// A round-capped stroke along the points, outlined: the limbs, tails and bodies of the sprites.
struct Point {
    double x;
    double y;
};
void outlinedStroke(cairo_t* cr, std::initializer_list<Point> points, double width, Colour colour,
                    Colour highlight);

// A filled, outlined ellipse with a highlight toward the top-left.
void shadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour light, Colour mid,
                   Colour dark);

// A soft round glow, strongest at its centre.
void glow(cairo_t* cr, double cx, double cy, double radius, Colour colour, double alpha);

// A crescent swept along an arc: the trail of a blade. Angles in degrees, clockwise from +x.
void bladeTrail(cairo_t* cr, double cx, double cy, double radius, double from, double to, double thickness,
                Colour colour, double alpha);

// A ground shadow under a sprite's feet.
void groundShadow(cairo_t* cr, double cx, double y, double halfWidth);

// Unit direction of an angle in degrees measured from straight down, positive toward +x.
inline Point limbDirection(double angle) {
    return {std::sin(angle * degree), std::cos(angle * degree)};
}
inline Point along(Point from, double angle, double length) {
    const Point d = limbDirection(angle);
    return {from.x + d.x * length, from.y + d.y * length};
}

} // namespace vesk::content::pictures
