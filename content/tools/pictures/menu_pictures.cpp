// The title menu's and the configuration screen's pictures: the two full-screen backgrounds and the
// menu plates, each plate an image with its normal look above its lit look.
#include "content/tools/pictures/emblem.h"
#include "content/tools/pictures/menu_plate.h"
#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/pictures.h"
#include "content/tools/pictures/scenery.h"

#include <numbers>
#include <string>

namespace vesk::content::pictures {

namespace {

constexpr const char* menuFont = "IPAGothic Bold";

// Where a plate's label sits in its half of the image.
struct PlateText {
    std::string label;
    double fontSize;
    // The label's vertical centre, from the top of the half.
    double centreY;
};

// A banner with pointed ends around the label's line.
void addPlatePath(cairo_t* cr, double width, double top, double bottom) {
    const double point = (bottom - top) / 2.0;
    const double left = 4.0;
    const double right = width - 4.0;
    cairo_move_to(cr, left, (top + bottom) / 2.0);
    cairo_line_to(cr, left + point, top);
    cairo_line_to(cr, right - point, top);
    cairo_line_to(cr, right, (top + bottom) / 2.0);
    cairo_line_to(cr, right - point, bottom);
    cairo_line_to(cr, left + point, bottom);
    cairo_close_path(cr);
}

// A small gold diamond: the cursor of the lit look.
void drawMarker(cairo_t* cr, double cx, double cy, double size) {
    cairo_move_to(cr, cx - size, cy);
    cairo_line_to(cr, cx, cy - size);
    cairo_line_to(cr, cx + size, cy);
    cairo_line_to(cr, cx, cy + size);
    cairo_close_path(cr);
    const Pattern gold =
        linearGradient(cx, cy - size, cx, cy + size,
                       {{0.0, palette::goldLight}, {0.6, palette::gold}, {1.0, palette::goldDark}});
    fillWithOutline(cr, gold.get(), 1.5);
    cairo_new_path(cr);
}

constexpr double LABEL_SPACING = 2.0;
// The lit label stands this much right of the plate's middle, beside the diamond.
constexpr double LIT_LABEL_SHIFT = 6.0;
// The least room between the diamond's right point and the label.
constexpr double MARKER_GAP = 2.0;

void drawPlateText(cairo_t* cr, const TextLine& text, double cx, double top, bool lit) {
    text.addPathCentred(cx, top);
    strokeGlow(cr, lit ? palette::goldLight : palette::outline, lit ? 10 : 7, lit ? 0.9 : 1.0);
    if (lit) {
        const Pattern face =
            linearGradient(0, top, 0, top + text.height(), {{0.0, palette::outline}, {1.0, hex(0x3A2410)}});
        cairo_set_source(cr, face.get());
    } else {
        setColour(cr, palette::paleText);
    }
    cairo_fill(cr);
}

// One look of a plate in a half of the given height: a dark glassy banner, or a lit gold one with
// a glow and the cursor diamond.
void drawPlate(cairo_t* cr, double width, const PlateText& text, bool lit) {
    const double halfHeight = text.fontSize * 0.85;
    const double top = text.centreY - halfHeight;
    const double bottom = text.centreY + halfHeight;
    addPlatePath(cr, width, top, bottom);
    if (lit) {
        strokeGlow(cr, palette::gold, 10, 0.55);
        const Pattern gold = linearGradient(0, top, 0, bottom,
                                            {{0.0, palette::goldLight},
                                             {0.45, palette::gold},
                                             {0.5, hex(0xC98E34)},
                                             {1.0, palette::goldDark}});
        fillWithOutline(cr, gold.get(), lineWeight * 0.7);
    } else {
        const Pattern glass = linearGradient(0, top, 0, bottom,
                                             {{0.0, palette::forestFar, 0.85},
                                              {0.5, palette::nightBottom, 0.8},
                                              {1.0, palette::nightTop, 0.9}});
        cairo_set_source(cr, glass.get());
        cairo_fill_preserve(cr);
        setColour(cr, palette::goldDark);
        cairo_set_line_width(cr, lineWeight * 0.5);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    // A highlight along the upper edge, so the plate reads as a raised piece.
    cairo_move_to(cr, 4 + halfHeight, top + 2.5);
    cairo_line_to(cr, width - 4 - halfHeight, top + 2.5);
    setColour(cr, lit ? palette::goldLight : palette::mist, lit ? 0.9 : 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    const TextLine label(cr, text.label, menuFontOf(text.fontSize), LABEL_SPACING);
    const double textTop = text.centreY - label.height() / 2.0;
    if (!lit) {
        drawPlateText(cr, label, width / 2.0, textTop, lit);
        return;
    }
    const PlateRow row = litPlateRow(cr, width, text.label, text.fontSize);
    if (row.marker) {
        drawMarker(cr, row.markerCentreX, text.centreY, row.markerSize);
    }
    drawPlateText(cr, label, row.labelCentreX, textTop, lit);
}

// The normal look in the upper half of the canvas, the lit look in the lower half.
void drawSplitPlate(const Canvas& c, const PlateText& text) {
    const double half = c.height / 2.0;
    for (const bool lit : {false, true}) {
        cairo_save(c.cr);
        cairo_rectangle(c.cr, 0, lit ? half : 0, c.width, half);
        cairo_clip(c.cr);
        cairo_translate(c.cr, 0, lit ? half : 0);
        drawPlate(c.cr, c.width, text, lit);
        cairo_restore(c.cr);
    }
}

// Menu items: the label in the middle of the 64-pixel half.
void drawMenuItem(const Canvas& c, const char* label) {
    drawSplitPlate(c, {label, 28, c.height / 4.0});
}

// Configuration rows: the label in the upper part of the half, level with the value shown beside it.
void drawConfigRow(const Canvas& c, const char* label) {
    drawSplitPlate(c, {label, 24, 22});
}

void drawMoonAt(cairo_t* cr, double x, double y, double radius) {
    const Pattern halo =
        radialGradient(x, y, radius * 0.6, radius * 2.6,
                       {{0.0, palette::moon, 0.3}, {0.4, palette::mist, 0.1}, {1.0, palette::mist, 0.0}});
    cairo_set_source(cr, halo.get());
    cairo_paint(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
    const Pattern disc = radialGradient(x - radius * 0.3, y - radius * 0.3, radius * 0.1, radius * 1.1,
                                        {{0.0, palette::moon}, {0.8, hex(0xE9D9B0)}, {1.0, hex(0xC9B894)}});
    cairo_set_source(cr, disc.get());
    cairo_fill(cr);
}

// A dark glass panel with a thin gold frame, behind a group of plates.
void drawPanel(cairo_t* cr, double x, double y, double width, double height) {
    cairo_rectangle(cr, x, y, width, height);
    const Pattern glass =
        linearGradient(0, y, 0, y + height, {{0.0, palette::nightTop, 0.55}, {1.0, palette::outline, 0.75}});
    cairo_set_source(cr, glass.get());
    cairo_fill_preserve(cr);
    setColour(cr, palette::gold, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 5, y + 5, width - 10, height - 10);
    setColour(cr, palette::goldDark, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void drawJapaneseLine(cairo_t* cr, const char* text, double size, double x, double y, Colour colour) {
    const TextLine line(cr, text, menuFontOf(size), size * 0.3);
    line.addPath(x, y);
    strokeGlow(cr, palette::outline, 8, 0.9);
    setColour(cr, colour);
    cairo_fill(cr);
}

} // namespace

std::string menuFontOf(double size) {
    return std::string(menuFont) + " " + std::to_string(static_cast<int>(size)) + "px";
}

PlateRow litPlateRow(cairo_t* cr, double plateWidth, const std::string& label, double fontSize) {
    const double halfHeight = fontSize * 0.85;
    const double labelWidth = TextLine(cr, label, menuFontOf(fontSize), LABEL_SPACING).width();
    PlateRow row{};
    row.markerCentreX = 4 + halfHeight + 8;
    row.markerSize = fontSize * 0.28;
    row.labelCentreX = plateWidth / 2.0 + LIT_LABEL_SHIFT;
    row.labelLeft = row.labelCentreX - labelWidth / 2.0;
    // Small plates are too narrow for the diamond, and a long label leaves it no room.
    row.marker = fontSize >= 20 && row.markerCentreX + row.markerSize + MARKER_GAP <= row.labelLeft;
    return row;
}

void drawTitleScreen(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    drawNightSky(canvas, 5104);
    drawMoonAt(cr, 640, 120, 70);
    drawForest(canvas);
    cairo_arc(cr, 600, 390, 104, 0, 2 * std::numbers::pi);
    strokeGlow(cr, palette::outline, 28, 0.8);
    cairo_new_path(cr);
    drawEmblem(cr, 600, 390, 98, {.outlineWidth = lineWeight, .detailed = true, .ring = true});
    const TextLine title(cr, "Vesk－Halvek－", "DejaVu Serif Bold 64", 2.0);
    drawGoldTitle(cr, title, canvas.width / 2.0, 60);
    const TextLine subtitle(cr, "ヴェスク・ハルヴェク", menuFontOf(22), 8.0);
    subtitle.addPathCentred(canvas.width / 2.0, 170);
    strokeGlow(cr, palette::outline, 8, 0.9);
    setColour(cr, palette::paleText);
    cairo_fill(cr);
    drawPanel(cr, 80, 285, 296, 232);
    const TextLine credit(cr, "© ZOLT WORKS", "DejaVu Serif 12", 4.0);
    credit.addPathCentred(canvas.width / 2.0, 572);
    setColour(cr, palette::paleText, 0.7);
    cairo_fill(cr);
}

void drawConfigScreen(const Canvas& canvas) {
    cairo_t* cr = canvas.cr;
    drawNightSky(canvas, 5105);
    drawForest(canvas);
    // The whole screen a little darker, so the plates stand out.
    setColour(cr, palette::nightTop, 0.35);
    cairo_paint(cr);
    drawPanel(cr, 16, 128, 768, 456);
    drawJapaneseLine(cr, "コンフィグ", 44, 40, 40, palette::goldLight);
    const TextLine english(cr, "CONFIGURATION", "DejaVu Serif 14", 6.0);
    english.addPath(44, 100);
    setColour(cr, palette::gold, 0.9);
    cairo_fill(cr);
    // Faint rules between the rows.
    for (const double y : {216.0, 291.0, 366.0, 441.0}) {
        const Pattern rule = linearGradient(
            30, y, 760, y,
            {{0.0, palette::gold, 0.0}, {0.3, palette::gold, 0.35}, {1.0, palette::gold, 0.0}});
        cairo_set_source(cr, rule.get());
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 760, y);
        cairo_stroke(cr);
    }
}

void drawMenuStart(const Canvas& canvas) {
    drawMenuItem(canvas, "ゲームスタート");
}
void drawMenuConfig(const Canvas& canvas) {
    drawMenuItem(canvas, "コンフィグ");
}
void drawMenuEnd(const Canvas& canvas) {
    drawMenuItem(canvas, "ゲーム終了");
}
void drawConfigScreenRow(const Canvas& canvas) {
    drawConfigRow(canvas, "画面モード");
}
void drawConfigBgmRow(const Canvas& canvas) {
    drawConfigRow(canvas, "ＢＧＭ音量");
}
void drawConfigSeRow(const Canvas& canvas) {
    drawConfigRow(canvas, "効果音量");
}
void drawConfigKeyRow(const Canvas& canvas) {
    drawConfigRow(canvas, "キー設定");
}
void drawConfigReturnRow(const Canvas& canvas) {
    drawConfigRow(canvas, "戻る");
}
void drawConfigWindow(const Canvas& canvas) {
    drawSplitPlate(canvas, {"ウィンドウ", 16, 11});
}
void drawConfigFull(const Canvas& canvas) {
    drawSplitPlate(canvas, {"全画面", 16, 11});
}
void drawKeyAttack(const Canvas& canvas) {
    drawConfigRow(canvas, "攻撃");
}
void drawKeyJump(const Canvas& canvas) {
    drawConfigRow(canvas, "ジャンプ");
}
void drawKeySkill(const Canvas& canvas) {
    drawConfigRow(canvas, "スキル");
}
void drawKeyPause(const Canvas& canvas) {
    drawConfigRow(canvas, "ポーズ");
}

} // namespace vesk::content::pictures
