// Attacks and hit flashes: the blade flashes that grow and fade where a blow lands (drawn additively,
// so they are bright on transparent black), the skill shot's wave, the bee's needle and the tackle.
#include "content/tools/pictures/stage/colours.h"
#include "content/tools/pictures/stage/sheet.h"
#include "content/tools/pictures/stage/stage_pictures.h"

namespace vesk::content::pictures {

namespace {

// A crescent cut: an arc thick in the middle and sharp at both ends, with a white core.
void crescent(cairo_t* cr, double cx, double cy, double radius, double from, double to, double thickness,
              Colour colour) {
    // Angles are given in degrees and run clockwise on the canvas, with 0 to the right and 90 at
    // the bottom. The shape bulges toward the middle angle: 120 to 240 bulges left, 20 to 160
    // downward.
    const double a0 = from * degree;
    const double a1 = to * degree;
    const double mid = (a0 + a1) / 2;
    // The deepest point of the inner edge lies one thickness inside the arc at the middle angle.
    // For drawSlash on 64 pixels the radius is 26.88 and the thickness 8.96, so the outer edge
    // reaches x 12.8 and this point lies at x 21.76.
    const Point inner{cx + (radius - thickness) * std::cos(mid), cy + (radius - thickness) * std::sin(mid)};
    cairo_arc(cr, cx, cy, radius, a0, a1);
    // Two curves lead back from the arc's end through the inner point to its start. Their controls
    // mirror each other about the middle angle, which keeps both horns alike.
    cairo_curve_to(cr, cx + (radius - thickness * 0.2) * std::cos(a1),
                   cy + (radius - thickness * 0.2) * std::sin(a1),
                   inner.x + (std::cos(a1) - std::cos(mid)) * radius * 0.4,
                   inner.y + (std::sin(a1) - std::sin(mid)) * radius * 0.4, inner.x, inner.y);
    cairo_curve_to(cr, inner.x + (std::cos(a0) - std::cos(mid)) * radius * 0.4,
                   inner.y + (std::sin(a0) - std::sin(mid)) * radius * 0.4,
                   cx + (radius - thickness * 0.2) * std::cos(a0),
                   cy + (radius - thickness * 0.2) * std::sin(a0), cx + radius * std::cos(a0),
                   cy + radius * std::sin(a0));
    cairo_close_path(cr);
    strokeGlow(cr, colour, thickness, 0.8);
    setColour(cr, colour, 0.9);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip uses up the preserved path, so the core's arc starts fresh. A clip can only shrink
    // until it is restored, so without the save and restore everything drawn later would be
    // confined to this crescent.
    cairo_clip(cr);
    // The core's stroke spans from 0.325 of the thickness inside the outer edge to 0.025 beyond
    // it; the clip trims that overhang and the ends.
    cairo_arc(cr, cx, cy, radius - thickness * 0.15, a0, a1);
    setColour(cr, palette::steelLight);
    cairo_set_line_width(cr, thickness * 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void sparks(cairo_t* cr, double cx, double cy, double radius, int count, unsigned seed, Colour colour) {
    Scatter scatter(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        // Each spark takes its angle, start, length and width from the generator in that order, so
        // an added or moved call changes every spark after it.
        const double a = scatter.next() * 2 * std::numbers::pi;
        const double r0 = radius * (0.3 + 0.3 * scatter.next());
        // For values between 0 and 1 a spark starts at 0.3 to 0.6 of the radius and may end as far
        // out as 1.2, so with half the canvas as radius some tips can be cut off by the edge.
        const double r1 = r0 + radius * (0.2 + 0.4 * scatter.next());
        setColour(cr, colour, 0.9);
        cairo_set_line_width(cr, 1.0 + scatter.next() * 1.5);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_stroke(cr);
    }
}

void drawSlash(const Canvas& c) {
    crescent(c.cr, c.width * 0.62, c.height * 0.5, c.width * 0.42, 120, 240, c.width * 0.14, palette::mist);
    sparks(c.cr, c.width / 2.0, c.height / 2.0, c.width / 2.0, 8, 3, palette::steelLight);
}

void drawSlashReverse(const Canvas& c) {
    crescent(c.cr, c.width * 0.45, c.height * 0.38, c.width * 0.42, 20, 160, c.width * 0.14, palette::mist);
    sparks(c.cr, c.width / 2.0, c.height / 2.0, c.width / 2.0, 8, 5, palette::steelLight);
}

void drawSlashDash(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cy = c.height / 2.0;
    cairo_move_to(cr, 2, cy);
    // The two edges swell by different amounts, 9 then 7 above and 7 then 5 below, so the blade is
    // fuller toward its left end and tapers to a point at both.
    cairo_curve_to(cr, c.width * 0.3, cy - 9, c.width * 0.7, cy - 7, c.width - 2, cy);
    cairo_curve_to(cr, c.width * 0.7, cy + 5, c.width * 0.3, cy + 7, 2, cy);
    cairo_close_path(cr);
    strokeGlow(cr, palette::mist, 16, 0.8);
    setColour(cr, palette::steelLight);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        setColour(cr, palette::mist, 0.7);
        cairo_set_line_width(cr, 1.5);
        // The streaks step down seven pixels at a time from 14 above the blade to 14 below. Their
        // starts advance faster than their ends, so they shorten from 0.4 of the width to 0.2.
        cairo_move_to(cr, c.width * (0.35 + 0.1 * i), cy - 14 + i * 7);
        cairo_line_to(cr, c.width * (0.75 + 0.05 * i), cy - 14 + i * 7);
        cairo_stroke(cr);
    }
}

void drawSlashSkill(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = c.width / 2.0;
    const double cy = c.height / 2.0;
    glow(cr, cx, cy, c.width * 0.48, palette::goldLight, 0.7);
    for (int i = 0; i < 8; ++i) {
        // Even spikes are long and odd ones short, and the 0.2 radians tilt the whole star by
        // about 11 degrees.
        const double a = i * 45 * degree + 0.2;
        const double r = (i % 2 == 0 ? 0.48 : 0.3) * c.width;
        // Adding 1.57, about a quarter turn, gives the direction across the spike, so each has a
        // base eight pixels wide through the centre. All eight are wound the same way and filled
        // together, which keeps the middle solid.
        cairo_move_to(cr, cx + 4 * std::cos(a + 1.57), cy + 4 * std::sin(a + 1.57));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_line_to(cr, cx - 4 * std::cos(a + 1.57), cy - 4 * std::sin(a + 1.57));
        cairo_close_path(cr);
    }
    setColour(cr, palette::moon);
    cairo_fill(cr);
    crescent(cr, cx + c.width * 0.1, cy, c.width * 0.36, 130, 230, c.width * 0.1, palette::gold);
}

void drawSlashSmall(const Canvas& c) {
    crescent(c.cr, c.width * 0.6, c.height * 0.5, c.width * 0.4, 125, 235, c.width * 0.16, tone::scarfLight);
}

void drawSlashCross(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = c.width / 2.0;
    const double cy = c.height / 2.0;
    glow(cr, cx, cy, c.width * 0.45, tone::scarf, 0.6);
    for (double a : {45.0, 135.0}) {
        // Path points are transformed as they are added, so the blade stays rotated after the
        // restore, while the glow and fill run in the canvas's own coordinates. The fill empties
        // the path before the second blade.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a * degree);
        cairo_move_to(cr, -c.width * 0.45, 0);
        cairo_curve_to(cr, -c.width * 0.2, -4, c.width * 0.2, -4, c.width * 0.45, 0);
        cairo_curve_to(cr, c.width * 0.2, 4, -c.width * 0.2, 4, -c.width * 0.45, 0);
        cairo_restore(cr);
        strokeGlow(cr, tone::scarfLight, 8, 0.7);
        setColour(cr, palette::moon);
        cairo_fill(cr);
    }
}

void drawTackle(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = c.width / 2.0;
    const double cy = c.height / 2.0;
    glow(cr, cx, cy, c.width * 0.5, tone::jellyLight, 0.7);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternately at 0.48 and 0.25 of the width, make a
        // five-pointed star whose first point faces right.
        const double a = i * 36 * degree;
        const double r = (i % 2 == 0 ? 0.48 : 0.25) * c.width;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
    setColour(cr, palette::steelLight, 0.9);
    cairo_fill(cr);
    sparks(cr, cx, cy, c.width / 2.0, 6, 9, tone::jelly);
}

// The needle flies toward its angle: drawn pointing right, the game turns it.
void drawNeedle(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double cy = c.height / 2.0;
    cairo_move_to(cr, c.width - 1.5, cy);
    // On the 24 x 8 canvas the point is at x 22.5, the tail at 2 and the widest part, five pixels
    // across, at 8.4, which makes a long tip and a short tail.
    cairo_line_to(cr, c.width * 0.35, cy - 2.5);
    cairo_line_to(cr, 2, cy);
    cairo_line_to(cr, c.width * 0.35, cy + 2.5);
    cairo_close_path(cr);
    const Pattern shaft = linearGradient(
        0, cy - 3, 0, cy + 3, {{0.0, palette::steelLight}, {0.5, palette::steel}, {1.0, palette::steelDark}});
    fillWithOutline(cr, shaft.get(), spriteLine * 0.6);
    cairo_new_path(cr);
    setColour(cr, tone::beeYellow);
    // The yellow band covers x 2 to 8 and is painted after the shaft so that it lies on top.
    cairo_rectangle(cr, 2, cy - 1, c.width * 0.25, 2);
    cairo_fill(cr);
}

void drawTestBullet(const Canvas& c) {
    glow(c.cr, c.width / 2.0, c.height / 2.0, c.width / 2.0, tone::beeYellow, 0.8);
    shadedEllipse(c.cr, c.width / 2.0, c.height / 2.0, c.width * 0.25, c.height * 0.25, palette::moon,
                  tone::beeYellow, palette::goldDark);
}

// The skill shot: a golden crescent wave racing forward (drawn facing right, mirrored), three frames
// of its shimmer. Its hit rectangles span x 36..118 and y 28..106 of the cell facing left.
void skillShot(const Cell& c) {
    cairo_t* cr = c.cr;
    // The mirroring affects only what is drawn after it, so it has to come first; the coordinates
    // below are for a wave facing right.
    faceLeft(c);
    const double flicker = c.index * 0.33;
    glow(cr, 60, 64, 56, palette::gold, 0.35 + 0.1 * c.index);
    // The outer edge reaches x 20 + 72 = 92, which mirrors to 36, the front of the hit rectangle.
    // Over the three cells flicker is 0, 0.33 and 0.66, drawing the ends in from 58 to about 55.4
    // degrees.
    crescent(cr, 20, 64, 72, -58 + 4 * flicker, 58 - 4 * flicker, 26, palette::gold);
    // The paler wave reaches x 64, just behind the inner edge of the first at 66, so it reads as a
    // trail.
    crescent(cr, 4, 64, 60, -50, 50, 12, palette::goldLight);
    // The seed changes with the cell, so the sparks do not have to repeat from frame to frame.
    sparks(cr, 70, 64, 50, 10, 21 + c.index, palette::moon);
}

} // namespace

void addEffectPictures(std::vector<Picture>& table) {
    table.push_back({"slash", 64, 64, false, drawSlash});
    table.push_back({"slash_r", 64, 64, false, drawSlashReverse});
    table.push_back({"slash_dash", 96, 48, false, drawSlashDash});
    table.push_back({"slash_skill1", 96, 96, false, drawSlashSkill});
    table.push_back({"slash_small", 32, 32, false, drawSlashSmall});
    table.push_back({"slash_cross", 48, 48, false, drawSlashCross});
    table.push_back({"tackle", 48, 48, false, drawTackle});
    table.push_back({"needle", 24, 8, false, drawNeedle});
    table.push_back({"test_bullet", 16, 16, false, drawTestBullet});
    // Three cells give skillShot the indices 0 to 2; more would push the glow's opacity beyond
    // 0.55 and shorten the wave further.
    table.push_back(sheet<128, 128, 3, skillShot>("rsgk"));
}

} // namespace vesk::content::pictures
