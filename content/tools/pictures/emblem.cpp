/*
 * Paints the emblem with cairo from back to front: disc, optional ring, leaf, sword and, when
 * detailed, a sparkle, so the order of the calls decides what covers what. drawEmblem first moves
 * the origin to the centre and scales the radius to 1, and the helpers depend on that transform.
 * Helpers that rotate, scale or clip restore the context before they return. Leftover paths are
 * cleared after each outlined shape, because cairo would add the next shape to them.
 */
#include "content/tools/pictures/emblem.h"

#include "content/tools/pictures/paint.h"

#include <cmath>
#include <numbers>

namespace vesk::content::pictures {

namespace {

constexpr double degrees = std::numbers::pi / 180.0;

// Everything below draws in emblem units: the ring's outer radius is 1, `u` is one outline width.
void drawDisc(cairo_t* cr, double radius) {
    cairo_arc(cr, 0, 0, radius, 0, 2 * std::numbers::pi);
    const Pattern inside = radialGradient(-0.2, -0.3, 0.05, 1.0,
                                          {{0.0, hex(0x4C4496)}, {0.7, hex(0x2A2260)}, {1.0, hex(0x16123A)}});
    cairo_set_source(cr, inside.get());
    cairo_fill(cr);
}

void drawRing(cairo_t* cr, double u, bool detailed) {
    // With the even-odd rule the inner circle becomes a hole, so only the band from 0.84 to 1.0 is
    // filled. The winding rule is put back below for the shapes that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * std::numbers::pi);
    // Without a new sub-path, cairo would draw a line from the first circle to the second.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.84, 0, 2 * std::numbers::pi);
    const Pattern gold = linearGradient(
        -0.8, -1.0, 0.8, 1.0, {{0.0, palette::goldLight}, {0.45, palette::gold}, {1.0, palette::goldDark}});
    fillWithOutline(cr, gold.get(), u);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (!detailed) {
        return;
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * 45 * degrees;
        // Even steps fall on 0, 90, 180 and 270 degrees and get the larger studs; the diagonals
        // get the smaller ones.
        const double size = i % 2 == 0 ? 0.07 : 0.04;
        cairo_save(cr);
        // 0.92 is the middle of the ring's band. The rotation then points the stud's longer axis
        // outwards.
        cairo_translate(cr, 0.92 * std::cos(a), 0.92 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_move_to(cr, -size, 0);
        cairo_line_to(cr, 0, -size * 0.7);
        cairo_line_to(cr, size, 0);
        cairo_line_to(cr, 0, size * 0.7);
        cairo_close_path(cr);
        const Pattern stud =
            linearGradient(-size, -size, size, size, {{0.0, palette::goldLight}, {1.0, palette::gold}});
        fillWithOutline(cr, stud.get(), u * 0.6);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

void leafOutline(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.74);
    cairo_curve_to(cr, -0.52, 0.46, -0.5, -0.3, 0, -0.74);
    cairo_curve_to(cr, 0.5, -0.3, 0.52, 0.46, 0, 0.74);
    cairo_close_path(cr);
}

void drawLeaf(cairo_t* cr, double u, bool detailed) {
    cairo_save(cr);
    // y runs downwards, so a negative angle tips the leaf to the left, across the sword, which
    // leans right.
    cairo_rotate(cr, -38 * degrees);
    leafOutline(cr);
    const Pattern fill = linearGradient(
        -0.4, -0.2, 0.4, 0.2, {{0.0, palette::leafLight}, {0.5, palette::leaf}, {1.0, palette::leafDark}});
    fillWithOutline(cr, fill.get(), u);
    cairo_new_path(cr);

    // Midrib and veins in a lighter green, clipped to the leaf.
    leafOutline(cr);
    // cairo_clip uses up the path, which is why the outline is traced a second time. The clip
    // lasts until cairo_restore.
    cairo_clip(cr);
    setColour(cr, palette::leafLight, 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, u * 0.9);
    // Starts below the leaf's base at 0.74, so the clip trims the end to the leaf's edge.
    cairo_move_to(cr, 0, 0.8);
    cairo_line_to(cr, 0, -0.62);
    cairo_stroke(cr);
    if (detailed) {
        cairo_set_line_width(cr, u * 0.5);
        // Five pairs, at y from -0.42 to 0.38. Each vein leaves the midrib at y + 0.12 and ends at
        // y - 0.1, so it slopes towards the tip.
        for (double y = -0.42; y < 0.5; y += 0.2) {
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, 0, y + 0.12);
                cairo_curve_to(cr, side * 0.12, y + 0.02, side * 0.26, y - 0.04, side * 0.36, y - 0.1);
            }
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawSword(cairo_t* cr, double u, bool detailed, double width) {
    cairo_save(cr);
    cairo_rotate(cr, 36 * degrees);
    // Stretches x alone, so the sword gets wider but not longer; strokes made under this scale
    // widen sideways too.
    cairo_scale(cr, width, 1.0);
    cairo_move_to(cr, -0.075, 0.32);
    cairo_line_to(cr, -0.075, -0.7);
    cairo_line_to(cr, 0, -0.95);
    cairo_line_to(cr, 0.075, -0.7);
    cairo_line_to(cr, 0.075, 0.32);
    cairo_close_path(cr);
    const Pattern steel = linearGradient(-0.075, 0, 0.075, 0,
                                         {{0.0, palette::steel},
                                          {0.45, palette::steelLight},
                                          {0.55, palette::steel},
                                          {1.0, palette::steelDark}});
    fillWithOutline(cr, steel.get(), u);
    cairo_new_path(cr);
    setColour(cr, palette::steelDark, 0.7);
    cairo_set_line_width(cr, u * 0.5);
    cairo_move_to(cr, 0, 0.3);
    cairo_line_to(cr, 0, -0.78);
    cairo_stroke(cr);

    cairo_rectangle(cr, -0.045, 0.4, 0.09, 0.27);
    const Pattern gripFill =
        linearGradient(-0.045, 0, 0.045, 0, {{0.0, hex(0x8A4A52)}, {1.0, palette::grip}});
    fillWithOutline(cr, gripFill.get(), u);
    cairo_new_path(cr);
    if (detailed) {
        setColour(cr, palette::outline, 0.6);
        cairo_set_line_width(cr, u * 0.4);
        // Five slanted bands; the last runs from 0.64 to 0.67, the lower end of the grip.
        for (double y = 0.44; y < 0.66; y += 0.05) {
            cairo_move_to(cr, -0.045, y);
            cairo_line_to(cr, 0.045, y + 0.03);
        }
        cairo_stroke(cr);
    }

    const Pattern gold =
        linearGradient(0, 0.3, 0, 0.42, {{0.0, palette::goldLight}, {1.0, palette::goldDark}});
    cairo_move_to(cr, -0.3, 0.33);
    cairo_curve_to(cr, -0.12, 0.36, 0.12, 0.36, 0.3, 0.33);
    cairo_line_to(cr, 0.26, 0.42);
    cairo_curve_to(cr, 0.1, 0.4, -0.1, 0.4, -0.26, 0.42);
    cairo_close_path(cr);
    fillWithOutline(cr, gold.get(), u);
    cairo_new_path(cr);
    // The pommel's top is at 0.73 - 0.065 = 0.665, just over the end of the grip at 0.67.
    cairo_arc(cr, 0, 0.73, 0.065, 0, 2 * std::numbers::pi);
    const Pattern pommel =
        radialGradient(-0.02, 0.71, 0.0, 0.07, {{0.0, palette::goldLight}, {1.0, palette::gold}});
    fillWithOutline(cr, pommel.get(), u);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A four-pointed glint where the light catches the blade's tip.
void drawSparkle(cairo_t* cr, double x, double y, double size) {
    const Pattern glow =
        radialGradient(x, y, 0, size, {{0.0, palette::steelLight, 0.9}, {1.0, palette::steelLight, 0.0}});
    cairo_set_source(cr, glow.get());
    cairo_arc(cr, x, y, size, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    setColour(cr, palette::steelLight);
    for (int i = 0; i < 4; ++i) {
        const double a = i * 90 * degrees;
        const double ax = std::cos(a);
        const double ay = std::sin(a);
        // Each ray is a triangle with its tip at `size` and a base 0.2 of `size` wide, centred on
        // the glint. The four are filled together.
        cairo_move_to(cr, x - ay * size * 0.1, y + ax * size * 0.1);
        cairo_line_to(cr, x + ax * size, y + ay * size);
        cairo_line_to(cr, x + ay * size * 0.1, y - ax * size * 0.1);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

} // namespace

// The path is not part of what cairo_save keeps, so the context should arrive without one, or the
// disc's arc would join on to it. The radius must not be zero, as it is divided by below.
void drawEmblem(cairo_t* cr, double cx, double cy, double radius, const EmblemStyle& style) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, radius, radius);
    // Undoes the scale for line widths: an outline of 3 at radius 60 becomes 0.05, which is drawn
    // as 3 again.
    const double u = style.outlineWidth / radius;
    // With a ring, the disc reaches 0.02 under its inner edge at 0.84, so no gap shows between
    // them.
    drawDisc(cr, style.ring ? 0.86 : 1.0);
    if (style.ring) {
        drawRing(cr, u, style.detailed);
    }
    drawLeaf(cr, u, style.detailed);
    drawSword(cr, u, style.detailed, style.swordWidth);
    if (style.detailed) {
        // The blade's tip, turned with the sword.
        const double a = 36 * degrees;
        // Turning the tip (0, -0.95) by 36 degrees gives about (0.56, -0.77). The sword's width
        // does not matter, as the tip lies at x = 0.
        drawSparkle(cr, 0.95 * std::sin(a), -0.95 * std::cos(a), 0.22);
    }
    cairo_restore(cr);
}

} // namespace vesk::content::pictures
