// The maps' pictures: the chip sheet of 32 x 32 chips (8 a row, chip 0 left empty, so that its
// transparent top-left pixel keys nothing) and the two forest backgrounds behind the maps.
#include "content/tools/maps/chips.h"
#include "content/tools/pictures/stage/colours.h"
#include "content/tools/pictures/stage/sheet.h"
#include "content/tools/pictures/stage/stage_pictures.h"

namespace vesk::content::pictures {

namespace {

namespace chip = maps::chip;
// Paints the forest chips and two wide backdrops. For the chips, chipCell passes the cell's index
// to drawChip, whose switch picks a painter; variants share one painter and differ by end flags,
// seed, height or colour. Both backdrops go through forest, which works from the sky toward the
// nearest trees so that later layers cover earlier ones. Irregular details take their numbers from
// a Scatter in sequence, so adding or removing a draw shifts the details that come after it.
constexpr double size = 32.0;

// Fills from top down to the chip's lower edge and leaves the part above untouched, which lets
// grass lay turf there. The seed picks the speckle pattern, so chips with the same colours still
// look different.
void dirtFill(cairo_t* cr, double top, Colour light, Colour dark, unsigned seed) {
    const Pattern soil = linearGradient(0, top, 0, size, {{0.0, light}, {1.0, dark}});
    cairo_rectangle(cr, 0, top, size, size - top);
    cairo_set_source(cr, soil.get());
    cairo_fill(cr);
    Scatter scatter(seed);
    for (int i = 0; i < 7; ++i) {
        const double x = scatter.next() * size;
        // Keeps speckle centres 2 pixels inside the filled band: with top = 6 they fall between y
        // 8 and 30.
        const double y = top + 2 + scatter.next() * (size - top - 4);
        setColour(cr, dark, 0.6);
        cairo_arc(cr, x, y, 0.8 + scatter.next(), 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

const Colour soilLight = hex(0x8A5E3C);
const Colour soilDark = hex(0x4A2E22);

void grass(cairo_t* cr, bool left, bool right) {
    // The soil starts at 6, well under the turf's lower edge near 12, so no gap shows between
    // them.
    dirtFill(cr, 6, soilLight, soilDark, 3);
    // An open end draws the turf in by 3 pixels; a closed one runs to the chip's edge to meet its
    // neighbour.
    const double x0 = left ? 3 : 0;
    const double x1 = right ? size - 3 : size;
    cairo_move_to(cr, x0, 12);
    for (double x = x0; x <= x1; x += 4) {
        // Starting from x = 0, the teeth alternate between dipping to 14 and staying level at 12.
        // The dips lie 8 pixels apart, which divides 32 evenly, so the fringe continues across
        // neighbouring chips.
        cairo_line_to(cr, x + 2, 11 + (static_cast<int>(x) % 8 == 0 ? 3 : 1));
        cairo_line_to(cr, x + 4, 12);
    }
    cairo_line_to(cr, x1, 2);
    cairo_curve_to(cr, (x0 + x1) / 2, 0, (x0 + x1) / 2, 0, x0, 2);
    cairo_close_path(cr);
    const Pattern turf = linearGradient(
        0, 0, 0, 13, {{0.0, palette::leafLight}, {0.5, palette::leaf}, {1.0, palette::leafDark}});
    cairo_set_source(cr, turf.get());
    // Preserving the path lets the stroke below outline the same shape; a plain fill would clear
    // it.
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (left || right) {
        // Rounded shoulders where the ground ends.
        setColour(cr, palette::outline);
        cairo_set_line_width(cr, spriteLine);
        cairo_move_to(cr, left ? 1 : size - 1, 4);
        cairo_line_to(cr, left ? 1 : size - 1, size);
        cairo_stroke(cr);
    }
}

void plank(cairo_t* cr, bool left, bool right) {
    // Same scheme as the turf: an open end is drawn in, here by 2 pixels, and a joined end reaches
    // the edge. The board takes up y 1 to 10, and below it the chip stays clear apart from a post.
    const double x0 = left ? 2 : 0;
    const double x1 = right ? size - 2 : size;
    cairo_rectangle(cr, x0, 1, x1 - x0, 9);
    const Pattern wood =
        linearGradient(0, 1, 0, 10, {{0.0, hex(0xD9A86A)}, {0.5, hex(0xA8743E)}, {1.0, hex(0x6A4424)}});
    fillWithOutline(cr, wood.get(), 1.2);
    cairo_new_path(cr);
    setColour(cr, hex(0x5A3418), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, x0 + 3, 5);
    cairo_line_to(cr, x1 - 6, 5.5);
    cairo_stroke(cr);
    if (left || right) {
        // The post that holds the plank's end.
        const double x = left ? 6 : size - 6;
        outlinedStroke(cr, {{x, 10}, {x, 28}}, 3.0, hex(0x6A4424), hex(0xA8743E));
    }
}

void stoneBlock(cairo_t* cr, bool moss) {
    cairo_rectangle(cr, 1, 1, size - 2, size - 2);
    // The gradient runs corner to corner, so the block is light at the top left and dark at the
    // bottom right.
    const Pattern rock = linearGradient(
        0, 0, size, size, {{0.0, palette::steel}, {0.5, palette::steelDark}, {1.0, hex(0x2E3448)}});
    fillWithOutline(cr, rock.get(), 1.2);
    cairo_new_path(cr);
    setColour(cr, palette::steelLight, 0.4);
    cairo_move_to(cr, 4, 12);
    cairo_line_to(cr, 14, 10);
    cairo_move_to(cr, 18, 22);
    cairo_line_to(cr, 28, 20);
    cairo_stroke(cr);
    // Laid over the finished stone, and at 0.9 opacity a little of the rock and its outline still
    // shows through.
    if (moss) {
        cairo_rectangle(cr, 1, 1, size - 2, 6);
        setColour(cr, palette::leaf, 0.9);
        cairo_fill(cr);
    }
}

// The stem starts at the lower edge, so the plant stands directly on the chip below. The petal
// colour is the one thing that varies between the flowers and the herb patch.
void plant(cairo_t* cr, Colour petal) {
    outlinedStroke(cr, {{16, 32}, {16, 20}}, 1.5, palette::leafDark, palette::leaf);
    outlinedStroke(cr, {{16, 28}, {11, 24}}, 2.0, palette::leaf, palette::leafLight);
    outlinedStroke(cr, {{16, 26}, {21, 23}}, 2.0, palette::leaf, palette::leafLight);
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and steps by 72 degrees, so the first petal sits at (16, 14), 3 above
        // the flower's centre.
        const double a = (i * 72 - 90) * degree;
        shadedEllipse(cr, 16 + 3 * std::cos(a), 17 + 3 * std::sin(a), 2.4, 2.4, palette::steelLight, petal,
                      palette::outline);
    }
    shadedEllipse(cr, 16, 17, 1.6, 1.6, palette::goldLight, palette::gold, palette::goldDark);
}

void tuft(cairo_t* cr, double height) {
    for (int i = 0; i < 5; ++i) {
        const double x = 6 + i * 5;
        // Tips fan out from 3 pixels left to 3 right, and the height factor cycles through 0.6,
        // 0.7 and 0.8. A height of 10 thus gives blades of 6, 7, 8, 6 and 7 pixels; none reaches
        // the full height.
        outlinedStroke(cr, {{x, 32}, {x + (i - 2) * 1.5, 32 - height * (0.6 + 0.1 * (i % 3))}}, 2.0,
                       i % 2 == 0 ? palette::leaf : palette::leafDark, palette::leafLight);
    }
}

// Part 0 is the arched top, 1 the middle with the knob, and any other value a plain lower piece.
// The wood gradient runs sideways, so the colours line up when the parts are stacked.
void doorPart(cairo_t* cr, int part) {
    const Pattern wood =
        linearGradient(0, 0, size, 0, {{0.0, hex(0x6A4424)}, {0.5, hex(0xA8743E)}, {1.0, hex(0x5A3418)}});
    if (part == 0) {
        cairo_move_to(cr, 3, size);
        // Control points at y 4 pull the curve up to just y = 11, since a cubic curve does not
        // reach them.
        cairo_curve_to(cr, 3, 4, size - 3, 4, size - 3, size);
    } else {
        cairo_rectangle(cr, 3, 0, size - 6, size);
    }
    cairo_close_path(cr);
    cairo_set_source(cr, wood.get());
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, spriteLine);
    cairo_stroke(cr);
    setColour(cr, hex(0x3A2010), 0.8);
    cairo_set_line_width(cr, 1.0);
    for (double x : {12.0, 20.0}) {
        // The board seams start lower in the arch, but run the full height in the other parts so
        // that they join from chip to chip.
        cairo_move_to(cr, x, part == 0 ? 10 : 0);
        cairo_line_to(cr, x, size);
    }
    cairo_stroke(cr);
    if (part == 1) {
        shadedEllipse(cr, 23, 16, 2, 2, palette::goldLight, palette::gold, palette::goldDark);
    }
}

// Paints one chip into a cell of 32 x 32. An index without a case draws nothing and leaves its
// cell as it was.
void drawChip(cairo_t* cr, int index) {
    switch (index) {
    case chip::grassTop:
        grass(cr, false, false);
        break;
    case chip::grassTopLeft:
        grass(cr, true, false);
        break;
    case chip::grassTopRight:
        grass(cr, false, true);
        break;
    case chip::grassTopSingle:
        grass(cr, true, true);
        break;
    case chip::dirt:
        // The dirt cases pass different seeds, so chips placed side by side do not repeat the same
        // speckles.
        dirtFill(cr, 0, soilLight, soilDark, 5);
        break;
    case chip::dirtStones:
        dirtFill(cr, 0, soilLight, soilDark, 7);
        shadedEllipse(cr, 10, 12, 5, 3.5, palette::steel, palette::steelDark, hex(0x2E3448));
        shadedEllipse(cr, 23, 23, 4, 3, palette::steel, palette::steelDark, hex(0x2E3448));
        break;
    case chip::dirtRoots:
        dirtFill(cr, 0, soilLight, soilDark, 11);
        outlinedStroke(cr, {{2, 6}, {12, 14}, {20, 12}, {30, 22}}, 1.5, hex(0xC9A070), hex(0xE8C898));
        break;
    case chip::plank:
        plank(cr, false, false);
        break;
    case chip::plankLeft:
        plank(cr, true, false);
        break;
    case chip::plankRight:
        plank(cr, false, true);
        break;
    case chip::plankSingle:
        plank(cr, true, true);
        break;
    case chip::stone:
        stoneBlock(cr, false);
        break;
    case chip::mossyStone:
        stoneBlock(cr, true);
        break;
    case chip::deepDirt:
        // Begins with the dark tone the ordinary dirt ends on, so a deep chip placed below a dirt
        // chip carries the shading on without a step.
        dirtFill(cr, 0, soilDark, hex(0x2A1A16), 13);
        break;
    case chip::dirtUnderside:
        dirtFill(cr, 0, soilLight, soilDark, 17);
        outlinedStroke(cr, {{4, 30}, {8, 26}, {14, 31}}, 1.2, hex(0xC9A070), hex(0xE8C898));
        break;
    case chip::flowerRed:
        plant(cr, tone::scarf);
        break;
    case chip::flowerBlue:
        plant(cr, palette::mist);
        break;
    case chip::mushroom:
        outlinedStroke(cr, {{16, 31}, {16, 22}}, 4.0, tone::cloth, palette::steelLight);
        shadedEllipse(cr, 16, 21, 8, 5, tone::scarfLight, tone::scarf, tone::cherryDark);
        break;
    case chip::fern:
        for (int i = -2; i <= 2; ++i) {
            // Five fronds from one root, lower toward the sides: the tips are at (6, 24), (11,
            // 21), (16, 18), (21, 21) and (26, 24).
            outlinedStroke(cr, {{16, 32}, {16 + i * 5.0, 18 + std::abs(i) * 3.0}}, 2.5, palette::leaf,
                           palette::leafLight);
        }
        break;
    case chip::rock:
        shadedEllipse(cr, 16, 26, 11, 6, palette::steel, palette::steelDark, hex(0x2E3448));
        break;
    case chip::grassTuft:
        tuft(cr, 10);
        break;
    case chip::tallGrass:
        tuft(cr, 18);
        break;
    case chip::vine:
        // Starts at the upper edge so that it appears to hang from the chip above.
        outlinedStroke(cr, {{14, 0}, {17, 10}, {13, 20}, {16, 28}}, 1.6, palette::leafDark, palette::leaf);
        for (double y : {8.0, 18.0}) {
            shadedEllipse(cr, 19, y, 3, 2, palette::leafLight, palette::leaf, palette::leafDark);
        }
        break;
    case chip::doorTop:
        doorPart(cr, 0);
        break;
    case chip::doorMiddle:
        doorPart(cr, 1);
        break;
    case chip::doorBottom:
        doorPart(cr, 2);
        break;
    case chip::lantern:
        // The halo goes down before the lantern, which would otherwise be washed over by it.
        glow(cr, 16, 18, 14, palette::goldLight, 0.6);
        shadedEllipse(cr, 16, 18, 5, 7, palette::moon, palette::gold, palette::goldDark);
        break;
    case chip::signpost:
        outlinedStroke(cr, {{16, 32}, {16, 12}}, 3.0, hex(0x6A4424), hex(0xA8743E));
        outlinedStroke(cr, {{6, 12}, {26, 12}}, 7.0, hex(0xA8743E), hex(0xD9A86A));
        break;
    case chip::bush:
        shadedEllipse(cr, 11, 25, 9, 7, palette::leafLight, palette::leaf, palette::leafDark);
        shadedEllipse(cr, 21, 24, 10, 8, palette::leafLight, palette::leaf, palette::leafDark);
        break;
    case chip::herbPatch:
        // The grass comes first so that the blossom stands in front of it.
        tuft(cr, 8);
        plant(cr, palette::steelLight);
        break;
    case chip::roots:
        outlinedStroke(cr, {{0, 4}, {10, 10}, {22, 8}, {32, 14}}, 2.0, hex(0xC9A070), hex(0xE8C898));
        break;
    default:
        break;
    }
}

// Cell index and chip number are the same, so the sheet's order follows the constants in
// maps::chip.
void chipCell(const Cell& c) {
    drawChip(c.cr, c.index);
}

// A forest scene behind a map: sky, far hills, rows of trees and light through the leaves.
void forest(const Canvas& c, Colour skyTop, Colour skyBottom, Colour far, Colour near, Colour light,
            unsigned seed) {
    cairo_t* cr = c.cr;
    const Pattern sky = linearGradient(0, 0, 0, c.height, {{0.0, skyTop}, {1.0, skyBottom}});
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    // Placed before the trees, so the rows drawn later stand dark against the light.
    glow(cr, c.width * 0.7, c.height * 0.2, 260, light, 0.45);
    Scatter scatter(seed);
    // Far to near, with the middle row taking the average of the two colours given.
    const Colour rows[] = {far, {(far.r + near.r) / 2, (far.g + near.g) / 2, (far.b + near.b) / 2}, near};
    for (int row = 0; row < 3; ++row) {
        // Each row stands lower on the picture than the one behind it: at a height of 600 the
        // bases are 372, 444 and 516.
        const double base = c.height * (0.62 + 0.12 * row);
        setColour(cr, rows[row]);
        cairo_rectangle(cr, 0, base, c.width, c.height - base);
        cairo_fill(cr);
        // Starts 30 pixels outside and ends 30 beyond, so that cut-off crowns fill the side edges.
        // The random step leaves uneven gaps between trees.
        for (double x = -30; x < c.width + 30; x += 40 + scatter.next() * 50) {
            const double trunk = 10 + row * 6;
            const double crown = 50 + row * 25 + scatter.next() * 30;
            // Trunk and crown sizes grow with the row, which gives the depth. The extra 2 pixels
            // sink the trunk into the ground band so that no seam shows.
            cairo_rectangle(cr, x - trunk / 2, base - crown * 1.6, trunk, crown * 1.6 + 2);
            // The three crown discs join the trunk in a single path and are filled once. All run
            // in the same direction, so cairo's default winding rule keeps their overlaps solid.
            // For a crown of 50, this disc is centred 85 above the base with radius 37.5.
            cairo_arc(cr, x, base - crown * 1.7, crown * 0.75, 0, 2 * std::numbers::pi);
            cairo_arc(cr, x - crown * 0.45, base - crown * 1.35, crown * 0.55, 0, 2 * std::numbers::pi);
            cairo_arc(cr, x + crown * 0.45, base - crown * 1.35, crown * 0.55, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
        // Undergrowth along the row's foot, so that the trunks rise out of bushes.
        for (double x = -20; x < c.width + 40; x += 26 + scatter.next() * 20) {
            cairo_arc(cr, x, base - 6, 16 + row * 6 + scatter.next() * 14, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
        // Mist between the rows.
        const Pattern mist = linearGradient(
            0, base - 60, 0, base + 40,
            {{0.0, palette::mist, 0.0}, {0.6, palette::mist, 0.18}, {1.0, palette::mist, 0.0}});
        cairo_set_source(cr, mist.get());
        cairo_rectangle(cr, 0, base - 60, c.width, 100);
        cairo_fill(cr);
    }
    // Motes of light drifting among the trees.
    for (int i = 0; i < 40; ++i) {
        glow(cr, scatter.next() * c.width, c.height * (0.3 + 0.6 * scatter.next()), 2 + scatter.next() * 3,
             light, 0.6);
    }
    // Shafts of light.
    for (int i = 0; i < 5; ++i) {
        // On the 800 pixel backdrop the shafts start at x 280, 376, 472, 568 and 664. Each slants
        // down to the left and widens from 40 to 80 pixels, and the spacing of 96 keeps them from
        // overlapping.
        const double x = c.width * (0.35 + 0.12 * i);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x - 120, c.height);
        cairo_line_to(cr, x - 200, c.height);
        cairo_close_path(cr);
        // Kept very faint because the shafts lie over everything else, the nearest trees included.
        setColour(cr, light, 0.06);
        cairo_fill(cr);
    }
}

void drawForestBackground(const Canvas& c) {
    forest(c, hex(0x7FB8E8), hex(0xD8F0D0), hex(0x6A9A8A), hex(0x3F6A4A), palette::moon, 5);
}

// Same scene in dusk colours with another seed, so the trees stand in different places too.
void drawDeepForestBackground(const Canvas& c) {
    forest(c, palette::forestFar, hex(0x3A2A5A), hex(0x2E3A5E), palette::forestNear, palette::mist, 9);
}

} // namespace

void addScenery(std::vector<Picture>& table) {
    // The count is roots + 1 because cells are numbered from 0. A chip with a number above roots
    // would get no cell until this count is raised.
    table.push_back(sheet<32, 32, maps::chip::roots + 1, chipCell>("chip_forest"));
    table.push_back({"bg_forest", 800, 600, true, drawForestBackground});
    table.push_back({"bg_deep_forest", 800, 600, true, drawDeepForestBackground});
}

} // namespace vesk::content::pictures
