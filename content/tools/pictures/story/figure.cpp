/*
 * Draws a person from the head down to the chest, facing the viewer, from a Person's looks and an
 * Expression. drawPerson paints the layers from back to front, and each helper builds a path
 * around the fixed head centre (hx, hy), then fills or strokes it. Looks choose the hair, clothes
 * and eye size; the expression changes only lids, brows, mouth, cheeks and sweat. The helpers
 * share the context's path, so each must leave it empty for the next.
 */
#include "content/tools/pictures/story/figure.h"

#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/story/story_palette.h"

#include <array>
#include <numbers>

namespace vesk::content::pictures::story {

namespace sp = story_palette;

// The values are matched to Person's members by position. Several neighbours have the same type,
// three hair colours and then two flags, so exchanging two of them still compiles and only the
// picture shows it.
const Person kaya{HairStyle::long_, sp::chestnutLight, sp::chestnut, sp::chestnutDark,
                  palette::leaf,    Outfit::traveller, false,        false};
const Person mine{HairStyle::bun, sp::silverLight, sp::silver, sp::silverDark,
                  sp::plumLight,  Outfit::shawl,   true,       false};
const Person sora{HairStyle::short_,  sp::inkLight,       sp::ink, sp::inkDark,
                  palette::steelDark, Outfit::nightShirt, false,   true};

namespace {

constexpr double pi = std::numbers::pi;
constexpr double hx = headX;
constexpr double hy = headY;
constexpr double headRadius = 66.0;
// Shoulders follow the head, but the clothes end at a fixed y of 560, so moving the head stretches
// or shortens the body.
constexpr double shoulderY = hy + 112.0;

struct Point {
    double x;
    double y;
};

// Adds an ellipse to the path without painting it. The scale is undone before the caller strokes,
// so the line keeps an even width, and the new sub-path prevents a line from the previous point.
// Neither radius may be zero, since cairo can't use such a scale.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
}

// Strokes the current path and uses it up, so a shape that needs two strokes must be built twice.
// The round caps and joins stay set on the context afterwards.
void strokeLine(cairo_t* cr, Colour colour, double width, double alpha = 1.0) {
    setColour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The middle colour sits at 45% of the way down. Passing the same colour for light and middle
// keeps the upper part flat and darkens only what is below it.
Pattern shadedFill(double top, double bottom, Colour light, Colour middle, Colour dark) {
    return linearGradient(0, top, 0, bottom, {{0.0, light}, {0.45, middle}, {1.0, dark}});
}

// The top and bottom are in the coordinates in force at the call, so inside a rotated frame the
// shading turns with the shape. The path is cleared at the end.
void fillShaded(cairo_t* cr, double top, double bottom, Colour light, Colour middle, Colour dark) {
    const Pattern fill = shadedFill(top, bottom, light, middle, dark);
    fillWithOutline(cr, fill.get(), lineWeight);
    cairo_new_path(cr);
}

// Hair ---------------------------------------------------------------------------------------------

void drawBackHair(cairo_t* cr, const Person& p) {
    // This layer is painted before the body and the face, so only what sticks out around them
    // stays visible.
    switch (p.hairStyle) {
    case HairStyle::long_:
        // Down the left side, along a ragged hem that alternates between longer and shorter
        // points, and up the right side.
        cairo_move_to(cr, hx - 84, hy - 6);
        cairo_curve_to(cr, hx - 100, hy + 90, hx - 116, hy + 200, hx - 100, hy + 300);
        cairo_line_to(cr, hx - 62, hy + 276);
        cairo_line_to(cr, hx - 30, hy + 302);
        cairo_line_to(cr, hx, hy + 280);
        cairo_line_to(cr, hx + 30, hy + 302);
        cairo_line_to(cr, hx + 62, hy + 276);
        cairo_line_to(cr, hx + 100, hy + 300);
        cairo_curve_to(cr, hx + 116, hy + 200, hx + 100, hy + 90, hx + 84, hy - 6);
        // Angles grow towards +y, which is down, so going backwards from 0 to pi passes over the
        // top of the head. The arc begins where the curve ended, at hx + 84, and ends at the
        // path's first point.
        cairo_arc_negative(cr, hx, hy - 6, 84, 0, pi);
        cairo_close_path(cr);
        fillShaded(cr, hy - 90, hy + 300, p.hair, p.hair, p.hairDark);
        break;
    case HairStyle::bun:
        // A hairpin through the bun, then the bun itself.
        cairo_move_to(cr, hx - 56, hy - 104);
        cairo_line_to(cr, hx + 58, hy - 64);
        strokeLine(cr, palette::outline, 9);
        // The same line again in wood colour, 4 wide over 9, leaves a dark rim of 2.5 on each
        // side.
        cairo_move_to(cr, hx - 56, hy - 104);
        cairo_line_to(cr, hx + 58, hy - 64);
        strokeLine(cr, sp::woodLight, 4);
        // The bun covers the middle of the pin, so the pin seems to pass through it. The hair
        // round the head is drawn next and overlaps the bun's lower part.
        ellipse(cr, hx, hy - 80, 40, 34);
        fillShaded(cr, hy - 114, hy - 46, p.hairLight, p.hair, p.hairDark);
        ellipse(cr, hx, hy - 6, headRadius + 8, headRadius + 6);
        fillShaded(cr, hy - 80, hy + 60, p.hairLight, p.hair, p.hairDark);
        break;
    case HairStyle::short_:
        // A cap 12 wider than the head on each side, which leaves a rim of hair beside the face.
        ellipse(cr, hx, hy - 6, headRadius + 12, headRadius + 8);
        fillShaded(cr, hy - 80, hy + 60, p.hair, p.hair, p.hairDark);
        break;
    }
}

// The fringe, from the right side lock across the forehead to the left one: notches and tips of the
// locks, relative to the head's centre.
std::array<Point, 9> fringeLocks(const Person& p) {
    // Points alternate between a notch and a tip, beginning and ending with a notch.
    // addFrontHairPath relies on that alternation to choose each curve's bend, so points must be
    // added or removed in pairs.
    if (p.hairStyle == HairStyle::bun) {
        // Swept back: short locks high on the forehead.
        return {{{50, -36},
                 {40, -22},
                 {26, -44},
                 {12, -28},
                 {0, -48},
                 {-14, -30},
                 {-28, -44},
                 {-42, -24},
                 {-52, -36}}};
    }
    return {{{50, -30}, {40, 2}, {26, -28}, {12, 6}, {-2, -34}, {-16, 4}, {-30, -26}, {-44, 0}, {-52, -24}}};
}

// Traces the hair as one closed shape: from the left side lock over the crown to the right one,
// then back along the fringe from right to left. The order of fringeLocks has to match that
// return.
void addFrontHairPath(cairo_t* cr, const Person& p) {
    // How far the side locks hang below the head's centre: long hair reaches furthest, and the
    // swept-back bun least.
    const double side = p.hairStyle == HairStyle::long_ ? 58 : (p.hairStyle == HairStyle::bun ? 18 : 28);
    const double r = headRadius;
    cairo_move_to(cr, hx - r - 8, hy + side);
    cairo_curve_to(cr, hx - r - 16, hy - 20, hx - r + 6, hy - r - 24, hx, hy - r - 24);
    cairo_curve_to(cr, hx + r - 6, hy - r - 24, hx + r + 16, hy - 20, hx + r + 8, hy + side);
    cairo_line_to(cr, hx + r - 6, hy + 6);
    Point previous{hx + r - 6, hy + 6};
    bool towardsTip = false;
    for (const Point& lock : fringeLocks(p)) {
        const Point next{hx + lock.x, hy + lock.y};
        // Curves sag by 5 on the way to a tip and lift by 3 on the way to a notch. With long hair
        // the first goes from (60, 6) to (50, -30) about the head's centre, and its control points
        // at one and two thirds get y = -9 and -21 instead of -6 and -18.
        const double bend = towardsTip ? 5 : -3;
        cairo_curve_to(cr, previous.x + (next.x - previous.x) / 3,
                       previous.y + (next.y - previous.y) / 3 + bend,
                       previous.x + 2 * (next.x - previous.x) / 3,
                       previous.y + 2 * (next.y - previous.y) / 3 + bend, next.x, next.y);
        previous = next;
        towardsTip = !towardsTip;
    }
    cairo_line_to(cr, hx - r + 6, hy + 6);
    cairo_close_path(cr);
}

void drawFrontHair(cairo_t* cr, const Person& p) {
    addFrontHairPath(cr, p);
    const Pattern fill = shadedFill(hy - headRadius - 24, hy + 40, p.hairLight, p.hair, p.hairDark);
    // The path has to survive this call, because the clip below is made from it.
    fillWithOutline(cr, fill.get(), lineWeight);
    // The shine on the crown, kept inside the hair.
    cairo_save(cr);
    // Clipping also uses up the path, so the arc that follows starts on its own.
    cairo_clip(cr);
    cairo_arc(cr, hx, hy - 4, headRadius - 8, pi * 1.12, pi * 1.42);
    strokeLine(cr, p.hairLight, 6, 0.85);
    // The two arcs leave a gap around 1.5 pi, the very top, so the shine looks broken rather than
    // like a full band. Each is stroked separately, or a line would join them.
    cairo_arc(cr, hx, hy - 4, headRadius - 8, pi * 1.58, pi * 1.8);
    strokeLine(cr, p.hairLight, 6, 0.85);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawLeafPin(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, hx + 58, hy - 40);
    cairo_rotate(cr, -0.7);
    cairo_move_to(cr, -18, 0);
    cairo_curve_to(cr, -8, -12, 10, -12, 20, 0);
    cairo_curve_to(cr, 10, 12, -8, 12, -18, 0);
    cairo_close_path(cr);
    fillShaded(cr, -12, 12, palette::leafLight, palette::leaf, palette::leafDark);
    cairo_move_to(cr, -14, 0);
    cairo_line_to(cr, 16, 0);
    strokeLine(cr, palette::leafDark, 1.8);
    cairo_restore(cr);
}

// Body -----------------------------------------------------------------------------------------------

void addTorsoPath(cairo_t* cr) {
    const double sy = shoulderY;
    // The outline is symmetrical about hx, from the neck opening over both shoulders to the fixed
    // lower edge. It is kept apart from the painting because it serves both as the clothes' fill
    // and as the clip for their side shading.
    cairo_move_to(cr, hx - 30, hy + 92);
    cairo_curve_to(cr, hx - 70, sy - 6, hx - 120, sy - 4, hx - 134, sy + 30);
    cairo_curve_to(cr, hx - 146, sy + 90, hx - 150, 480, hx - 156, 560);
    cairo_line_to(cr, hx + 156, 560);
    cairo_curve_to(cr, hx + 150, 480, hx + 146, sy + 90, hx + 134, sy + 30);
    cairo_curve_to(cr, hx + 120, sy - 4, hx + 70, sy - 6, hx + 30, hy + 92);
    cairo_close_path(cr);
}

// Rounds the body: the clothes darken towards both sides.
void shadeTorsoSides(cairo_t* cr) {
    cairo_save(cr);
    addTorsoPath(cr);
    // Without this clip the paint below would darken the whole picture; the restore at the end
    // removes it again.
    cairo_clip(cr);
    // The gradient spans the torso's full width of 312. Its clear middle runs from 30% to 70%,
    // about 62 to either side of hx.
    const Pattern sides = linearGradient(hx - 156, 0, hx + 156, 0,
                                         {{0.0, palette::outline, 0.4},
                                          {0.3, palette::outline, 0.0},
                                          {0.7, palette::outline, 0.0},
                                          {1.0, palette::outline, 0.45}});
    cairo_set_source(cr, sides.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// Darkens the sides and adds the line between each arm and the chest. Outfits call it straight
// after filling the torso and before their details, so scarf, strap and shawl are not darkened.
void drawArmFolds(cairo_t* cr) {
    shadeTorsoSides(cr);
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, hx + s * 98, shoulderY + 64);
        cairo_curve_to(cr, hx + s * 102, shoulderY + 150, hx + s * 104, 480, hx + s * 108, 540);
        strokeLine(cr, palette::outline, lineWeight * 0.8, 0.55);
    }
}

// Starts above the chin and ends below the neckline, so the face and the clothes, both painted
// later, hide its ends. The darker colour at the top becomes the chin's shadow.
void drawNeck(cairo_t* cr) {
    cairo_rectangle(cr, hx - 20, hy + 50, 40, 64);
    fillShaded(cr, hy + 50, hy + 114, sp::skinShade, sp::skin, sp::skin);
}

// Drawn upwards from the left shoulder in a frame tilted by 0.45 radians: grip, guard, then the
// round pommel. drawBody calls it before the tunic, which covers whatever falls behind the
// shoulder.
void drawSwordHilt(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, hx - 112, shoulderY - 10);
    cairo_rotate(cr, -0.45);
    cairo_rectangle(cr, -7, -86, 14, 70);
    fillShaded(cr, -86, -16, palette::grip, palette::grip, palette::outline);
    // Five slanted wraps, starting at -80, -68, -56, -44 and -32; the last ends at -26, inside the
    // grip.
    for (double y = -80; y < -20; y += 12) {
        cairo_move_to(cr, -7, y);
        cairo_line_to(cr, 7, y + 6);
        strokeLine(cr, palette::goldDark, 2);
    }
    cairo_rectangle(cr, -30, -18, 60, 12);
    fillShaded(cr, -18, -6, palette::goldLight, palette::gold, palette::goldDark);
    cairo_arc(cr, 0, -94, 11, 0, 2 * pi);
    fillShaded(cr, -105, -83, palette::goldLight, palette::gold, palette::goldDark);
    cairo_restore(cr);
}

// The layers go from the tunic outwards: hem, strap, buckle, scarf and its loose end. The strap
// crosses the hem and the scarf hides the neckline, so the order matters.
void drawTraveller(cairo_t* cr) {
    addTorsoPath(cr);
    fillShaded(cr, shoulderY - 20, 560, palette::leafLight, palette::leaf, palette::leafDark);
    drawArmFolds(cr);
    // A gold hem down the front, then the sword's strap across the chest with its buckle.
    cairo_move_to(cr, hx, hy + 130);
    cairo_line_to(cr, hx, 560);
    strokeLine(cr, palette::gold, 5);
    cairo_move_to(cr, hx - 118, shoulderY + 6);
    cairo_line_to(cr, hx - 96, shoulderY - 8);
    cairo_line_to(cr, hx + 130, 470);
    cairo_line_to(cr, hx + 112, 494);
    cairo_close_path(cr);
    fillShaded(cr, shoulderY, 494, hex(0x8A5A3A), palette::grip, palette::outline);
    cairo_rectangle(cr, hx - 14, shoulderY + 72, 26, 22);
    fillShaded(cr, shoulderY + 72, shoulderY + 94, palette::goldLight, palette::gold, palette::goldDark);
    // The scarf, wrapped round the neck with one end hanging.
    cairo_move_to(cr, hx - 48, hy + 84);
    cairo_curve_to(cr, hx - 30, hy + 120, hx + 30, hy + 120, hx + 48, hy + 84);
    cairo_curve_to(cr, hx + 40, hy + 74, hx - 40, hy + 74, hx - 48, hy + 84);
    cairo_close_path(cr);
    fillShaded(cr, hy + 74, hy + 116, sp::scarf, sp::scarf, sp::scarfDark);
    cairo_move_to(cr, hx + 22, hy + 104);
    cairo_curve_to(cr, hx + 40, hy + 150, hx + 30, hy + 190, hx + 50, hy + 220);
    cairo_line_to(cr, hx + 70, hy + 206);
    cairo_curve_to(cr, hx + 56, hy + 170, hx + 60, hy + 130, hx + 44, hy + 96);
    cairo_close_path(cr);
    fillShaded(cr, hy + 96, hy + 220, sp::scarf, sp::scarf, sp::scarfDark);
}

// A dark dress is filled first and the shawl laid over it. The shawl is slightly wider than the
// shoulders, and its lower edges meet in a point 178 below the shoulder line.
void drawShawl(cairo_t* cr) {
    addTorsoPath(cr);
    fillShaded(cr, shoulderY - 20, 560, sp::inkLight, sp::ink, sp::inkDark);
    drawArmFolds(cr);
    const double sy = shoulderY;
    cairo_move_to(cr, hx - 140, sy + 40);
    cairo_curve_to(cr, hx - 122, sy - 12, hx - 60, sy - 16, hx, sy - 10);
    cairo_curve_to(cr, hx + 60, sy - 16, hx + 122, sy - 12, hx + 140, sy + 40);
    cairo_line_to(cr, hx + 124, sy + 112);
    cairo_curve_to(cr, hx + 64, sy + 130, hx + 22, sy + 160, hx, sy + 178);
    cairo_curve_to(cr, hx - 22, sy + 160, hx - 64, sy + 130, hx - 124, sy + 112);
    cairo_close_path(cr);
    fillShaded(cr, sy - 16, sy + 178, sp::plumLight, sp::plum, sp::plumDark);
    // Fringe threads along the shawl's lower edges.
    for (int i = 0; i <= 10; ++i) {
        // Threads follow a straight line from the shawl's outer corner to its point: halfway, at i
        // = 5, x is 62 from the centre and y is sy + 145. Changing the shawl's corners means
        // changing these numbers too.
        const double t = i / 10.0;
        for (const double s : {-1.0, 1.0}) {
            const double x = hx + s * (124 - 124 * t);
            const double y = sy + 112 + 66 * t;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - s * 2, y + 16);
            strokeLine(cr, sp::plumDark, 2.4);
        }
    }
    // A brooch with a green stone where the shawl closes.
    cairo_arc(cr, hx, sy + 4, 13, 0, 2 * pi);
    fillShaded(cr, sy - 9, sy + 17, palette::goldLight, palette::gold, palette::goldDark);
    cairo_arc(cr, hx, sy + 4, 7, 0, 2 * pi);
    fillShaded(cr, sy - 3, sy + 11, palette::leafLight, palette::leaf, palette::leafDark);
}

void drawNightShirt(cairo_t* cr) {
    addTorsoPath(cr);
    fillShaded(cr, shoulderY - 20, 560, sp::linenLight, sp::linen, sp::linenDark);
    drawArmFolds(cr);
    // Mirrored collar points that start from the same spot on the centre line.
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, hx, hy + 118);
        cairo_line_to(cr, hx + s * 44, hy + 86);
        cairo_line_to(cr, hx + s * 40, hy + 122);
        cairo_close_path(cr);
        fillShaded(cr, hy + 86, hy + 122, palette::steelLight, sp::linenLight, sp::linen);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, hx, hy + 146 + i * 36, 5, 0, 2 * pi);
        fillShaded(cr, hy + 140, hy + 152 + i * 36, palette::steelLight, palette::steel, palette::steelDark);
    }
    // The quilt he sits under, patched in two colours.
    cairo_move_to(cr, hx - 200, 420);
    // The quilt is 400 wide against the torso's 312, so it hides the lower body entirely and must
    // follow the shirt.
    cairo_curve_to(cr, hx - 80, 396, hx + 80, 404, hx + 200, 424);
    cairo_line_to(cr, hx + 200, 560);
    cairo_line_to(cr, hx - 200, 560);
    cairo_close_path(cr);
    fillShaded(cr, 400, 560, sp::amber, palette::goldDark, sp::woodDark);
    // Seven seams, 56 apart at the top and 60 at the bottom, so the patches widen a little
    // downwards. The middle one is vertical.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, hx + i * 56, 408);
        cairo_line_to(cr, hx + i * 60, 560);
        strokeLine(cr, sp::woodDark, 2, 0.7);
    }
}

// The neck comes first so that each outfit can cover its base. The sword's hilt goes with the
// traveller's clothes only, and lies behind them.
void drawBody(cairo_t* cr, const Person& p) {
    drawNeck(cr);
    switch (p.outfit) {
    case Outfit::traveller:
        drawSwordHilt(cr);
        drawTraveller(cr);
        break;
    case Outfit::shawl:
        drawShawl(cr);
        break;
    case Outfit::nightShirt:
        drawNightShirt(cr);
        break;
    }
}

// Face -----------------------------------------------------------------------------------------------

void addFacePath(cairo_t* cr) {
    // From the left temple down to the chin at hy + 80 and up to the right temple; the skull is
    // then closed by a half circle of the head's radius, centred 8 above the head's centre.
    const double r = headRadius;
    cairo_move_to(cr, hx - r, hy - 8);
    cairo_curve_to(cr, hx - r, hy + 36, hx - 38, hy + 74, hx, hy + 80);
    cairo_curve_to(cr, hx + 38, hy + 74, hx + r, hy + 36, hx + r, hy - 8);
    cairo_arc_negative(cr, hx, hy - 8, r, 0, pi);
    cairo_close_path(cr);
}

void drawFaceShape(cairo_t* cr) {
    addFacePath(cr);
    // The light is centred a little to the left, which leaves the right cheek darker. Plain skin
    // colour is reached at 10 + 0.7 * 82, about 67 from that centre, and full shade at 92.
    const Pattern skin = radialGradient(hx - 14, hy + 4, 10, 92,
                                        {{0.0, sp::skinLight}, {0.7, sp::skin}, {1.0, sp::skinShade}});
    fillWithOutline(cr, skin.get(), lineWeight);
    cairo_new_path(cr);
}

// How far the upper lid has come down over the eye, 0 (wide open) to 1 (closed).
double lidDrop(Expression e) {
    // A smile never reaches this function from drawEyes, which draws closed eyes for it instead.
    switch (e) {
    case Expression::sick:
        return 0.5;
    case Expression::serious:
        return 0.25;
    case Expression::resolute:
        return 0.15;
    default:
        return 0.0;
    }
}

// How far the inner end of a brow is raised (negative) or lowered (positive).
double browTilt(Expression e) {
    // y grows downwards, so a negative value lifts the inner end: worry puts it at -39 and resolve
    // at -23, around the usual -30.
    switch (e) {
    case Expression::worry:
        return -9;
    case Expression::sick:
        return -6;
    case Expression::smile:
        return -2;
    case Expression::resolute:
        return 7;
    case Expression::serious:
        return 4;
    default:
        return 0;
    }
}

struct EyeSize {
    double w;
    double h;
};

// The numbers are half widths and half heights. The elder flag is tested first, so it wins if both
// flags are set.
EyeSize eyeSize(const Person& p) {
    if (p.elder) {
        return {13, 10};
    }
    return p.child ? EyeSize{16, 21} : EyeSize{15, 19};
}

// One eye drawn as the right one (its outer corner towards +x), centred on the origin.
void drawOpenEye(cairo_t* cr, const Person& p, EyeSize s, double drop) {
    ellipse(cr, 0, 0, s.w, s.h);
    setColour(cr, sp::eyeWhite);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Everything up to the restore is cut to the white of the eye, so iris, shade and lid may
    // overrun it freely.
    cairo_clip(cr);
    // The iris is set low: its bottom, 0.12 + 0.88, just touches the lower edge of the eye, while
    // its top stays 0.24 of the half height below the upper edge.
    ellipse(cr, 0, s.h * 0.12, s.w * 0.78, s.h * 0.88);
    const Pattern iris =
        linearGradient(0, -s.h, 0, s.h, {{0.0, palette::outline}, {0.5, p.iris}, {1.0, p.iris}});
    cairo_set_source(cr, iris.get());
    cairo_fill(cr);
    // Light caught in the lower half of the iris.
    ellipse(cr, 0, s.h * 0.55, s.w * 0.55, s.h * 0.28);
    setColour(cr, sp::eyeWhite, 0.35);
    cairo_fill(cr);
    ellipse(cr, 0, s.h * 0.16, s.w * 0.34, s.h * 0.42);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    const Pattern shade =
        linearGradient(0, -s.h, 0, 0, {{0.0, palette::outline, 0.45}, {1.0, palette::outline, 0.0}});
    // The lid's shadow fills the clip with a gradient that fades out at the middle of the eye. It
    // goes under the two highlights, which keep their full brightness.
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
    cairo_arc(cr, -s.w * 0.3, -s.h * 0.28, s.w * 0.26, 0, 2 * pi);
    setColour(cr, sp::eyeWhite);
    cairo_fill(cr);
    cairo_arc(cr, s.w * 0.3, s.h * 0.42, s.w * 0.12, 0, 2 * pi);
    setColour(cr, sp::eyeWhite, 0.8);
    cairo_fill(cr);
    // A lowered lid hides the top of the eye under skin.
    if (drop > 0) {
        // The rectangle begins well above the eye and ends at -h + 2h * drop, the same height as
        // lidY below. With h = 21 and a drop of 0.5 it ends at 0 and covers the upper half.
        cairo_rectangle(cr, -2 * s.w, -2 * s.h, 4 * s.w, s.h + 2 * s.h * drop);
        setColour(cr, sp::skin);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The lash line moves with the lid. It is drawn after the clip is lifted, because it extends
    // past the eye on both sides and ends in a flick at the outer corner.
    const double lidY = -s.h + 2 * s.h * drop;
    cairo_move_to(cr, -s.w * 1.1, lidY + s.h * 0.55);
    cairo_curve_to(cr, -s.w * 0.7, lidY - s.h * 0.12, s.w * 0.5, lidY - s.h * 0.18, s.w * 1.25,
                   lidY + s.h * 0.35);
    cairo_line_to(cr, s.w * 1.5, lidY + s.h * 0.1);
    strokeLine(cr, palette::outline, lineWeight * 1.5);
    cairo_move_to(cr, -s.w * 0.45, s.h * 0.98);
    cairo_line_to(cr, s.w * 0.6, s.h * 0.86);
    strokeLine(cr, palette::outline, 1.6, 0.7);
}

// One upward arch, about as wide as the open eye; it needs neither iris nor lid.
void drawClosedEye(cairo_t* cr, EyeSize s) {
    cairo_move_to(cr, -s.w * 1.05, s.h * 0.2);
    cairo_curve_to(cr, -s.w * 0.5, -s.h * 0.6, s.w * 0.5, -s.h * 0.6, s.w * 1.1, s.h * 0.2);
    strokeLine(cr, palette::outline, lineWeight * 1.3);
}

void drawEyes(cairo_t* cr, const Person& p, Expression e) {
    const EyeSize s = eyeSize(p);
    const double eyeY = hy + 14;
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, hx + side * 29, eyeY);
        // Mirrors the left eye, so the code below can treat +x as the outer side for both. The
        // factor is 1 or -1, so line widths are unchanged.
        cairo_scale(cr, side, 1);
        if (e == Expression::smile) {
            drawClosedEye(cr, s);
        } else {
            drawOpenEye(cr, p, s, lidDrop(e));
        }
        // The brow: its inner end towards the nose (-x here).
        const double browY = -30;
        cairo_move_to(cr, -15, browY + browTilt(e));
        // The bend nearer the nose takes half of the tilt and the outer half of the brow takes
        // none, so the expression pivots the inner end alone.
        cairo_curve_to(cr, -4, browY - 6 + browTilt(e) / 2, 8, browY - 6, 18, browY + 1);
        strokeLine(cr, p.hairDark, lineWeight * 1.2);
        if (p.elder) {
            // Creases at the outer corner fan out: y goes from -4 to -7.2 in one and from 3 to 5.4
            // in the other.
            for (const double dy : {-4.0, 3.0}) {
                cairo_move_to(cr, s.w + 6, dy);
                cairo_line_to(cr, s.w + 13, dy * 1.8);
                strokeLine(cr, sp::skinShade, 1.8);
            }
        }
        cairo_restore(cr);
    }
}

// Draws the short line of the nose first, for every expression, then the mouth. The switch has no
// default, so an expression without a case here would get no mouth at all.
void drawMouth(cairo_t* cr, const Person& p, Expression e) {
    const double y = hy + 56;
    cairo_move_to(cr, hx + 3, hy + 34);
    cairo_line_to(cr, hx, hy + 40);
    strokeLine(cr, sp::skinShade, 2.2);
    switch (e) {
    case Expression::smile:
        cairo_move_to(cr, hx - 16, y - 4);
        cairo_curve_to(cr, hx - 8, y + 16, hx + 8, y + 16, hx + 16, y - 4);
        cairo_close_path(cr);
        setColour(cr, sp::mouth);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        ellipse(cr, hx, y + 12, 9, 6);
        setColour(cr, sp::blush);
        cairo_fill(cr);
        cairo_restore(cr);
        strokeLine(cr, palette::outline, 2.2);
        break;
    case Expression::worry:
        cairo_move_to(cr, hx - 10, y + 3);
        cairo_curve_to(cr, hx - 4, y - 3, hx + 4, y - 3, hx + 10, y + 3);
        strokeLine(cr, palette::outline, 2.4);
        break;
    case Expression::resolute:
        cairo_move_to(cr, hx - 12, y);
        cairo_line_to(cr, hx + 12, y + 1);
        strokeLine(cr, palette::outline, 2.8);
        break;
    case Expression::serious:
        cairo_move_to(cr, hx - 11, y + 1);
        cairo_line_to(cr, hx + 11, y + 1);
        strokeLine(cr, palette::outline, 2.4);
        break;
    case Expression::sick:
        ellipse(cr, hx, y + 2, 6, 5);
        setColour(cr, sp::mouth);
        cairo_fill_preserve(cr);
        strokeLine(cr, palette::outline, 2);
        break;
    case Expression::normal:
        cairo_move_to(cr, hx - 10, y);
        cairo_curve_to(cr, hx - 4, y + 5, hx + 4, y + 5, hx + 10, y);
        strokeLine(cr, palette::outline, 2.4);
        break;
    }
    // Folds from beside the nose to the corners of the mouth, mirrored on both sides whatever the
    // expression.
    if (p.elder) {
        for (const double side : {-1.0, 1.0}) {
            cairo_move_to(cr, hx + side * 18, y - 16);
            cairo_curve_to(cr, hx + side * 24, y - 8, hx + side * 24, y, hx + side * 20, y + 6);
            strokeLine(cr, sp::skinShade, 2);
        }
    }
}

// A blush is always present; sickness doubles its opacity and adds hatching. It comes after the
// face and before the eyes, which therefore stay on top.
void drawCheeks(cairo_t* cr, Expression e) {
    const bool fever = e == Expression::sick;
    for (const double side : {-1.0, 1.0}) {
        ellipse(cr, hx + side * 42, hy + 40, 15, 7);
        setColour(cr, sp::blush, fever ? 0.6 : 0.3);
        cairo_fill(cr);
        if (fever) {
            // Three strokes, 8 apart and centred on the cheek, each rising 8 while it moves 6 to
            // the right.
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, hx + side * 42 + i * 8 - 3, hy + 44);
                cairo_line_to(cr, hx + side * 42 + i * 8 + 3, hy + 36);
                strokeLine(cr, sp::mouth, 1.6, 0.7);
            }
        }
    }
}

// A bead of sweat at the temple, over the hair.
void drawSweat(cairo_t* cr) {
    // The drop is pointed at the top and round below, 30 high, at the right temple.
    cairo_move_to(cr, hx + 62, hy - 30);
    cairo_curve_to(cr, hx + 52, hy - 10, hx + 54, hy, hx + 62, hy);
    cairo_curve_to(cr, hx + 70, hy, hx + 72, hy - 10, hx + 62, hy - 30);
    cairo_close_path(cr);
    fillShaded(cr, hy - 30, hy, palette::steelLight, palette::mist, palette::steel);
}

} // namespace

// Reordering these calls changes what hides what: the face has to cover the neck's top and the
// back hair, and the fringe has to fall over the forehead. The pin and the sweat lie on the front
// hair, so they come last.
void drawPerson(cairo_t* cr, const Person& person, Expression expression) {
    drawBackHair(cr, person);
    drawBody(cr, person);
    drawFaceShape(cr);
    drawCheeks(cr, expression);
    drawEyes(cr, person, expression);
    drawMouth(cr, person, expression);
    drawFrontHair(cr, person);
    if (person.outfit == Outfit::traveller) {
        drawLeafPin(cr);
    }
    if (expression == Expression::sick) {
        drawSweat(cr);
    }
}

} // namespace vesk::content::pictures::story
