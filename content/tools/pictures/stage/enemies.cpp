// The four enemies: a jelly slime (64 x 64 cells), a killer bee (32 x 32), a snake (64 x 64) and a
// centipede (128 x 128). Each is drawn facing right and mirrored, its soles on the line its foot
// rectangle expects: slime 47, bee 26, snake 59, centipede 125 pixels from the cell's top.
#include "content/tools/pictures/stage/colours.h"
#include "content/tools/pictures/stage/sheet.h"
#include "content/tools/pictures/stage/stage_pictures.h"

namespace vesk::content::pictures {

namespace {

// The phase is counted in whole turns, so phases 0 and 1 give the same value and a cycle closes
// without a jump. An offset of 0.25 runs a quarter turn ahead: at phase 0 it already gives 1.
double wave(double phase, double offset = 0.0) {
    return std::sin(2 * std::numbers::pi * (phase + offset));
}

void eye(cairo_t* cr, double x, double y, double r, bool hurt) {
    // A hurt eye is a cross of the same radius, and the early return keeps the round eye from
    // being painted over it.
    if (hurt) {
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 1.3);
        cairo_move_to(cr, x - r, y - r);
        cairo_line_to(cr, x + r, y + r);
        cairo_move_to(cr, x + r, y - r);
        cairo_line_to(cr, x - r, y + r);
        cairo_stroke(cr);
        return;
    }
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.35, 0, 2 * std::numbers::pi);
    setColour(cr, palette::steelLight);
    cairo_fill(cr);
}

void hurtFlash(cairo_t* cr) {
    // ATOP tints only pixels that already have paint and leaves the transparent surroundings
    // clear, so this must come after the rest of the figure. Anything drawn later would miss the
    // tint.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColour(cr, tone::hurt, 0.45);
    cairo_paint(cr);
    // The operator stays in the context until changed, so later drawing would otherwise also be
    // limited to painted pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Slime: body rectangle x 21..47 (mirrored 17..43), y 25..45; sole at 47.
void drawSlime(const Cell& c, double squash, double lean, bool hurt, bool open) {
    cairo_t* cr = c.cr;
    // From here on the slime is drawn facing right, so a positive lean moves it forward. The lean
    // shifts the dome and the face but not the base, which stays on the sole line.
    faceLeft(c);
    groundShadow(cr, 31, 47, 17);
    const double sole = 47.0;
    const double height = 21.0 * squash;
    // Dividing by the square root keeps the height times the squared half width constant, so the
    // body seems to keep its volume. A squash of 0.75 gives a height of 15.75 and a half width of
    // 17.3; 1.25 gives 26.25 and 13.4. The squash must be above zero.
    const double half = 15.0 / std::sqrt(squash);
    const double top = sole - height;
    cairo_move_to(cr, 31 - half, sole);
    cairo_curve_to(cr, 31 - half - 2, sole - height * 0.6, 31 - half * 0.4 + lean, top, 31 + lean, top);
    cairo_curve_to(cr, 31 + half * 0.6 + lean, top, 31 + half + 2, sole - height * 0.6, 31 + half, sole);
    cairo_close_path(cr);
    const Pattern jelly = radialGradient(
        31 + lean - 4, top + height * 0.35, 1, half * 1.5,
        {{0.0, tone::jellyLight, 0.95}, {0.5, tone::jelly, 0.92}, {1.0, tone::jellyDark, 0.95}});
    fillWithOutline(cr, jelly.get(), spriteLine);
    cairo_new_path(cr);
    // A shine on the dome.
    cairo_save(cr);
    // The scale turns a unit circle into an ellipse. It is undone before the fill, since the path
    // keeps its shape and the colour needs no scaling.
    cairo_translate(cr, 31 + lean - half * 0.35, top + height * 0.3);
    cairo_scale(cr, 3.2, 1.8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    setColour(cr, palette::steelLight, 0.85);
    cairo_fill(cr);
    // The eyes sit at half the current height, so they sink and rise with the body instead of
    // floating off a flattened one.
    eye(cr, 36 + lean, sole - height * 0.5, 2.2, hurt);
    eye(cr, 42 + lean, sole - height * 0.5, 2.0, hurt);
    if (open) {
        // With y pointing down, the arc from 0 to pi is the lower half of the circle, and the fill
        // closes it along the top into an open mouth.
        cairo_arc(cr, 39 + lean, sole - height * 0.25, 2.6, 0, std::numbers::pi);
        setColour(cr, tone::jellyDark);
        cairo_fill(cr);
    }
    if (hurt) {
        hurtFlash(cr);
    }
}

void slimeWait(const Cell& c) {
    // The height swings between 18.5 and 23.5 pixels, while the lean runs a quarter turn ahead, so
    // the top sways in a loop instead of moving along one line.
    drawSlime(c, 1.0 + 0.12 * wave(c.phase()), 1.5 * wave(c.phase(), 0.25), false, false);
}
void slimeDamage(const Cell& c) {
    drawSlime(c, 0.7, -3, true, true);
}
void slimeAttack(const Cell& c) {
    // The first cell crouches and leans back, the second stretches up and lunges five pixels
    // forward. Any index but 0 takes the second pose, so further cells would repeat it.
    drawSlime(c, c.index == 0 ? 0.75 : 1.25, c.index == 0 ? -2 : 5, false, true);
}

// Bee: body rectangle 6..26 both ways; sole at 26.
void drawBee(const Cell& c, double wingUp, double sting, bool hurt) {
    cairo_t* cr = c.cr;
    faceLeft(c);
    // Wings behind the body, flapping.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 14 + side * 2, 10);
        // The two wings turn in opposite directions. A wingUp of 1 turns them 70 degrees from
        // upright, -0.4 only 14 and -0.6 just 6, so the larger value lays them flatter.
        cairo_rotate(cr, (-30 - 40 * wingUp) * degree * side);
        cairo_scale(cr, 4.5, 8);
        // The circle's centre lies 0.8 above the origin, 6.4 pixels after scaling, so the wing
        // turns about a point near its lower end and not about its middle.
        cairo_arc(cr, 0, -0.8, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        const Pattern wing =
            linearGradient(10, 0, 18, 12, {{0.0, tone::wing, 0.9}, {1.0, palette::mist, 0.6}});
        fillWithOutline(cr, wing.get(), spriteLine * 0.6);
        cairo_new_path(cr);
    }
    // Striped abdomen toward the back, with its sting.
    cairo_move_to(cr, 5 - sting, 19 + sting * 0.4);
    // The base of the sting at x 9 is covered by the abdomen drawn next, so only the point shows.
    // Its tip is at 5 - sting, so a sting of 4 pushes it out to x 1.
    cairo_line_to(cr, 9, 16);
    cairo_line_to(cr, 9, 20);
    cairo_close_path(cr);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 11, 16);
    cairo_rotate(cr, 0.35);
    cairo_scale(cr, 6.5, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    // Stops in close pairs, such as 0.20 and 0.21, make hard edges between the stripes. The
    // gradient is laid out after the restore, so the stripes stay upright although the abdomen is
    // tilted.
    const Pattern stripes = linearGradient(5, 0, 17, 0,
                                           {{0.0, tone::beeDark},
                                            {0.2, tone::beeDark},
                                            {0.21, tone::beeYellow},
                                            {0.45, tone::beeYellow},
                                            {0.46, tone::beeDark},
                                            {0.62, tone::beeDark},
                                            {0.63, tone::beeYellow},
                                            {1.0, tone::beeYellow}});
    fillWithOutline(cr, stripes.get(), spriteLine * 0.7);
    cairo_new_path(cr);
    // The middle and the head are painted from back to front, each overlapping the part behind it,
    // with the eye last.
    shadedEllipse(cr, 19, 14, 4.5, 4, tone::beeYellow, hex(0xD89A20), tone::beeDark);
    shadedEllipse(cr, 24, 13, 3.5, 3.5, hex(0x6A5040), tone::beeDark, palette::outline);
    eye(cr, 25.5, 12.5, 1.2, hurt);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 24, 10);
    cairo_line_to(cr, 27, 6);
    cairo_stroke(cr);
    if (hurt) {
        hurtFlash(cr);
    }
}

void beeFly(const Cell& c) {
    drawBee(c, c.index == 0 ? 1.0 : -0.4, 0, false);
}
void beeDamage(const Cell& c) {
    drawBee(c, -0.6, 0, true);
}
void beeAttack(const Cell& c) {
    // The wobble wraps the whole of drawBee, including its mirroring. Moving the origin to (16,
    // 16) and back makes the bee rock about the centre of its cell, by up to 0.25 radians or about
    // 14 degrees either way, instead of swinging about the corner.
    cairo_save(c.cr);
    cairo_translate(c.cr, 16, 16);
    cairo_rotate(c.cr, 0.25 * wave(c.phase() * 3));
    cairo_translate(c.cr, -16, -16);
    // The sting moves between 1 and 4 pixels, so it is out to some degree in every cell, while the
    // wings alternate from cell to cell.
    drawBee(c, c.index % 2 == 0 ? 1.0 : -0.4, 2.5 + 1.5 * wave(c.phase() * 2), false);
    cairo_restore(c.cr);
}

// Snake: body rectangle 6..58 x 15..57; sole at 59. Coils at the back, head raised at the front.
void drawSnake(const Cell& c, double slither, double rise, double strike, bool hurt) {
    cairo_t* cr = c.cr;
    faceLeft(c);
    groundShadow(cr, 30, 59, 26);
    const double s = slither;
    // Centres of the body: its underside, half a stroke and the outline lower, rests on the sole line.
    const Point tail{6, 53};
    // The two coils move in opposite directions and the tail stays put, so the body ripples
    // without sliding.
    const Point a{16, 51 - 2 * s};
    const Point b{28, 51 + 2 * s};
    // The strike reaches the body in growing shares, 0.4 here, 0.7 at the neck and all of it at
    // the head, and the rise likewise with 0.3, 0.6 and 1. The snake therefore stretches smoothly,
    // and the head cannot part from the body.
    const Point d{38 + strike * 0.4, 50 - 3 * s - rise * 0.3};
    const Point neck{44 + strike * 0.7, 40 - rise * 0.6};
    const Point head{46 + strike, 30 - rise};
    outlinedStroke(cr, {tail, a, b, d, neck}, 9.0, tone::snake, tone::snakeLight);
    // Belly scales along the lower side.
    setColour(cr, tone::belly, 0.8);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, a.x, a.y + 3);
    cairo_line_to(cr, b.x, b.y + 3);
    cairo_line_to(cr, d.x + 2, d.y + 3);
    cairo_stroke(cr);
    // Back markings.
    for (const Point& p : {a, b, d}) {
        cairo_arc(cr, p.x, p.y - 1.5, 1.8, 0, 2 * std::numbers::pi);
        setColour(cr, tone::snakeDark);
        cairo_fill(cr);
    }
    // The neck starts at the very point where the body's stroke ended, so no gap opens between
    // them, and it is drawn later so that it lies over the body.
    outlinedStroke(cr, {neck, head}, 8.0, tone::snake, tone::snakeLight);
    cairo_save(cr);
    cairo_translate(cr, head.x + 3, head.y);
    // The head is tilted slightly upward at rest and levels out as it strikes: a strike of 5
    // changes the angle from -0.2 to -0.1.
    cairo_rotate(cr, -0.2 + strike * 0.02);
    cairo_scale(cr, 7.5, 5.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    const Pattern skin = radialGradient(
        head.x, head.y - 3, 1, 9, {{0.0, tone::snakeLight}, {0.6, tone::snake}, {1.0, tone::snakeDark}});
    fillWithOutline(cr, skin.get(), spriteLine);
    cairo_new_path(cr);
    eye(cr, head.x + 5, head.y - 2, 1.6, hurt);
    // The forked tongue.
    if (strike > 0 || c.index % 2 == 1) {
        // The tongue shows whenever the head is thrust forward. Otherwise it appears only in odd
        // cells, so it flickers while the snake waits or walks.
        setColour(cr, tone::scarf);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, head.x + 10, head.y + 1);
        cairo_line_to(cr, head.x + 15, head.y + 2);
        cairo_line_to(cr, head.x + 17, head.y);
        cairo_move_to(cr, head.x + 15, head.y + 2);
        cairo_line_to(cr, head.x + 17, head.y + 4);
        cairo_stroke(cr);
    }
    if (hurt) {
        hurtFlash(cr);
    }
}

void snakeWait(const Cell& c) {
    drawSnake(c, 0.3 * wave(c.phase()), 2 * wave(c.phase(), 0.25), 0, false);
}
void snakeWalk(const Cell& c) {
    drawSnake(c, wave(c.phase()), 0, 0, false);
}
void snakeDamage(const Cell& c) {
    // A negative rise lowers the head and a negative strike draws it back, here from (46, 30) to
    // (43, 36).
    drawSnake(c, -0.5, -6, -3, true);
}
void snakeAttack(const Cell& c) {
    const double t = c.progress();
    // For the first 0.3 of the attack the head draws back toward -4. The lunge then starts from 0,
    // peaks at 5 when t is 0.65 and returns to 0 at the end, so the last cell leads back to a
    // resting pose.
    const double strike = t < 0.3 ? -4 * t / 0.3 : 5 * std::sin((t - 0.3) / 0.7 * std::numbers::pi);
    // The rise falls from 4 to -2 over the attack, so the head starts high and comes down through
    // the bite.
    drawSnake(c, 0.5 * wave(t), 4 - 6 * t, strike, false);
}

// Centipede: body rectangle 39..125 x 50..124 as drawn facing left; sole at 125.
void drawCentipede(const Cell& c, double ripple, double rear, double jaw, bool hurt) {
    cairo_t* cr = c.cr;
    faceLeft(c);
    groundShadow(cr, 46, 125, 44);
    constexpr int segments = 7;
    Point centres[segments];
    for (int i = 0; i < segments; ++i) {
        // From the tail (left, drawn facing right) to the head, the front segments lifted by `rear`.
        const double lift = i >= 4 ? rear * (i - 3) / 3.0 : 0.0;
        // The centres are 12.5 pixels apart, from x 10 at the tail to 85 at the head. Only the
        // last three are lifted, by one third, two thirds and all of rear; at 30 that is 10, 20
        // and 30 pixels. The 0.15 per segment makes the ripple travel along the body.
        centres[i] = {10.0 + i * 12.5, 103.0 - lift + 1.5 * wave(ripple + i * 0.15)};
    }
    // All the legs are drawn before any shell, so the shells hide the hips.
    for (int i = 0; i < segments; ++i) {
        for (double side : {-1.0, 1.0}) {
            // The legs of a pair swing half a turn apart, and each segment is a quarter turn on
            // from its neighbour, so the steps run along the body like a wave.
            const double swing = 4 * wave(ripple + i * 0.25 + (side > 0 ? 0.5 : 0));
            const Point hip{centres[i].x + side * 2, centres[i].y + 5};
            // A segment at rest puts its foot at 103 + 21 = 124, and the limit keeps the ripple
            // from pushing it below the ground. Raised segments carry their feet up with them: a
            // centre at 73 has its feet at 94.
            const Point foot{centres[i].x + side * 3 + swing, std::min(124.0, centres[i].y + 21)};
            outlinedStroke(cr, {hip, {hip.x + swing * 0.5, hip.y + 8}, foot}, 2.2, tone::shellDark,
                           tone::shell);
        }
    }
    for (int i = 0; i < segments; ++i) {
        // Circles of radius 12 spaced 12.5 apart overlap. Drawing from tail to head lets each
        // shell cover the edge of the one behind, with the larger head on top.
        const double r = i == segments - 1 ? 13.5 : 12.0;
        shadedEllipse(cr, centres[i].x, centres[i].y, r, r * 0.85, tone::shellLight, tone::shell,
                      tone::shellDark);
        setColour(cr, palette::goldLight, 0.6);
        cairo_arc(cr, centres[i].x - 2, centres[i].y - 4, 1.6, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    const Point head = centres[segments - 1];
    // Mandibles opening with `jaw`, antennae sweeping back.
    for (double side : {-1.0, 1.0}) {
        // The side value mirrors the two jaws about the head. Their tips stand 4 pixels from the
        // middle line when jaw is 0 and 10 when it is 1.
        outlinedStroke(cr,
                       {{head.x + 8, head.y + 4},
                        {head.x + 15, head.y + 4 + side * (2 + jaw * 5)},
                        {head.x + 12, head.y + 5 + side * (4 + jaw * 6)}},
                       2.4, palette::goldDark, palette::gold);
    }
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, head.x + 4, head.y - 8);
    cairo_curve_to(cr, head.x + 8, head.y - 20, head.x + 16, head.y - 22, head.x + 20,
                   head.y - 18 + 2 * wave(ripple));
    cairo_stroke(cr);
    eye(cr, head.x + 5, head.y - 2, 1.8, hurt);
    if (hurt) {
        hurtFlash(cr);
    }
}

void centipedeWalk(const Cell& c) {
    // The ripple follows the phase once per cycle, so the last cell leads back into the first.
    drawCentipede(c, c.phase(), 0, 0.2, false);
}
void centipedeDamage(const Cell& c) {
    // A single still pose: the ripple is fixed, the front dips by up to two pixels and the jaws
    // are wide open.
    drawCentipede(c, 0.1, -2, 1.0, true);
}
void centipedeAttack(const Cell& c) {
    const double t = c.progress();
    // The front rises along half a sine, from 0 to 30 pixels midway and back to 0, so the attack
    // begins and ends on the ground. The legs ripple at twice the walking rate, and the jaws open
    // and close between 0 and 1 four times per cycle.
    drawCentipede(c, c.phase() * 2, 30 * std::sin(t * std::numbers::pi), 0.5 + 0.5 * wave(c.phase() * 4),
                  false);
}

} // namespace

// The cell counts set how finely each movement is sampled, while the poses read c.index, c.phase()
// or c.progress(). Poses that depend on the index, such as slimeAttack and beeFly, are written for
// exactly two cells.
void addEnemyPictures(std::vector<Picture>& table) {
    table.push_back(sheet<64, 64, 4, slimeWait>("slime1"));
    table.push_back(sheet<64, 64, 1, slimeDamage>("slime1_damage"));
    table.push_back(sheet<64, 64, 2, slimeAttack>("slime1_atk"));
    table.push_back(sheet<32, 32, 2, beeFly>("bee"));
    table.push_back(sheet<32, 32, 1, beeDamage>("bee_damage"));
    table.push_back(sheet<32, 32, 12, beeAttack>("bee_atk"));
    table.push_back(sheet<64, 64, 3, snakeWait>("snake"));
    table.push_back(sheet<64, 64, 4, snakeWalk>("snake_walk"));
    table.push_back(sheet<64, 64, 1, snakeDamage>("snake_damage"));
    table.push_back(sheet<64, 64, 13, snakeAttack>("snake_atk"));
    table.push_back(sheet<128, 128, 8, centipedeWalk>("mukade"));
    table.push_back(sheet<128, 128, 1, centipedeDamage>("mukade_damage"));
    table.push_back(sheet<128, 128, 16, centipedeAttack>("mukade_atk"));
}

} // namespace vesk::content::pictures
