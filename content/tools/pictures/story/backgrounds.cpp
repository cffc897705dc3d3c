// The story's backgrounds: the cottage's room at night and in the morning, the village at dusk and at
// dawn, and the edge of the forest at night.
#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/story/scenery.h"
#include "content/tools/pictures/story/story_palette.h"
#include "content/tools/pictures/story/story_pictures.h"

#include <numbers>

namespace vesk::content::pictures::story {

namespace sp = story_palette;

namespace {

constexpr double pi = std::numbers::pi;

// The gradient runs from the top edge to the bottom one, so the shading is vertical whatever the
// width. The path is cleared at the end, so that the next shape doesn't join this one.
void shadedRectangle(cairo_t* cr, double x, double y, double w, double h, Colour light, Colour dark) {
    cairo_rectangle(cr, x, y, w, h);
    const Pattern fill = linearGradient(0, y, 0, y + h, {{0.0, light}, {1.0, dark}});
    fillWithOutline(cr, fill.get(), lineWeight);
    cairo_new_path(cr);
}

// Room ---------------------------------------------------------------------------------------------

constexpr double floorY = 470;

void drawWallAndFloor(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Planks are added until they pass the right edge. On a canvas 800 wide the last one starts at
    // 768 and runs on to 832, so no gap is left when the width isn't a multiple of 64.
    for (int i = 0; i * 64 < c.width; ++i) {
        const Colour tone = i % 2 == 0 ? sp::wood : hex(0x70442A);
        const Pattern plank =
            linearGradient(0, 0, 0, floorY, {{0.0, sp::woodDark}, {0.5, tone}, {1.0, tone}});
        cairo_rectangle(cr, i * 64, 0, 64, floorY);
        cairo_set_source(cr, plank.get());
        // Keeps the plank's rectangle so that the stroke below can draw its seams.
        cairo_fill_preserve(cr);
        setColour(cr, sp::woodDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Starting 4 units outside and ending 4 beyond the other side puts the beam's end edges off
    // the canvas. Its lower edge, 80 + 26 = 106, is where the herb bundles' strings begin.
    shadedRectangle(cr, -4, 80, c.width + 8, 26, sp::woodLight, sp::woodDark);
    const Pattern boards = linearGradient(0, floorY, 0, c.height, {{0.0, sp::woodDark}, {1.0, sp::wood}});
    cairo_rectangle(cr, 0, floorY, c.width, c.height - floorY);
    cairo_set_source(cr, boards.get());
    cairo_fill(cr);
    // Floorboard seams spread from 30 apart at the wall to 110 apart at the bottom edge, which
    // gives the floor its depth. The seam for i = 0 is vertical, in the middle of the canvas.
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, c.width / 2.0 + i * 30, floorY);
        cairo_line_to(cr, c.width / 2.0 + i * 110, c.height);
        setColour(cr, sp::woodDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The skirting board spans 462 to 476, so it must come after both wall and floor to cover the
    // line where they meet.
    shadedRectangle(cr, -4, floorY - 8, c.width + 8, 14, sp::woodLight, sp::woodDark);
}

// Builds the window from the back: sky and light, then treetops, then the frame over their edges.
// Only the sky and the treetop colour depend on the hour; the woodwork is the same in both, so the
// two rooms match.
void drawWindow(cairo_t* cr, bool morning) {
    const double x = 80, y = 140, w = 210, h = 200;
    if (morning) {
        paintSky(cr, x, y, w, h, {sp::dawnTop, sp::dawnMiddle, sp::dawnLow});
        paintGlow(cr, x + 150, y + 170, 26, 120, palette::goldLight, 0.9);
    } else {
        paintSky(cr, x, y, w, h, {palette::nightTop, palette::nightBottom, hex(0x2A1A40)});
        // The fixed seed belongs to this sky alone; the other starry scenes pass their own.
        paintStars(cr, x, y, w, h * 0.7, 40, 4104);
        paintGlow(cr, x + 60, y + 60, 22, 70, palette::moon, 0.95);
    }
    // Far treetops against the sky.
    cairo_move_to(cr, x, y + h);
    // Eight points, 30 apart, alternate between 30 and 48 above the sill line, at y = 310 and 292,
    // to make a zigzag of peaks that spans the window exactly.
    for (int i = 0; i <= 7; ++i) {
        cairo_line_to(cr, x + i * w / 7.0, y + h - 30 - (i % 2) * 18);
    }
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColour(cr, morning ? palette::leafDark : palette::forestNear);
    cairo_fill(cr);
    // Frame, cross bars and sill.
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, lineWeight * 4);
    cairo_stroke(cr);
    // The stroke above consumed the path, so the rectangle is added again. The light wood is
    // narrower than the dark line under it by 1.5 line weights, leaving 0.75 of dark on each side.
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, sp::woodLight);
    cairo_set_line_width(cr, lineWeight * 2.5);
    cairo_stroke(cr);
    // Each pair is a bar's top-left corner. A bar that starts at the window's top is taken as the
    // vertical one, 10 wide and h high; the other starts at y = 235 and is w wide and 10 high. The
    // offset of 5 centres both.
    for (const auto& bar : {std::pair{x + w / 2 - 5, y}, std::pair{x, y + h / 2 - 5}}) {
        const bool vertical = bar.second == y;
        shadedRectangle(cr, bar.first, bar.second, vertical ? 10 : w, vertical ? h : 10, sp::woodLight,
                        sp::wood);
    }
    shadedRectangle(cr, x - 20, y + h, w + 40, 16, sp::woodLight, sp::woodDark);
}

// Hangs a string from the ceiling beam at y = 106 down to (x, y), fans seven leaves out from its
// end and ties them with a band. The seed decides the spread and the lengths, so callers vary it
// to make bundles differ.
void drawHerbBundle(cairo_t* cr, double x, double y, unsigned seed) {
    Scatter scatter(seed);
    cairo_move_to(cr, x, 106);
    cairo_line_to(cr, x, y);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // The angle is centred on pi / 2, straight down. A scatter value of 0.5 gives exactly
        // that, and so no rotation below; the factor 1.1 sets the width of the fan in radians.
        const double angle = pi / 2 + (scatter.next() - 0.5) * 1.1;
        const double length = 40 + scatter.next() * 24;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle - pi / 2);
        // In the turned frame each leaf starts at the origin, runs down to its length and returns
        // along the mirrored curve, so its shape and its gradient both follow the rotation.
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -10, length * 0.4, -6, length * 0.8, 0, length);
        cairo_curve_to(cr, 6, length * 0.8, 10, length * 0.4, 0, 0);
        const Pattern leaf =
            linearGradient(0, 0, 0, length, {{0.0, palette::leafDark}, {1.0, palette::leaf}});
        fillWithOutline(cr, leaf.get(), 2);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // Drawn after the leaves, to cover the point where they all meet.
    shadedRectangle(cr, x - 7, y - 4, 14, 8, sp::scarf, sp::scarfDark);
}

void drawShelf(cairo_t* cr) {
    shadedRectangle(cr, 360, 250, 190, 12, sp::woodLight, sp::woodDark);
    // Each row holds a jar's centre x, its width and its height; contents supplies the colour at
    // the same index, so both tables and the loop's count must change together.
    const double jars[][3] = {{384, 24, 40}, {426, 20, 52}, {468, 26, 34}, {514, 18, 46}};
    const Colour contents[] = {palette::leaf, palette::gold, sp::plum, palette::leafLight};
    for (int i = 0; i < 4; ++i) {
        const double x = jars[i][0], w = jars[i][1], h = jars[i][2];
        // Jars stand on the shelf's top edge at y = 250 and grow upwards. The 24 by 40 jar at 384
        // covers x from 372 to 396 and y from 210 to 250.
        cairo_rectangle(cr, x - w / 2, 250 - h, w, h);
        const Pattern glass =
            linearGradient(x - w / 2, 0, x + w / 2, 0,
                           {{0.0, contents[i]}, {0.35, palette::steelLight}, {1.0, contents[i]}});
        fillWithOutline(cr, glass.get(), lineWeight * 0.8);
        cairo_new_path(cr);
        // The lid is 2 wider than the jar on each side and reaches 2 below its rim, which hides
        // the glass's top outline.
        shadedRectangle(cr, x - w / 2 - 2, 244 - h, w + 4, 8, sp::woodLight, sp::wood);
    }
    for (int i = 0; i < 4; ++i) {
        // Consecutive seeds keep neighbouring bundles from looking alike, and the lower end of
        // every other string hangs 12 further down.
        drawHerbBundle(cr, 380 + i * 52, 150 + (i % 2) * 12, 31 + i);
    }
}

// Painted from the back: headboard, frame, pillow, then the quilt. The quilt ends at y = 470 and
// the frame at 480, so a strip of the frame stays visible below it.
void drawBed(cairo_t* cr) {
    shadedRectangle(cr, 570, 300, 18, 200, sp::woodLight, sp::woodDark);
    shadedRectangle(cr, 560, 390, 260, 90, sp::wood, sp::woodDark);
    cairo_move_to(cr, 590, 360);
    cairo_curve_to(cr, 600, 330, 660, 330, 680, 352);
    cairo_curve_to(cr, 690, 380, 610, 390, 590, 360);
    cairo_close_path(cr);
    const Pattern pillow = linearGradient(0, 330, 0, 390, {{0.0, sp::linenLight}, {1.0, sp::linen}});
    fillWithOutline(cr, pillow.get(), lineWeight);
    cairo_new_path(cr);
    cairo_move_to(cr, 600, 380);
    cairo_curve_to(cr, 680, 360, 760, 366, 820, 372);
    cairo_line_to(cr, 820, 470);
    cairo_line_to(cr, 596, 470);
    cairo_close_path(cr);
    const Pattern quilt = linearGradient(0, 360, 0, 470, {{0.0, sp::amber}, {1.0, palette::goldDark}});
    fillWithOutline(cr, quilt.get(), lineWeight);
    cairo_new_path(cr);
    // Three seams lean slightly to the right and start higher as the quilt's top edge rises: the
    // first runs from (656, 370) to (662, 470), the third from (768, 366) to (774, 470).
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 600 + i * 56, 372 - i * 2);
        cairo_line_to(cr, 606 + i * 56, 470);
        setColour(cr, sp::woodDark, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Draws the little table and the lamp on it. The legs end at 414 + 56 = 470, which is floorY, and
// the glass stands on the table top at y = 400; moving one of these means moving the others.
void drawLamp(cairo_t* cr) {
    shadedRectangle(cr, 400, 400, 120, 14, sp::woodLight, sp::woodDark);
    shadedRectangle(cr, 412, 414, 10, 56, sp::wood, sp::woodDark);
    shadedRectangle(cr, 498, 414, 10, 56, sp::wood, sp::woodDark);
    // The glow goes on before the glass, so that the lamp's own colours stay clear, and after the
    // shelf and the bed have been painted, so that its light falls over them.
    paintGlow(cr, 460, 366, 40, 260, sp::lamp, 0.35);
    cairo_move_to(cr, 446, 400);
    cairo_curve_to(cr, 436, 380, 440, 352, 460, 346);
    cairo_curve_to(cr, 480, 352, 484, 380, 474, 400);
    cairo_close_path(cr);
    const Pattern glass = radialGradient(460, 376, 2, 30, {{0.0, palette::goldLight}, {1.0, sp::amber}});
    fillWithOutline(cr, glass.get(), lineWeight);
    cairo_new_path(cr);
    shadedRectangle(cr, 448, 338, 24, 10, palette::steel, palette::steelDark);
}

// A slanted band of light from the height of the window down to the bottom of the canvas, widening
// from 200 to 360 and fading out completely on the way.
void drawSunbeam(const Canvas& c) {
    cairo_move_to(c.cr, 90, 150);
    cairo_line_to(c.cr, 290, 150);
    cairo_line_to(c.cr, 620, c.height);
    cairo_line_to(c.cr, 260, c.height);
    cairo_close_path(c.cr);
    const Pattern beam = linearGradient(0, 150, 0, c.height,
                                        {{0.0, palette::goldLight, 0.35}, {1.0, palette::goldLight, 0.0}});
    cairo_set_source(c.cr, beam.get());
    cairo_fill(c.cr);
}

// Furniture is painted in full colour first and the hour's light is laid over it, so both versions
// share the same drawing. Anything added to the room belongs before the branch, or the light will
// not reach it.
void drawRoom(const Canvas& c, bool morning) {
    drawWallAndFloor(c);
    drawWindow(c.cr, morning);
    drawShelf(c.cr);
    drawBed(c.cr);
    drawLamp(c.cr);
    if (morning) {
        drawSunbeam(c);
        paintVignette(c, 0.35);
    } else {
        // Night: everything far from the lamp sinks into blue shadow.
        const Pattern dark = radialGradient(460, 370, 80, 620,
                                            {{0.0, palette::nightTop, 0.0}, {1.0, palette::nightTop, 0.72}});
        // With no path or clip set here, cairo_paint covers the whole canvas. The gradient is
        // clear up to 80 from the lamp and reaches 0.72 opacity at 620.
        cairo_set_source(c.cr, dark.get());
        cairo_paint(c.cr);
        paintVignette(c, 0.5);
    }
}

// Village -------------------------------------------------------------------------------------------

void drawCottage(cairo_t* cr, double x, double baseline, double w, double h, bool lit) {
    // The chimney goes first so that the roof, painted later, covers its lower part. All sizes are
    // fractions of w and h, measured from x and up from the baseline, so one cottage serves at any
    // distance.
    shadedRectangle(cr, x + w * 0.62, baseline - h * 1.55, w * 0.12, h * 0.5, hex(0x8E8A96),
                    palette::steelDark);
    cairo_rectangle(cr, x, baseline - h, w, h);
    const Pattern wall =
        linearGradient(0, baseline - h, 0, baseline, {{0.0, sp::linen}, {1.0, sp::linenDark}});
    fillWithOutline(cr, wall.get(), lineWeight);
    cairo_new_path(cr);
    // The eaves reach 12% of the width beyond the walls and 4 below their top, which hides the
    // join. For w = 150, h = 90 and a baseline of 450, the walls start at 360, the ridge is at 288
    // and each side overhangs by 18.
    cairo_move_to(cr, x - w * 0.12, baseline - h + 4);
    cairo_line_to(cr, x + w / 2, baseline - h * 1.8);
    cairo_line_to(cr, x + w * 1.12, baseline - h + 4);
    cairo_close_path(cr);
    const Pattern roof =
        linearGradient(0, baseline - h * 1.8, 0, baseline - h, {{0.0, sp::scarf}, {1.0, sp::scarfDark}});
    fillWithOutline(cr, roof.get(), lineWeight);
    cairo_new_path(cr);
    const double windowSize = w * 0.22;
    // The windows cover 0.16 to 0.38 and 0.62 to 0.84 of the width, leaving the door its place
    // from 0.4 to 0.6. The halo is painted before its pane, so the pane stays crisp.
    for (const double wx : {x + w * 0.16, x + w * 0.62}) {
        if (lit) {
            paintGlow(cr, wx + windowSize / 2, baseline - h * 0.55, windowSize * 0.5, windowSize * 2.2,
                      sp::lamp, 0.5);
        }
        shadedRectangle(cr, wx, baseline - h * 0.55 - windowSize / 2, windowSize, windowSize,
                        lit ? palette::goldLight : palette::steel, lit ? sp::amber : palette::steelDark);
    }
    shadedRectangle(cr, x + w * 0.4, baseline - h * 0.5, w * 0.2, h * 0.5, sp::woodLight, sp::woodDark);
}

// Paints from far to near: sky, hills, trees, meadow, path, cottages and the near tree, then light
// over the whole. The horizon is at y = 380, where the sky's rectangle ends and the meadow begins.
void drawVillage(const Canvas& c, bool dawn) {
    cairo_t* cr = c.cr;
    const Sky sky =
        dawn ? Sky{sp::dawnTop, sp::dawnMiddle, sp::dawnLow} : Sky{sp::duskTop, sp::duskMiddle, sp::duskLow};
    paintSky(cr, 0, 0, c.width, 380, sky);
    if (dawn) {
        paintGlow(cr, 170, 330, 40, 260, palette::goldLight, 0.9);
    } else {
        paintStars(cr, 0, 0, c.width, 140, 40, 4105);
        paintGlow(cr, 640, 350, 50, 240, sp::duskLow, 0.8);
    }
    // Far hills with the forest on them.
    cairo_move_to(cr, 0, 380);
    cairo_curve_to(cr, 160, 300, 320, 300, 460, 340);
    cairo_curve_to(cr, 600, 290, 720, 300, 800, 330);
    // The hills are carried down to 400, past the horizon, and the meadow then covers their
    // straight lower edge.
    cairo_line_to(cr, 800, 400);
    cairo_line_to(cr, 0, 400);
    cairo_close_path(cr);
    setColour(cr, dawn ? hex(0x5E7A9A) : palette::forestFar);
    cairo_fill(cr);
    // These trees stand behind the meadow, so they must be drawn before it. Position, size and
    // seed all vary with i to break up the row.
    for (int i = 0; i < 7; ++i) {
        drawLeafyTree(cr, 470 + i * 52, 360 + (i % 3) * 6, 90 + (i % 2) * 30,
                      dawn ? palette::leaf : hex(0x2A4A4A), palette::leafDark, 40 + i);
    }
    // Meadow and the path that leads to the forest.
    const Pattern grass =
        linearGradient(0, 380, 0, c.height, {{0.0, palette::leaf}, {1.0, palette::leafDark}});
    cairo_rectangle(cr, 0, 380, c.width, c.height - 380);
    cairo_set_source(cr, grass.get());
    cairo_fill(cr);
    // The path narrows from 280 wide at the bottom to 28 at y = 384, just under the horizon, to
    // suggest distance.
    cairo_move_to(cr, 200, c.height);
    cairo_curve_to(cr, 330, 500, 560, 440, 600, 384);
    cairo_line_to(cr, 628, 384);
    cairo_curve_to(cr, 620, 460, 520, 520, 480, c.height);
    cairo_close_path(cr);
    const Pattern road = linearGradient(0, 384, 0, c.height, {{0.0, sp::linenDark}, {1.0, sp::woodLight}});
    fillWithOutline(cr, road.get(), lineWeight);
    cairo_new_path(cr);
    // The three share one ratio of height to width, 0.6, and the one with the highest baseline is
    // the smallest, so it looks furthest away. Windows are lit at dusk only.
    drawCottage(cr, 40, 450, 150, 90, !dawn);
    drawCottage(cr, 250, 410, 110, 66, !dawn);
    drawCottage(cr, 640, 470, 140, 84, !dawn);
    drawLeafyTree(cr, 220, 480, 200, palette::leaf, palette::leafDark, 51);
    // The hour's light over everything.
    setColour(cr, dawn ? palette::goldLight : sp::duskMiddle, dawn ? 0.12 : 0.25);
    // A translucent wash over the finished picture ties the colours together; it tints the lit
    // windows too, and the vignette follows it.
    cairo_paint(cr);
    paintVignette(c, 0.45);
}

// Forest edge ---------------------------------------------------------------------------------------

void drawSpiritLights(cairo_t* cr) {
    // Each light takes three values in a fixed order: x, y, then size. An additional call to
    // next() inside the loop would move every light after it.
    Scatter scatter(4107);
    for (int i = 0; i < 26; ++i) {
        const double x = 150 + scatter.next() * 500;
        const double y = 200 + scatter.next() * 320;
        const double r = 2 + scatter.next() * 3;
        // The halo reaches six times r, while the solid core drawn over it is half of r.
        paintGlow(cr, x, y, r, r * 6, palette::leafLight, 0.75);
        setColour(cr, palette::goldLight);
        cairo_arc(cr, x, y, r * 0.5, 0, 2 * pi);
        cairo_fill(cr);
    }
}

// The board is drawn over the post and comes to a point at (312, 386), showing the way to the
// right.
void drawSignpost(cairo_t* cr) {
    shadedRectangle(cr, 236, 360, 14, 160, sp::woodLight, sp::woodDark);
    cairo_move_to(cr, 190, 372);
    cairo_line_to(cr, 292, 366);
    cairo_line_to(cr, 312, 386);
    cairo_line_to(cr, 292, 406);
    cairo_line_to(cr, 190, 410);
    cairo_close_path(cr);
    const Pattern board = linearGradient(0, 366, 0, 410, {{0.0, sp::woodLight}, {1.0, sp::wood}});
    fillWithOutline(cr, board.get(), lineWeight);
    // The board's outline must be gone before the lettering is added, because the fill below would
    // otherwise paint the whole board in the text's colour.
    cairo_new_path(cr);
    const TextLine label(cr, "薬草の森", "IPAGothic Bold 18");
    label.addPath(204, 377);
    setColour(cr, sp::woodDark);
    cairo_fill(cr);
}

// Depth comes from the order: sky and moon, distant trees, mist, ground and path, then the two
// large trees, the signpost and the lights. The vignette comes last and darkens all of them.
void drawForestGate(const Canvas& c) {
    cairo_t* cr = c.cr;
    paintSky(cr, 0, 0, c.width, c.height, {palette::nightTop, palette::nightBottom, palette::forestFar});
    paintStars(cr, 0, 0, c.width, 200, 60, 4106);
    paintGlow(cr, 400, 90, 36, 200, palette::moon, 0.8);
    for (int i = 0; i < 9; ++i) {
        drawLeafyTree(cr, 60 + i * 90, 420, 240 + (i % 3) * 40, palette::forestFar, palette::forestNear,
                      60 + i);
    }
    // The mist is strongest at 0.6 of its height, y = 330 + 84 = 414, just above the ground's
    // edge. The ground is painted afterwards from 420 down, so the mist's lower part is hidden and
    // only the trees look veiled.
    const Pattern mist = linearGradient(
        0, 330, 0, 470, {{0.0, palette::mist, 0.0}, {0.6, palette::mist, 0.3}, {1.0, palette::mist, 0.05}});
    cairo_set_source(cr, mist.get());
    cairo_rectangle(cr, 0, 330, c.width, 140);
    cairo_fill(cr);
    const Pattern ground =
        linearGradient(0, 420, 0, c.height, {{0.0, palette::leafDark}, {1.0, palette::forestNear}});
    cairo_rectangle(cr, 0, 420, c.width, c.height - 420);
    cairo_set_source(cr, ground.get());
    cairo_fill(cr);
    cairo_move_to(cr, 260, c.height);
    cairo_curve_to(cr, 340, 520, 380, 470, 392, 424);
    cairo_line_to(cr, 412, 424);
    cairo_curve_to(cr, 430, 480, 480, 520, 560, c.height);
    cairo_close_path(cr);
    const Pattern path = linearGradient(0, 424, 0, c.height, {{0.0, palette::steelDark}, {1.0, sp::wood}});
    fillWithOutline(cr, path.get(), lineWeight);
    cairo_new_path(cr);
    // Two great trees frame the way in.
    drawLeafyTree(cr, 70, 600, 620, palette::leafDark, palette::forestNear, 71);
    drawLeafyTree(cr, 740, 600, 640, palette::leafDark, palette::forestNear, 72);
    drawSignpost(cr);
    drawSpiritLights(cr);
    paintVignette(c, 0.6);
}

} // namespace

// The four wrappers from here fix the hour, so that each scene can be drawn by a function that
// takes nothing but the canvas.
void drawRoomNight(const Canvas& c) {
    drawRoom(c, false);
}
void drawRoomMorning(const Canvas& c) {
    drawRoom(c, true);
}
void drawVillageDusk(const Canvas& c) {
    drawVillage(c, false);
}
void drawVillageDawn(const Canvas& c) {
    drawVillage(c, true);
}
void drawForestEdge(const Canvas& c) {
    drawForestGate(c);
}

} // namespace vesk::content::pictures::story
