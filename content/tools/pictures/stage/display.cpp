// The action stage's display: the gauge frame with its cover and flowers, the combo counter's digits
// and label, the banners, the pause screen's texts and the skill background.
#include "content/tools/pictures/emblem.h"
#include "content/tools/pictures/stage/colours.h"
#include "content/tools/pictures/stage/sheet.h"
#include "content/tools/pictures/stage/stage_pictures.h"

#include <string>

namespace vesk::content::pictures {

namespace {

// A family name alone, so callers append the weight and size, as in " Bold 22"; titleFont already
// holds its weight and gets only a size.
constexpr const char* japaneseFont = "IPAGothic";
constexpr const char* titleFont = "DejaVu Serif Bold";

// Gold lettering with an outline and a dark halo, centred on cx.
void goldText(cairo_t* cr, const std::string& text, const std::string& font, double cx, double top,
              double spacing = 0.0) {
    // One TextLine serves both passes, so the shadow and the gold letters share the same spacing
    // and differ only in position.
    const TextLine line(cr, text, font, spacing);
    // The shadow goes down first, two pixels right and three down, so the halo and the letters
    // cover it. Its cairo_fill also empties the path, which lets the second copy of the text start
    // clean.
    line.addPathCentred(cx + 2, top + 3);
    setColour(cr, hex(0x000000), 0.55);
    cairo_fill(cr);
    line.addPathCentred(cx, top);
    strokeGlow(cr, palette::outline, 10, 0.9);
    const Pattern gold = linearGradient(
        0, top, 0, top + line.height(),
        {{0.0, palette::goldLight}, {0.5, palette::gold}, {0.55, hex(0xC98E34)}, {1.0, palette::goldDark}});
    fillWithOutline(cr, gold.get(), spriteLine * 1.4);
    // The letters must not stay in the path, or the next shape added to the context would be drawn
    // together with them.
    cairo_new_path(cr);
}

// The halo and the lettering use the same path, so the glow has to come before cairo_fill, which
// consumes it. That is also why no cairo_new_path is needed at the end, unlike in goldText.
void paleText(cairo_t* cr, const std::string& text, const std::string& font, double cx, double top) {
    const TextLine line(cr, text, font);
    line.addPathCentred(cx, top);
    strokeGlow(cr, palette::outline, 6, 0.9);
    setColour(cr, palette::paleText);
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, cairo_arc would draw a line from any current point to the first
    // corner. The straight sides come from the same behaviour: each arc is joined to the end of
    // the one before it. The function only adds the path; painting it is left to the caller, and r
    // should not exceed half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// A dark night-blue plate with a gold rim.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    roundedRect(cr, x, y, w, h, r);
    // The alpha applies to the fill alone; the rim's stops do not take it, so a fainter plate
    // keeps its full edge.
    const Pattern fill =
        linearGradient(0, y, 0, y + h, {{0.0, hex(0x2A2260), alpha}, {1.0, palette::nightTop, alpha}});
    cairo_set_source(cr, fill.get());
    // The path is preserved because the rim below strokes the same outline.
    cairo_fill_preserve(cr);
    const Pattern rim =
        linearGradient(x, y, x + w, y + h, {{0.0, palette::goldLight}, {1.0, palette::goldDark}});
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, spriteLine * 1.4);
    cairo_stroke(cr);
}

// The bars' places in the frame: the life bar at (158, 59), the skill bar at (158, 78), 138 x 13 each.
constexpr double barX = 158;
constexpr double barWidth = 138;
constexpr double barHeight = 13;
// The life bar covers y 59 to 72 and the skill bar 78 to 91. With the frame's two-pixel borders
// that leaves two clear pixels between them, so a taller bar or a closer row soon makes the
// borders touch. The frame and the cover both read these constants, which keeps the troughs and
// the glass aligned.
constexpr double lifeY = 59;
constexpr double skillY = 78;

// The plate is drawn before the medallion because they overlap: the plate begins at x 96, while
// the medallion's circle reaches 64 + 52 = 116. The labels start at x 120, just clear of it.
void drawGaugeFrame(const Canvas& c) {
    cairo_t* cr = c.cr;
    plate(cr, 96, 44, 214, 56, 10, 0.85);
    for (double y : {lifeY, skillY}) {
        // A rectangle two pixels larger on each side is filled first, and the dark trough laid
        // over it leaves the rest showing as a border.
        cairo_rectangle(cr, barX - 2, y - 2, barWidth + 4, barHeight + 4);
        setColour(cr, palette::outline);
        cairo_fill(cr);
        cairo_rectangle(cr, barX, y, barWidth, barHeight);
        setColour(cr, hex(0x120C22));
        cairo_fill(cr);
    }
    const TextLine life(cr, "LIFE", "DejaVu Sans Bold 8");
    const TextLine skill(cr, "SKILL", "DejaVu Sans Bold 8");
    setColour(cr, palette::goldLight);
    // Both words are gathered into one path and painted by a single fill in the colour set above.
    life.addPath(120, lifeY);
    skill.addPath(120, skillY);
    cairo_fill(cr);
    // The medallion behind the flowers: the game's emblem in its gold ring.
    cairo_arc(cr, 64, 64, 52, 0, 2 * std::numbers::pi);
    strokeGlow(cr, palette::outline, 14, 0.7);
    // The circle served only for the halo, so it is dropped before the emblem adds paths of its
    // own.
    cairo_new_path(cr);
    drawEmblem(cr, 64, 64, 50, {.outlineWidth = spriteLine, .detailed = true, .ring = true});
    const TextLine name(cr, "KAYA", "DejaVu Serif Bold 10", 2.0);
    name.addPath(236, 28);
    strokeGlow(cr, palette::outline, 5, 0.9);
    setColour(cr, palette::paleText);
    cairo_fill(cr);
}

// This uses the same 320 x 128 canvas and bar constants as the frame, so the two line up when
// placed at the same spot. Only the bars are painted, and with translucent glass, so what lies
// beneath stays visible.
void drawGaugeCover(const Canvas& c) {
    cairo_t* cr = c.cr;
    for (double y : {lifeY, skillY}) {
        // Glass over the bar: a light upper half and a thin gold rim.
        const Pattern shine = linearGradient(0, y, 0, y + barHeight,
                                             {{0.0, palette::steelLight, 0.45},
                                              {0.45, palette::steelLight, 0.1},
                                              {0.5, palette::outline, 0.0},
                                              {1.0, palette::outline, 0.25}});
        cairo_rectangle(cr, barX, y, barWidth, barHeight);
        cairo_set_source(cr, shine.get());
        cairo_fill(cr);
        // The rim's path runs one pixel outside the bar, so its one-pixel stroke covers the strip
        // from 0.5 to 1.5 pixels beyond the edge and takes nothing from the bar itself.
        cairo_rectangle(cr, barX - 1, y - 1, barWidth + 2, barHeight + 2);
        setColour(cr, palette::gold, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        // Marks at every quarter.
        for (int i = 1; i < 4; ++i) {
            setColour(cr, palette::outline, 0.5);
            // The marks fall at x 192.5, 227 and 261.5 and stop a pixel short of the bar's top and
            // bottom. They reuse the line width set for the rim.
            cairo_move_to(cr, barX + barWidth * i / 4.0, y + 1);
            cairo_line_to(cr, barX + barWidth * i / 4.0, y + barHeight - 1);
            cairo_stroke(cr);
        }
    }
}

// The flowers of the soak gauge sit around the medallion's lower rim, one per cell.
void flower(const Cell& c) {
    cairo_t* cr = c.cr;
    // With y pointing down, 90 degrees is the bottom, so the cells run from lower left to lower
    // right: index 0 is at 150 degrees, about (17, 91), index 2 at (64, 118) and index 4 at 30
    // degrees, about (111, 91). The centre (64, 64) must match the medallion's centre in
    // drawGaugeFrame.
    const double a = (150 - 30 * c.index) * degree;
    const double cx = 64 + 54 * std::cos(a);
    const double cy = 64 + 54 * std::sin(a);
    glow(cr, cx, cy, 14, tone::scarfLight, 0.5);
    for (int i = 0; i < 5; ++i) {
        // The -90 puts the first petal at the top, and each cell turns its flower 12 degrees
        // further, so index 2 is turned by 24 degrees. The heart is drawn after the petals to
        // cover the place where they meet.
        const double p = (i * 72 - 90 + c.index * 12) * degree;
        shadedEllipse(cr, cx + 5 * std::cos(p), cy + 5 * std::sin(p), 4.2, 4.2, hex(0xFFD6E0), hex(0xF28AA8),
                      hex(0xB04A70));
    }
    shadedEllipse(cr, cx, cy, 3, 3, palette::goldLight, palette::gold, palette::goldDark);
}

// Digits of the combo counter: narrow figures, for they stand a third of a cell apart.
void digit(const Cell& c) {
    cairo_t* cr = c.cr;
    // The cell's index is the digit itself, so the sheet has to hold its ten cells in the order 0
    // to 9.
    const TextLine line(cr, std::to_string(c.index), "DejaVu Sans Condensed Bold 17");
    const double top = (c.height - line.height()) / 2.0;
    line.addPathCentred(c.width / 2.0, top);
    strokeGlow(cr, palette::outline, 6, 1.0);
    // The gradient is drawn in by four pixels at both ends, since a line's height includes room
    // above and below the figures.
    const Pattern fill =
        linearGradient(0, top + 4, 0, top + line.height() - 4,
                       {{0.0, palette::moon}, {0.5, palette::goldLight}, {1.0, palette::gold}});
    fillWithOutline(cr, fill.get(), spriteLine);
    cairo_new_path(cr);
}

// The label sits to the right of the digits, which stand over its left quarter.
void drawComboLabel(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The streak is strongest at 0.3 of the width, about x 77 of 256, and fades to nothing at both
    // ends, which hides the slanted shape's short sides. It is painted before the lettering so
    // that it lies beneath.
    const Pattern streak = linearGradient(
        0, 0, c.width, 0, {{0.0, tone::scarf, 0.0}, {0.3, tone::scarf, 0.55}, {1.0, tone::scarf, 0.0}});
    cairo_move_to(cr, 6, 44);
    cairo_line_to(cr, c.width - 10, 36);
    cairo_line_to(cr, c.width - 20, 48);
    cairo_line_to(cr, 14, 54);
    cairo_close_path(cr);
    cairo_set_source(cr, streak.get());
    cairo_fill(cr);
    goldText(cr, "HITS", "DejaVu Serif Bold Italic 26", 170, 10, 2.0);
}

void banner(const Canvas& c, double alpha) {
    cairo_t* cr = c.cr;
    const double h = c.height;
    const Pattern band = linearGradient(0, 0, c.width, 0,
                                        {{0.0, palette::nightTop, 0.0},
                                         {0.15, palette::nightTop, alpha},
                                         {0.85, palette::nightTop, alpha},
                                         {1.0, palette::nightTop, 0.0}});
    // The band starts at 0.18 of the height and ends at 0.82, where the two gold lines run; on a
    // canvas 120 high that is y 21.6 to 98.4. The alpha is its opacity in the middle, and the
    // outer 15 percent on either side fades out.
    cairo_rectangle(cr, 0, h * 0.18, c.width, h * 0.64);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    for (double y : {h * 0.18, h * 0.82}) {
        const Pattern line =
            linearGradient(0, 0, c.width, 0,
                           {{0.0, palette::gold, 0.0}, {0.5, palette::gold, 1.0}, {1.0, palette::gold, 0.0}});
        cairo_set_source(cr, line.get());
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.width, y);
        cairo_stroke(cr);
    }
}

void drawMissionBanner(const Canvas& c) {
    banner(c, 0.75);
    // Both rows have fixed tops, 26 and 62, chosen against the band of a 120-pixel canvas, while
    // the band itself scales. A new height in the table would move the band but not the text.
    goldText(c.cr, "任務", std::string(japaneseFont) + " Bold 22", c.width / 2.0, 26, 6.0);
    paleText(c.cr, "森に生える薬草を五つ集めよ", std::string(japaneseFont) + " 20", c.width / 2.0, 62);
}

void drawStartBanner(const Canvas& c) {
    // No band is drawn here, so the letters rely on their own halo and shadow to stand out from
    // whatever is behind them.
    goldText(c.cr, "START!", std::string(titleFont) + " 54", c.width / 2.0, 14, 4.0);
}

void drawClearBanner(const Canvas& c) {
    banner(c, 0.8);
    goldText(c.cr, "任務完了", std::string(japaneseFont) + " Bold 40", c.width / 2.0, 24, 8.0);
    paleText(c.cr, "MISSION  CLEAR", "DejaVu Serif Bold 14", c.width / 2.0, 86);
}

void drawPause(const Canvas& c) {
    // The four-pixel inset leaves room for the half of the rim's stroke that falls outside the
    // plate's path, which the canvas edge would otherwise cut off.
    plate(c.cr, 4, 4, c.width - 8, c.height - 8, 14, 0.9);
    goldText(c.cr, "PAUSE", std::string(titleFont) + " 40", c.width / 2.0, 16, 6.0);
    paleText(c.cr, "一時停止中", std::string(japaneseFont) + " 16", c.width / 2.0, 80);
}

void drawReturnMenu(const Canvas& c) {
    plate(c.cr, 2, 2, c.width - 4, c.height - 4, 8, 0.8);
    paleText(c.cr, "ジャンプ＋スキル同時押しでタイトルへ", std::string(japaneseFont) + " 15", c.width / 2.0,
             10);
}

// Behind the stage while the player's liberation runs: rays of gold light on a violet night.
void drawSkillBackground(const Canvas& c) {
    cairo_t* cr = c.cr;
    // From the centre of an 800 x 600 canvas a corner is 500 pixels away, which is 0.96 of the way
    // along the gradient, so the corners arrive almost at the last colour.
    const Pattern sky =
        radialGradient(c.width / 2.0, c.height / 2.0, 20, 520,
                       {{0.0, hex(0x6A4AB0)}, {0.5, hex(0x2A1A60)}, {1.0, palette::nightTop}});
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    for (int i = 0; i < 24; ++i) {
        // The 24 rays start 15 degrees apart and are 6 wide, leaving gaps of 9. Their length of
        // 900 passes the corners, so the outer ends stay out of sight.
        const double a0 = i * 15 * degree;
        const double a1 = a0 + 6 * degree;
        cairo_move_to(cr, c.width / 2.0, c.height / 2.0);
        cairo_line_to(cr, c.width / 2.0 + 900 * std::cos(a0), c.height / 2.0 + 900 * std::sin(a0));
        cairo_line_to(cr, c.width / 2.0 + 900 * std::cos(a1), c.height / 2.0 + 900 * std::sin(a1));
        cairo_close_path(cr);
    }
    // All the rays are filled at once as one path, so the light is not added up where they crowd
    // together at the centre. It fades to nothing at 600, beyond the corners.
    const Pattern rays = radialGradient(c.width / 2.0, c.height / 2.0, 0, 600,
                                        {{0.0, palette::goldLight, 0.5}, {1.0, palette::gold, 0.0}});
    cairo_set_source(cr, rays.get());
    cairo_fill(cr);
    glow(cr, c.width / 2.0, c.height / 2.0, 200, palette::moon, 0.5);
}

} // namespace

// The sizes given here become the c.width and c.height the drawing functions read. Several of
// them, such as the gauge pictures and the combo label, also use fixed coordinates, so a size
// cannot be changed here alone.
void addDisplayPictures(std::vector<Picture>& table) {
    table.push_back({"gauge_kaya", 320, 128, false, drawGaugeFrame});
    table.push_back({"gauge_cover", 320, 128, false, drawGaugeCover});
    // The cell count sets the range of c.index: five cells give flower its angles from 150 down to
    // 30 degrees.
    table.push_back(sheet<128, 128, 5, flower>("gauge_flower"));
    table.push_back(sheet<32, 32, 10, digit>("combo_num"));
    table.push_back({"combo_hit", 256, 64, false, drawComboLabel});
    table.push_back({"ninmu", 640, 120, false, drawMissionBanner});
    table.push_back({"start", 400, 96, false, drawStartBanner});
    table.push_back({"clear", 560, 130, false, drawClearBanner});
    table.push_back({"pause", 360, 120, false, drawPause});
    table.push_back({"return_menu", 420, 40, false, drawReturnMenu});
    table.push_back({"skill_background", 800, 600, true, drawSkillBackground});
}

} // namespace vesk::content::pictures
