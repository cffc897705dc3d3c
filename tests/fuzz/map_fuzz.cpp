// A map file read by the map reader, then drawn at three scroll positions and asked the terrain and
// move-event questions that the characters and the stage ask, at places spread over the whole map.
#include "game/objects/hit_rect.h"
#include "game/stage/map.h"
#include "graphics/draw/direct_graphics.h"
#include "tests/fuzz/fuzz_world.h"

#include <algorithm>

namespace {

using vesk::action::stage::Map;

// A body 20 wide and 31 high around its anchor, as the characters have.
constexpr vesk::action::obj::HitRect body{0, 0, -10, 10, -16, 15};
constexpr int samplesPerSide = 8;

void draw(Map& map, platform::gfx::Device& device) {
    zolt::dxt::DirectGraphics graphics{&device};
    // Scrolls to the start, the middle and the full size of the map: 0, 800 and 1600 for a map
    // 1600 pixels wide.
    for (const int place : {0, 1, 2}) {
        map.setScroll(map.getPixelWidth() * place / 2, map.getPixelHeight() * place / 2);
        graphics.startSprite();
        map.draw(graphics);
        graphics.endSprite();
    }
}

// Puts the questions about one point and drops the answers, since what matters is that the calls
// return. Horizontal moves are tried in both directions and under two crossing rules.
void askAt(const Map& map, std::int32_t x, std::int32_t y) {
    const vesk::action::obj::WorldRect rect = body.placed(x, y, false);
    map.getMoveEvent(x, y, true);
    map.getMoveEvent(x, y, false);
    for (const auto crossing :
         {vesk::action::stage::EdgeCrossing::atExits, vesk::action::stage::EdgeCrossing::never}) {
        map.collideHorizontal(rect, x, y, 8, crossing);
        map.collideHorizontal(rect, x, y, -8, crossing);
    }
    map.collideVertical(x, y, -8, rect);
    map.findFloor(x - 4, x, y - 16, y + 16, false);
    map.findFloor(x + 4, x, y - 16, y + 16, true);
    map.findFloorAtEdge(x, rect.leftEdge(), rect.rightEdge(), y - 16, y + 16);
}

void askAboutCell(const Map& map, std::int32_t col, std::int32_t row) {
    // Whatever the cell holds goes straight into the lookups below, so odd numbers from a file
    // reach them too.
    const std::int32_t footing = map.footingCell(col, row);
    const std::int32_t event = map.moveEventCell(col, row);
    for (const int side : {vesk::action::stage::SIDE_LEFT, vesk::action::stage::SIDE_RIGHT,
                           vesk::action::stage::SIDE_TOP, vesk::action::stage::SIDE_BOTTOM}) {
        map.findEdgeEntry(side, event);
    }
    map.findCell(event);
    for (const std::int32_t dx : {0, map.getCellWidth() / 2, map.getCellWidth() - 1}) {
        // Caught on its own, so that a framework exception for one footing value does not end the
        // remaining questions for this input.
        vesk::fuzz::expectingFrameworkErrors([&] { map.getUpValue(footing, dx); });
        map.getCeilingValue(footing, dx);
    }
}

void askEverywhere(const Map& map) {
    for (int i = 0; i <= samplesPerSide; ++i) {
        for (int j = 0; j <= samplesPerSide; ++j) {
            askAt(map, map.getPixelWidth() * i / samplesPerSide, map.getPixelHeight() * j / samplesPerSide);
            // The last step would give getCols() itself, one past the end, so 1 is taken off: 50
            // columns give 0, 6, 12 and so on to 43, then 49. max() keeps a map without columns at
            // 0 instead of -1.
            askAboutCell(map, std::max(0, map.getCols() * i / samplesPerSide - (i == samplesPerSide)),
                         std::max(0, map.getRows() * j / samplesPerSide - (j == samplesPerSide)));
        }
    }
    // Also asks outside the map: at a point with both coordinates negative, and about a cell
    // before the first column and one past the last row.
    askAt(map, -1, -1);
    askAboutCell(map, -1, map.getRows());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.useStandInPictures();
    world.writeFile("data/fuzz_map.dat", data, size);
    // One guard spans the whole sequence: a load that throws a framework exception skips the
    // drawing and the questions, while forgetRecords() still runs.
    vesk::fuzz::expectingFrameworkErrors([&] {
        Map map(800, 600);
        Map::load(world.device(), u"data/fuzz_map.dat", map);
        draw(map, world.device());
        askEverywhere(map);
    });
    world.forgetRecords();
    return 0;
}
