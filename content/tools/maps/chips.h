// The chips of the stage's chip sheet, by sheet index (8 a row, row by row); shared by the map
// compiler, which places them, and the picture that draws the sheet.
#pragma once

namespace vesk::content::maps::chip {

enum : int {
    none = 0,
    grassTop = 1,
    grassTopLeft = 2,
    grassTopRight = 3,
    grassTopSingle = 4,
    dirt = 5,
    dirtStones = 6,
    dirtRoots = 7,
    plank = 8,
    plankLeft = 9,
    plankRight = 10,
    plankSingle = 11,
    stone = 12,
    mossyStone = 13,
    deepDirt = 14,
    dirtUnderside = 15,
    flowerRed = 16,
    flowerBlue = 17,
    mushroom = 18,
    fern = 19,
    rock = 20,
    grassTuft = 21,
    tallGrass = 22,
    vine = 23,
    doorTop = 24,
    doorMiddle = 25,
    doorBottom = 26,
    lantern = 27,
    signpost = 28,
    bush = 29,
    herbPatch = 30,
    roots = 31,
};

} // namespace vesk::content::maps::chip
