// The player, Kaya: a swordswoman in a leaf-green tunic, drawn from a jointed figure in one pose per
// frame. Cells of 128 x 128; her position is the cell's centre and her soles rest 50 pixels below it.
#include "content/tools/pictures/stage/colours.h"
#include "content/tools/pictures/stage/sheet.h"
#include "content/tools/pictures/stage/stage_pictures.h"

namespace vesk::content::pictures {

namespace {

// Draws the player's animation frames from a small jointed figure. Each kaya function fills a Pose
// with angles and offsets for the cell's frame and hands it to drawFigure, the ground attacks by
// way of drawSwing. There place turns the angles into points, and the part painters lay the body
// down from back to front. The Pose defaults form a standing stance, so a frame function sets just
// what differs. addPlayerPictures ties each function to a frame count, and several functions rely
// on that count for array indexes or frame thresholds.
constexpr double soleY = 114.0;
constexpr double thigh = 13.0;
constexpr double shin = 13.0;
// Hip height with both legs straight: 114 - 3 - 13 - 13 = 85. The 3 leaves room for the boot
// around the foot joint, which then sits at 111.
constexpr double hipHeight = soleY - 3.0 - thigh - shin;

// Angles in degrees. Limbs: 0 hangs straight down, positive swings forward. The sword: 0 points
// forward, -90 straight up, 90 straight down. The figure is drawn facing right, then mirrored.
struct Pose {
    // Offset of the hip in pixels, with y growing downward. The whole figure hangs from the hip,
    // so a lower hip needs more bent legs to keep the feet at ground level.
    double x = 0.0, y = 0.0;
    double lean = 0.0;
    // Knee values are bends taken off the thigh angle, so a positive one folds the shin backward:
    // thigh 8 with knee 6 gives a shin at 2 degrees.
    double frontThigh = 8.0, frontKnee = 6.0, backThigh = -8.0, backKnee = 6.0;
    // Forearm angles are absolute, not relative to the upper arm, so changing an upper arm moves
    // the forearm without turning it.
    double frontUpper = 25.0, frontFore = 60.0, backUpper = -12.0, backFore = 10.0;
    double sword = 35.0;
    // Sway of both the ponytail and the scarf: 0 hangs, 1 streams out behind, and negative values
    // swing them forward and down.
    double hair = 0.2;
    double aura = 0.0;
    // Strength of the hit flash; 0 skips it.
    double hurt = 0.0;
    bool eyesClosed = false;
    // Turns the whole figure about its soles (the fall of the dead pose).
    double roll = 0.0;
    // How far the rolled figure is moved back along the ground, so that it stays inside its cell.
    double rollShift = 0.0;
    // The sweep of the blade's trail, when it has one: from and to, in sword angles.
    double trailFrom = 0.0, trailTo = 0.0;
};

struct Joints {
    Point hip, shoulder, neck, head;
    Point frontKnee, frontFoot, backKnee, backFoot;
    Point frontElbow, frontHand, backElbow, backHand;
};

// Walks outward from the hip, each joint starting from the one before, so the order of these lines
// matters. The spine uses 180 - lean because 0 points down and a positive lean must tip the body
// forward.
Joints place(const Pose& p) {
    Joints j;
    j.hip = {64.0 + p.x, hipHeight + p.y};
    j.shoulder = along(j.hip, 180.0 - p.lean, 19.0);
    j.neck = along(j.shoulder, 180.0 - p.lean, 3.0);
    // The head follows just 0.6 of the lean, so she keeps looking ahead when the body tips: a lean
    // of 24 tilts this link by 14.4 degrees.
    j.head = along(j.neck, 180.0 - p.lean * 0.6, 10.0);
    j.frontKnee = along(j.hip, p.frontThigh, thigh);
    j.frontFoot = along(j.frontKnee, p.frontThigh - p.frontKnee, shin);
    j.backKnee = along(j.hip, p.backThigh, thigh);
    j.backFoot = along(j.backKnee, p.backThigh - p.backKnee, shin);
    j.frontElbow = along(j.shoulder, p.frontUpper, 10.0);
    j.frontHand = along(j.frontElbow, p.frontFore, 9.0);
    j.backElbow = along(j.shoulder, p.backUpper, 10.0);
    j.backHand = along(j.backElbow, p.backFore, 9.0);
    return j;
}

Colour dim(Colour c, double share) {
    return {c.r * share, c.g * share, c.b * share};
}

// A shade below 1 darkens the far leg so that it reads as behind the near one. The boot is centred
// 2.5 pixels ahead of the foot joint, which makes the toe point forward.
void drawLeg(cairo_t* cr, Point hip, Point knee, Point foot, double shade) {
    outlinedStroke(cr, {hip, knee}, 7.0, dim(palette::leafDark, shade + 0.25), dim(palette::leaf, shade));
    outlinedStroke(cr, {knee, foot}, 6.0, dim(tone::boot, shade + 0.1), dim(tone::bootLight, shade));
    shadedEllipse(cr, foot.x + 2.5, foot.y + 0.5, 5.0, 3.0, dim(tone::bootLight, shade),
                  dim(tone::boot, shade), palette::outline);
}

// Shade reaches the cloth and skin tones but not the light colours, so the far arm keeps its
// bright core and darkens mainly at its edges.
void drawArm(cairo_t* cr, Point shoulder, Point elbow, Point hand, double shade) {
    outlinedStroke(cr, {shoulder, elbow}, 5.0, dim(tone::cloth, shade), palette::steelLight);
    outlinedStroke(cr, {elbow, hand}, 4.5, dim(tone::skin, shade), tone::skinLight);
    shadedEllipse(cr, hand.x, hand.y, 2.8, 2.8, tone::skinLight, dim(tone::skin, shade), tone::skinDark);
}

void drawSword(cairo_t* cr, Point hand, double angle) {
    const double a = angle * degree;
    // Unit vector along the blade; n below is the same vector turned a quarter circle and gives
    // the blade its width. At angle 0 they are (1, 0) and (0, 1), at -90 they are (0, -1) and (1,
    // 0).
    const Point d{std::cos(a), std::sin(a)};
    const Point n{-d.y, d.x};
    const double length = 36.0;
    // The blade starts 4 pixels beyond the hand, leaving room for the grip, so its tip lies 40
    // pixels from the hand. The last 5 pixels taper to the point.
    const Point base{hand.x + d.x * 4.0, hand.y + d.y * 4.0};
    const Point tip{base.x + d.x * length, base.y + d.y * length};
    cairo_move_to(cr, base.x + n.x * 2.2, base.y + n.y * 2.2);
    cairo_line_to(cr, tip.x - d.x * 5 + n.x * 2.2, tip.y - d.y * 5 + n.y * 2.2);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - d.x * 5 - n.x * 2.2, tip.y - d.y * 5 - n.y * 2.2);
    cairo_line_to(cr, base.x - n.x * 2.2, base.y - n.y * 2.2);
    cairo_close_path(cr);
    const Pattern steel =
        linearGradient(base.x + n.x * 2.2, base.y + n.y * 2.2, base.x - n.x * 2.2, base.y - n.y * 2.2,
                       {{0.0, palette::steelLight}, {0.5, palette::steel}, {1.0, palette::steelDark}});
    fillWithOutline(cr, steel.get(), spriteLine * 0.8);
    cairo_new_path(cr);
    // Guard and grip.
    outlinedStroke(cr, {{base.x + n.x * 5, base.y + n.y * 5}, {base.x - n.x * 5, base.y - n.y * 5}}, 2.5,
                   palette::gold, palette::goldLight);
    outlinedStroke(cr, {{hand.x - d.x * 4, hand.y - d.y * 4}, {base.x, base.y}}, 2.5, palette::grip,
                   tone::hairLight);
}

void drawPonytail(cairo_t* cr, Point head, double sway) {
    const Point root{head.x - 7, head.y - 4};
    // At rest the tail hangs; with speed (sway toward 1) it streams out behind.
    const Point mid{root.x - 4 - sway * 10, root.y + 9 - sway * 8};
    // The tail has two links that sway alike. From the root, sway 0 ends it 6 back and 18 down;
    // sway 1 ends it 26 back and 1 down, almost level.
    const Point end{mid.x - 2 - sway * 10, mid.y + 9 - sway * 9};
    outlinedStroke(cr, {root, mid, end}, 6.0, tone::hair, tone::hairLight);
}

void drawScarf(cairo_t* cr, Point neck, double sway) {
    const Point a{neck.x - 3, neck.y + 1};
    const Point b{a.x - 3 - sway * 9, a.y + 6 - sway * 5};
    const Point c{b.x - 2 - sway * 9, b.y + 6 - sway * 6};
    outlinedStroke(cr, {a, b, c}, 3.5, tone::scarf, tone::scarfLight);
}

// The shoulder line and sash turn with the lean, while both hem corners stay level at 6 below the
// hip, as cloth hanging under its own weight would.
void drawTorso(cairo_t* cr, const Joints& j, double lean) {
    const double a = lean * degree;
    // Points across the body at a right angle to the spine, so offsets along it keep the shoulders
    // and the sash square to a leaning torso.
    const Point side{std::cos(a), std::sin(a)};
    // Tunic: shoulders to a flared hem below the hips.
    cairo_move_to(cr, j.shoulder.x - side.x * 6, j.shoulder.y - side.y * 6);
    cairo_line_to(cr, j.shoulder.x + side.x * 6, j.shoulder.y + side.y * 6);
    cairo_line_to(cr, j.hip.x + side.x * 9 + 1, j.hip.y + 6);
    cairo_curve_to(cr, j.hip.x + 3, j.hip.y + 9, j.hip.x - 3, j.hip.y + 9, j.hip.x - side.x * 9 - 1,
                   j.hip.y + 6);
    cairo_close_path(cr);
    const Pattern tunic =
        linearGradient(j.shoulder.x - 8, j.shoulder.y, j.hip.x + 8, j.hip.y,
                       {{0.0, palette::leafLight}, {0.45, palette::leaf}, {1.0, palette::leafDark}});
    fillWithOutline(cr, tunic.get(), spriteLine);
    cairo_new_path(cr);
    // Gold sash at the waist.
    const Point waist{j.hip.x + (j.shoulder.x - j.hip.x) * 0.25, j.hip.y + (j.shoulder.y - j.hip.y) * 0.25};
    outlinedStroke(
        cr, {{waist.x - side.x * 7, waist.y - side.y * 7}, {waist.x + side.x * 7, waist.y + side.y * 7}}, 3.0,
        palette::gold, palette::goldLight);
}

// Features are placed by fixed offsets toward +x, the facing side before mirroring, and a single
// eye shows. The head moves with the body's lean but is not itself rotated by it.
void drawHead(cairo_t* cr, Point head, bool eyesClosed) {
    // Hair mass behind, face, then the fringe over the brow.
    shadedEllipse(cr, head.x - 1.5, head.y - 0.5, 11.0, 10.5, tone::hairLight, tone::hair, tone::hairDark);
    shadedEllipse(cr, head.x + 2.0, head.y + 1.5, 8.0, 8.5, tone::skinLight, tone::skin, tone::skinDark);
    cairo_move_to(cr, head.x - 10, head.y + 2);
    cairo_curve_to(cr, head.x - 9, head.y - 12, head.x + 8, head.y - 13, head.x + 10.5, head.y - 2);
    cairo_curve_to(cr, head.x + 6, head.y - 5, head.x + 3, head.y - 3, head.x + 1, head.y - 6);
    cairo_curve_to(cr, head.x - 2, head.y - 2, head.x - 6, head.y - 2, head.x - 10, head.y + 2);
    cairo_close_path(cr);
    const Pattern fringe =
        linearGradient(head.x, head.y - 12, head.x, head.y, {{0.0, tone::hairLight}, {1.0, tone::hair}});
    fillWithOutline(cr, fringe.get(), spriteLine);
    cairo_new_path(cr);
    // A red headband knot.
    outlinedStroke(cr, {{head.x - 9, head.y - 3}, {head.x - 13, head.y + 1}}, 2.5, tone::scarf,
                   tone::scarfLight);
    if (eyesClosed) {
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, head.x + 3.5, head.y + 1);
        cairo_line_to(cr, head.x + 7.5, head.y + 2);
        cairo_stroke(cr);
    } else {
        cairo_save(cr);
        cairo_translate(cr, head.x + 5.5, head.y + 1.5);
        cairo_scale(cr, 1.4, 2.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        // Undoing the scale before the fill leaves the path as an ellipse 1.4 wide and 2.3 high in
        // radius, and later drawing is not stretched.
        cairo_restore(cr);
        setColour(cr, palette::outline);
        cairo_fill(cr);
        setColour(cr, palette::steelLight);
        cairo_arc(cr, head.x + 6.0, head.y + 0.4, 0.6, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    setColour(cr, tone::skinDark);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, head.x + 6.5, head.y + 6);
    cairo_line_to(cr, head.x + 8.5, head.y + 5.6);
    cairo_stroke(cr);
}

// Two glows around a point 12 above the hip, the wide gold one first so that the smaller pale one
// brightens its middle. Strength scales opacity, not size.
void drawAura(cairo_t* cr, const Joints& j, double strength) {
    glow(cr, j.hip.x, j.hip.y - 12, 52, palette::goldLight, 0.55 * strength);
    glow(cr, j.hip.x, j.hip.y - 12, 30, palette::moon, 0.5 * strength);
}

void drawFigure(const Cell& cell, const Pose& p) {
    cairo_t* cr = cell.cr;
    faceLeft(cell);
    // Drawn before the roll is applied, so the shadow stays flat on the ground when the figure
    // falls. It also ignores the pose's y, which leaves a gap below a jumping figure.
    groundShadow(cr, 64 + p.x * 0.5, soleY, 20);
    cairo_save(cr);
    // Moves the soles to the origin, turns there, then moves back. rollShift sits in the outer
    // translation, so it slides the figure along the level ground and not along the turned body.
    cairo_translate(cr, 64 + p.rollShift, soleY);
    cairo_rotate(cr, p.roll * degree);
    cairo_translate(cr, -64, -soleY);
    const Joints j = place(p);
    if (p.aura > 0) {
        drawAura(cr, j, p.aura);
    }
    // Equal angles mean no trail, which is what the default pose gives. It goes under the body and
    // is centred on the shoulder, not on the hand.
    if (p.trailTo != p.trailFrom) {
        bladeTrail(cr, j.shoulder.x, j.shoulder.y, 46, p.trailFrom, p.trailTo, 14, palette::mist, 0.75);
    }
    drawPonytail(cr, j.head, p.hair);
    // The far arm and leg come before the torso and the near ones after it. The sword precedes the
    // front arm so that the hand closes over the grip.
    drawArm(cr, j.shoulder, j.backElbow, j.backHand, 0.75);
    drawLeg(cr, j.hip, j.backKnee, j.backFoot, 0.72);
    drawScarf(cr, j.neck, p.hair);
    drawTorso(cr, j, p.lean);
    drawLeg(cr, j.hip, j.frontKnee, j.frontFoot, 1.0);
    drawHead(cr, j.head, p.eyesClosed);
    drawSword(cr, j.frontHand, p.sword);
    drawArm(cr, j.shoulder, j.frontElbow, j.frontHand, 1.0);
    if (p.hurt > 0) {
        // The hit flash: the figure washed toward white.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColour(cr, tone::scarfLight, 0.3 * p.hurt);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_restore(cr);
}

// Arms that hold the sword out along its angle.
void reachWithSword(Pose& p, double sword, double bend = 25.0) {
    p.sword = sword;
    // Limb angles count from straight down and sword angles from straight ahead, so 90 - sword
    // lines the forearm up with the blade. The upper arm lags by bend: sword 10 with bend 40 gives
    // a forearm at 80 and an upper arm at 40.
    p.frontFore = 90.0 - sword;
    p.frontUpper = p.frontFore - bend;
}

// A sine whose phase is counted in whole turns: 0.25 gives 1 and 0.75 gives -1. The offset shifts
// one motion against another that shares the phase.
double wave(double phase, double offset = 0.0) {
    return std::sin(2 * std::numbers::pi * (phase + offset));
}

void kayaWait(const Cell& c) {
    Pose p;
    p.y = 0.8 + 0.8 * wave(c.phase());
    // Shares its wave with the hip above: as the hip sinks from 0 to 1.6 pixels the knees bend
    // from 6 to 9 degrees, which keeps the feet close to the ground.
    p.frontKnee = 6 + 1.5 * (1 + wave(c.phase()));
    p.backKnee = p.frontKnee;
    p.frontUpper = 25 + 3 * wave(c.phase());
    p.sword = 35 + 3 * wave(c.phase());
    p.hair = 0.2 + 0.15 * wave(c.phase(), 0.25);
    // A short blink in the 16-frame loop; with fewer than 13 frames it would not appear.
    p.eyesClosed = c.index == 12 || c.index == 13;
    drawFigure(c, p);
}

void kayaWalk(const Cell& c) {
    Pose p;
    const double s = wave(c.phase());
    p.lean = 6;
    p.y = -1.5 * std::abs(s);
    p.frontThigh = 28 * s;
    p.backThigh = -28 * s;
    // The leg that swings behind folds its knee to 30 so that the foot lifts, while the one ahead
    // stays nearly straight. The thighs use opposite signs of s, so the legs swap roles halfway.
    p.frontKnee = s < 0 ? 30 : 6;
    p.backKnee = s > 0 ? 30 : 6;
    // Opposite in sign to the back thigh, so that arm and leg on the same side swing against each
    // other.
    p.backUpper = 20 * s;
    p.frontUpper = 20 - 15 * s;
    p.sword = 30;
    p.hair = 0.45 + 0.1 * s;
    drawFigure(c, p);
}

void kayaDash(const Cell& c) {
    Pose p;
    const double s = wave(c.phase());
    p.lean = 24;
    p.y = 2 - 2 * std::abs(s);
    // Both legs swing around 10 instead of 0, reaching 55 forward and 35 back, to suit the strong
    // forward lean.
    p.frontThigh = 45 * s + 10;
    p.backThigh = -45 * s + 10;
    p.frontKnee = s < 0 ? 55 : 15;
    p.backKnee = s > 0 ? 55 : 15;
    p.backUpper = -50;
    p.backFore = -30;
    p.frontUpper = -35;
    p.frontFore = -10;
    // Points back and a little down. The arm angles are set directly because the arm trails behind
    // and is not held along the blade.
    p.sword = 160;
    p.hair = 1.0;
    drawFigure(c, p);
}

void kayaJumpUp(const Cell& c) {
    Pose p;
    // Lifts the hip by 6, while the folded legs raise the feet further off the ground line.
    p.y = -6;
    p.lean = 4;
    p.frontThigh = 55;
    p.frontKnee = 80;
    p.backThigh = 15;
    p.backKnee = 60 + 10 * c.index;
    p.backUpper = 140;
    p.backFore = 150;
    p.frontUpper = 110;
    p.frontFore = 130;
    p.sword = -50;
    p.hair = -0.5 - 0.3 * c.index;
    drawFigure(c, p);
}

void kayaJumpDown(const Cell& c) {
    Pose p;
    p.y = -4;
    p.lean = -4;
    p.frontThigh = 20;
    // The front leg bends from 10 to 18 between the two frames; the rest of the pose is fixed.
    p.frontKnee = 10 + 8 * c.index;
    p.backThigh = -15;
    p.backKnee = 25;
    p.backUpper = -70;
    p.backFore = -60;
    p.frontUpper = 70;
    p.frontFore = 80;
    p.sword = 10;
    p.hair = -1.0;
    drawFigure(c, p);
}

void kayaDamage(const Cell& c) {
    Pose p;
    p.lean = -22;
    p.x = -4;
    p.frontThigh = 25;
    p.frontKnee = 20;
    p.backThigh = -20;
    p.backKnee = 10;
    p.backUpper = -100;
    p.backFore = -120;
    p.frontUpper = 120;
    p.frontFore = 150;
    p.sword = -130;
    p.hair = 0.9;
    p.eyesClosed = true;
    p.hurt = 1.0;
    drawFigure(c, p);
}

void kayaDead(const Cell& c) {
    Pose p;
    p.eyesClosed = true;
    p.sword = 80;
    p.hair = 0.6;
    // Frame 0 is the collapse onto bent knees, with the hip 10 lower. Later frames use the lying
    // pose.
    if (c.index == 0) {
        p.y = 10;
        p.lean = -30;
        p.frontThigh = 80;
        p.frontKnee = 100;
        p.backThigh = 60;
        p.backKnee = 110;
        p.backUpper = -60;
        p.frontUpper = 70;
        p.frontFore = 40;
    } else {
        // Lying on her back, head behind her; the roll keeps the body on the ground line.
        p.roll = -82;
        // Rolled by -82 about the soles, the head centre, 61 pixels above them, would land near x
        // = 4 and be cut off by the cell's edge. The shift brings it to about 38.
        p.rollShift = 34;
        p.frontThigh = 15;
        p.frontKnee = 30;
        p.backThigh = 5;
        p.backKnee = 10;
        p.backUpper = 150;
        p.frontUpper = 90;
        p.frontFore = 100;
        p.sword = 75;
    }
    drawFigure(c, p);
}

void kayaSquat(const Cell& c) {
    Pose p;
    // Belongs with the leg angles below: the hip drops to 97, and thigh 75 with knee 120 puts the
    // front foot at about 109.6, close to the 111 of a straight leg. Change one and the foot
    // leaves the ground.
    p.y = 12;
    p.lean = 18;
    p.frontThigh = 75;
    p.frontKnee = 120;
    p.backThigh = 40;
    p.backKnee = 125;
    reachWithSword(p, 10, 40);
    drawFigure(c, p);
}

void kayaDashAttack(const Cell& c) {
    Pose p;
    const double t = c.progress();
    p.lean = 28;
    p.x = 4 + 6 * t;
    p.y = 4;
    p.frontThigh = 70;
    p.frontKnee = 60;
    p.backThigh = -45;
    p.backKnee = 20;
    p.backUpper = -80;
    p.backFore = -70;
    reachWithSword(p, 2 - 4 * t, 5);
    p.hair = 1.0;
    if (c.index >= 1 && c.index <= 3) {
        // Angles near 180 point straight back, so this trail streams behind her and does not
        // follow the blade, which stays almost level.
        p.trailFrom = 170;
        p.trailTo = 190 - 2;
        p.aura = 0.15;
    }
    drawFigure(c, p);
    if (c.index >= 1) {
        // Speed lines behind the lunge.
        cairo_t* cr = c.cr;
        setColour(cr, palette::mist, 0.55);
        cairo_set_line_width(cr, 1.5);
        for (int i = 0; i < 4; ++i) {
            const double y = 60 + i * 11;
            cairo_move_to(cr, 128 - 34 - i * 3, y);
            cairo_line_to(cr, 128 - 6 - i * 5, y);
        }
        cairo_stroke(cr);
    }
}

void kayaLiberate(const Cell& c) {
    Pose p;
    const double t = c.progress();
    // The ripple factor runs between 0.5 and 1 four times per turn of the phase, and t lets it
    // grow. At t = 1 the aura lies between 0.65 and 1.0.
    p.aura = 0.3 + 0.7 * t * (0.75 + 0.25 * wave(c.phase() * 4));
    p.y = 0;
    reachWithSword(p, -90 + 10 * wave(c.phase()), 15);
    p.backUpper = 150;
    p.backFore = 170;
    p.hair = -0.3 - 0.6 * t;
    // The eyes open at frame 10 of the 16.
    p.eyesClosed = c.index < 10;
    drawFigure(c, p);
    // Sparks rising around her.
    Scatter scatter(40 + c.index);
    for (int i = 0; i < 8; ++i) {
        const double x = 30 + scatter.next() * 68;
        // The wrap at 90 keeps sparks between y 20 and 110. With a draw of 0.5 at frame 10, 40 +
        // 60 = 100 wraps to 10 and the spark sits at y = 100.
        const double y = 110 - std::fmod(scatter.next() * 80 + c.index * 6, 90);
        glow(c.cr, x, y, 3 + scatter.next() * 3, palette::goldLight, 0.9);
    }
}

// One step of a swing: the sword's angle at each frame, and the trail drawn on the frames of the cut.
struct Swing {
    // Indexed by frame number, so a swing's sheet may have at most 4 frames.
    double angles[4];
    // Forward travel in pixels, multiplied by the cell's progress.
    double lunge;
};

// Takes the stance by value and overwrites its sword, front arm and x, so a stance that sets those
// loses them here.
void drawSwing(const Cell& c, const Swing& s, Pose p) {
    reachWithSword(p, s.angles[c.index]);
    p.x = s.lunge * c.progress();
    // The trail covers the step just made and is left out on the first and last frames. In a swing
    // of -120, -60, 15, 35, frame 1 trails from -120 to -60, frame 2 from -60 to 15, and frame 3
    // shows the blade at rest.
    if (c.index > 0 && c.index < c.count - 1) {
        p.trailFrom = s.angles[c.index - 1];
        p.trailTo = s.angles[c.index];
    }
    drawFigure(c, p);
}

// Shared by the ground attacks and the skill. Hip, thigh and knee are matched: at y = 3 the front
// foot comes out at about 110.9, on the standing level. The front arm and sword are left for the
// caller.
Pose groundStance(double lean) {
    Pose p;
    p.lean = lean;
    p.y = 3;
    p.frontThigh = 40;
    p.frontKnee = 45;
    p.backThigh = -30;
    p.backKnee = 10;
    p.backUpper = -40;
    p.backFore = -20;
    p.hair = 0.5;
    return p;
}

void kayaAttack1(const Cell& c) {
    drawSwing(c, {{-120, -60, 15, 35}, 6}, groundStance(10));
}
void kayaAttack2(const Cell& c) {
    // Angles fall from 80 to -70, so this cut rises where the first one comes down, and the body
    // leans slightly back.
    drawSwing(c, {{80, 30, -45, -70}, 4}, groundStance(-4));
}
void kayaAttack3(const Cell& c) {
    // The widest of the three cuts, 195 degrees, with the longest lunge and the deepest lean.
    drawSwing(c, {{-150, -80, 20, 45}, 10}, groundStance(20));
}

// Knees tucked and the hip 8 above its standing height. Callers add the sword and front arm.
Pose airStance() {
    Pose p;
    p.y = -8;
    p.frontThigh = 60;
    p.frontKnee = 90;
    p.backThigh = 10;
    p.backKnee = 70;
    p.backUpper = -60;
    p.backFore = -40;
    p.hair = -0.6;
    return p;
}

void kayaJumpAttack1(const Cell& c) {
    const double angles[] = {-100, -10, 55};
    Pose p = airStance();
    reachWithSword(p, angles[c.index]);
    // Unlike drawSwing, the last frame keeps its trail, so the cut is still moving when these 3
    // frames end.
    if (c.index > 0) {
        p.trailFrom = angles[c.index - 1];
        p.trailTo = angles[c.index];
    }
    drawFigure(c, p);
}

void kayaJumpAttack2(const Cell& c) {
    // From behind and below, past the front and up: the angles decrease, so trailFrom is the
    // larger one. The lean goes from -10 through 0 to 10 along with it.
    const double angles[] = {140, 40, -60};
    Pose p = airStance();
    p.lean = -10 + 10 * c.index;
    reachWithSword(p, angles[c.index]);
    if (c.index > 0) {
        p.trailFrom = angles[c.index - 1];
        p.trailTo = angles[c.index];
    }
    drawFigure(c, p);
}

void kayaSkill(const Cell& c) {
    // Frames 0 to 3 lean back for the wind-up; from frame 4 the body is thrown forward.
    Pose p = groundStance(c.index < 4 ? -6 : 24);
    if (c.index < 4) {
        // Drawing back, the blade gathering light.
        reachWithSword(p, 150 + 5 * c.index, 40);
        p.aura = 0.2 + 0.2 * c.index;
    } else {
        reachWithSword(p, c.index == 4 ? -30 : 5, 10);
        p.x = 8;
        // The glow climbs from 0.2 to 0.8 during the wind-up, peaks at 1.0 on the strike and fades
        // to 0.4 by frame 7.
        p.aura = 1.0 - 0.2 * (c.index - 4);
        if (c.index == 4 || c.index == 5) {
            // -170 is the same direction as 190, not far past the 165 where the wind-up ended, so
            // the arc passes over her head to the front. Frame 5 carries it on from -30 to 5.
            p.trailFrom = c.index == 4 ? -170 : -30;
            p.trailTo = c.index == 4 ? -30 : 5;
        }
    }
    drawFigure(c, p);
}

} // namespace

// The third number is the frame count and must suit the function: the ground attacks index 4
// angles, the jump attacks 3, and the wait, liberate and skill functions switch at fixed frames.
void addPlayerPictures(std::vector<Picture>& table) {
    table.push_back(sheet<128, 128, 16, kayaWait>("kaya_wait"));
    table.push_back(sheet<128, 128, 3, kayaWalk>("kaya_walk"));
    table.push_back(sheet<128, 128, 4, kayaDash>("kaya_dash"));
    table.push_back(sheet<128, 128, 2, kayaJumpUp>("kaya_jump_up"));
    table.push_back(sheet<128, 128, 2, kayaJumpDown>("kaya_jump_down"));
    table.push_back(sheet<128, 128, 1, kayaDamage>("kaya_damage"));
    table.push_back(sheet<128, 128, 2, kayaDead>("kaya_dead"));
    table.push_back(sheet<128, 128, 1, kayaSquat>("kaya_squat1"));
    table.push_back(sheet<128, 128, 5, kayaDashAttack>("kaya_dash_atk"));
    table.push_back(sheet<128, 128, 16, kayaLiberate>("kaya_liberate"));
    table.push_back(sheet<128, 128, 4, kayaAttack1>("kaya_atkN1"));
    table.push_back(sheet<128, 128, 4, kayaAttack2>("kaya_atkN2"));
    table.push_back(sheet<128, 128, 4, kayaAttack3>("kaya_atkN3"));
    table.push_back(sheet<128, 128, 3, kayaJumpAttack1>("kaya_jump_atk1"));
    table.push_back(sheet<128, 128, 3, kayaJumpAttack2>("kaya_jump_atk2"));
    table.push_back(sheet<128, 128, 8, kayaSkill>("kaya_skill1"));
}

} // namespace vesk::content::pictures
