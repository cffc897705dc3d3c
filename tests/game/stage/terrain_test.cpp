/*
 * Checks the terrain queries of Map on small grids of 32 pixel cells: surface offsets of block
 * ids, walls and map edges, ceilings, floors, and the move events that act as exits and doors. The
 * collision calls take a proposed position with the movement that led to it and return the
 * corrected coordinate, or the same one when nothing is in the way. The floor searches return the
 * y of the surface, or -1 for none. Expected values follow from cell borders and the body's
 * extents, so changing BODY or the cell size shifts most of the wall and ceiling figures.
 */
#include "game/stage/map.h"

#include "foundation/exceptions.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk::action::stage::test {
namespace {

using obj::HitRect;
using obj::WorldRect;

// A body 20 wide and 31 high around its anchor.
constexpr HitRect BODY{0, 0, -10, 10, -16, 15};

WorldRect bodyAt(int x, int y) {
    return BODY.placed(x, y, false);
}

struct SurfaceCase {
    int blockId;
    int dx;
    int expected;
};

TEST(SurfaceOffsetTest, FloorSlopes) {
    const auto map = terrainMap({"."});
    // Offsets count down from the top of the cell. Blocks 5 and 6 side by side form one gentle
    // rise, from 32 to 17 and then from 16 to 0, and 7 and 8 form the matching descent. Blocks 9
    // and 14 have sloped undersides but flat tops, hence 0.
    const std::vector<SurfaceCase> cases{
        {1, 5, 0},   {2, 31, 0}, {3, 0, 32}, {3, 16, 16}, {3, 31, 1}, {4, 0, 0},   {4, 31, 31}, {5, 0, 32},
        {5, 31, 17}, {6, 0, 16}, {6, 31, 0}, {7, 31, 15}, {8, 0, 16}, {8, 31, 31}, {9, 10, 0},  {14, 3, 0},
    };
    for (const SurfaceCase& c : cases) {
        EXPECT_EQ(map->getUpValue(c.blockId, c.dx), c.expected) << "block " << c.blockId << " dx " << c.dx;
    }
}

TEST(SurfaceOffsetTest, CeilingSlopes) {
    const auto map = terrainMap({"."});
    // Here the offset is that of the underside, and -1 marks a block without a sloped one. Block 0
    // gives -1 too, whereas getUpValue refuses it with an exception.
    const std::vector<SurfaceCase> cases{
        {9, 31, 31}, {10, 0, 32}, {11, 31, 15}, {12, 0, 16}, {12, 31, 31}, {13, 31, 17},
        {14, 0, 16}, {2, 5, -1},  {8, 5, -1},   {15, 5, -1}, {0, 5, -1},
    };
    for (const SurfaceCase& c : cases) {
        EXPECT_EQ(map->getCeilingValue(c.blockId, c.dx), c.expected)
            << "block " << c.blockId << " dx " << c.dx;
    }
}

TEST(SurfaceOffsetTest, UpValueOfNoBlockIsRefused) {
    const auto map = terrainMap({"."});
    for (int id : {0, -1}) {
        try {
            map->getUpValue(id, 0);
            ADD_FAILURE() << id;
        } catch (const zolt::excp::Exception& error) {
            EXPECT_EQ(std::u16string(error.getMessage()),
                      u"Map::getUpValue()予期しないブロックIDが取得されました。");
        }
    }
}

TEST(WallTest, WalkingRightStopsTheRightEdgeAtTheWall) {
    const auto map = terrainMap({".....", "...#.", "#####"});
    const int newX = 88;
    // The wall begins at x = 96 and the body reaches 10 to the right, so 88 would put its edge at
    // 98 and 86 is the last position that fits. At y = 48 the body spans 32 to 63, just row 1, so
    // the floor below cannot interfere.
    EXPECT_EQ(map->collideHorizontal(bodyAt(newX, 48), newX, 48, 8, EdgeCrossing::atExits), 86);
    EXPECT_EQ(map->collideHorizontal(bodyAt(80, 48), 80, 48, 8, EdgeCrossing::atExits), 80)
        << "no wall reached yet";
    EXPECT_EQ(map->collideHorizontal(bodyAt(newX, 48), newX, 48, 0, EdgeCrossing::atExits), newX)
        << "no correction without speed";
}

TEST(WallTest, WalkingLeftStopsTheLeftEdgeAtTheWall) {
    const auto map = terrainMap({".....", "#....", "#####"});
    // The wall ends where x = 32 begins, and 32 + 10 = 42 puts the left edge there.
    EXPECT_EQ(map->collideHorizontal(bodyAt(32, 48), 32, 48, -8, EdgeCrossing::atExits), 42);
}

TEST(WallTest, StandingOnASlopeBesideAWallIsNotPushedBack) {
    const auto map = terrainMap({".....", "..3#.", "#####"});
    // Position, speed and wall match the case that was pushed back to 86; only the slope under the
    // anchor differs. Without this exception a body walking up the slope would be stopped before
    // reaching the top.
    EXPECT_EQ(map->collideHorizontal(bodyAt(88, 48), 88, 48, 8, EdgeCrossing::atExits), 88);
}

struct EdgeCase {
    const char* what;
    int newX;
    int y;
    int vx;
    EdgeCrossing crossing;
    int expected;
};

// A 128 x 96 map with an exit in the middle row of each edge column.
TEST(WallTest, MapEdgesHoldTheBodyExceptWhereAnExitTakesThePlayer) {
    auto map = terrainMap({"....", "....", "####"});
    auto events = std::make_unique<MapLayer>(false, 64, 64, 4, 3);
    events->setCell(0, 1, 2);
    events->setCell(3, 1, 2);
    map->setLayer(LayerKind::moveEvent, std::move(events));
    constexpr auto player = EdgeCrossing::atExits;
    constexpr auto other = EdgeCrossing::never;
    // Held bodies end at 10 or at 128 - 10 = 118. The row of the anchor decides whether an exit
    // applies: at y = 31 the body already reaches into the exit's row, but 31 / 32 is row 0, so
    // the edge holds. Rows outside the map have no exit either.
    const std::vector<EdgeCase> cases{
        {"left exit", 5, 48, -3, player, 5},
        {"right exit", 125, 48, 3, player, 125},
        {"right exit, the centre past the edge", 131, 48, 6, player, 131},
        {"left edge above the exit", 5, 16, -3, player, 10},
        {"right edge above the exit", 125, 16, 3, player, 118},
        {"the centre past the right edge above the exit", 131, 31, 6, player, 118},
        {"the centre past the left edge above the exit", -3, 31, -6, player, 10},
        {"far past the right edge", 200, 48 - 32, 8, player, 118},
        {"the left edge a whole cell out", -22, 16, -8, player, 10},
        {"above the map's top", 131, -40, 6, player, 118},
        {"below the map's bottom", 131, 100, 6, player, 118},
        {"an enemy at the left exit", 5, 48, -3, other, 10},
        {"an enemy at the right exit", 131, 48, 6, other, 118},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(map->collideHorizontal(bodyAt(c.newX, c.y), c.newX, c.y, c.vx, c.crossing), c.expected)
            << c.what;
    }
    map->setLayer(LayerKind::moveEvent, nullptr);
    EXPECT_EQ(map->collideHorizontal(bodyAt(5, 48), 5, 48, -3, player), 10) << "no move events, no exit";
}

TEST(CeilingTest, RisingHeadStopsUnderASolidCell) {
    const auto map = terrainMap({"#####", ".....", "#####"});
    // The head is at 46 - 16 = 30, inside the ceiling cell that ends at 32, so the anchor moves
    // down to 32 + 16 = 48. At y = 50 the head is at 34 and stays clear.
    EXPECT_EQ(map->collideVertical(80, 46, -5, bodyAt(80, 46)), 48);
    EXPECT_EQ(map->collideVertical(80, 46, 5, bodyAt(80, 46)), 46) << "only upward moves are corrected";
    EXPECT_EQ(map->collideVertical(80, 50, -5, bodyAt(80, 50)), 50) << "no ceiling reached";
}

TEST(CeilingTest, SlopedCeilingHoldsTheHeadUnderItsUnderside) {
    // Ceiling slope 10 at column 2: its underside lies h - p below the cell's top.
    const auto map = terrainMap({"..a..", ".....", "#####"});
    // x = 72: dx 8, underside 24; the head at 16 + 4 = 20 is inside it.
    EXPECT_EQ(map->collideVertical(72, 20, -4, bodyAt(72, 20)), 24 + 16);
}

TEST(FloorTest, LandsOnSolidAndSlopedFloors) {
    const auto map = terrainMap({".....", "..3..", "#####"});
    EXPECT_EQ(map->findFloor(16, 16, 60, 70, false), 64) << "solid floor under column 0";
    // The slope's cell starts at y = 32, and its surface at dx 16 is 16 lower, so the foot moving
    // from 40 to 50 crosses it at 48.
    EXPECT_EQ(map->findFloor(80, 80, 40, 50, false), 48) << "slope 3 at dx 16";
    EXPECT_EQ(map->findFloor(16, 16, 20, 30, false), -1) << "still in the air";
}

TEST(FloorTest, JumpingFootOnlyLandsOnceItReachesTheSlopeSurface) {
    const auto map = terrainMap({".....", "..3..", "#####"});
    // From 36 to 40 the foot is already inside the slope's cell but still above the surface at 48;
    // entering the cell is not enough to land while jumping.
    EXPECT_EQ(map->findFloor(80, 80, 36, 40, true), -1);
    EXPECT_EQ(map->findFloor(80, 80, 40, 50, true), 48);
}

TEST(FloorTest, OneWayFloorHoldsOnlyAFootComingFromAbove) {
    const auto map = terrainMap({".....", "..-..", ".....", "#####"});
    // What counts is where the foot started: at or above the top edge, y = 32, it is held, and
    // below it the floor is ignored in both directions. Counting 32 itself as above keeps a
    // standing body from sinking through.
    EXPECT_EQ(map->findFloor(80, 80, 28, 36, false), 32) << "from above";
    EXPECT_EQ(map->findFloor(80, 80, 32, 33, false), 32) << "standing on it";
    EXPECT_EQ(map->findFloor(80, 80, 40, 44, false), -1) << "inside it after rising through";
    EXPECT_EQ(map->findFloor(80, 80, 60, 70, false), -1) << "falling on out of it";
    EXPECT_EQ(map->findFloor(80, 80, 90, 100, false), 96) << "the solid floor below";
}

TEST(FloorTest, FootOutsideTheMapFindsNothing) {
    const auto map = terrainMap({".....", "#####"});
    EXPECT_EQ(map->findFloor(-40, -40, 30, 40, false), -1);
    EXPECT_EQ(map->findFloor(400, 400, 30, 40, false), -1);
}

TEST(FloorTest, FootLineEdgeFindsTheNeighbouringFloor) {
    const auto map = terrainMap({"....", "....", "#..."});
    // The anchor at x 40 hangs over nothing; the left end of its foot line (26) is over the block.
    EXPECT_EQ(map->findFloor(40, 40, 60, 70, false), -1);
    // The anchor at 40 is left of its cell's middle at 48, and the left end, 40 - 14 = 26, lies
    // over column 0. At 48 both ends, 34 and 62, stay within the anchor's own cell; at 56 the
    // right end reaches 70, over an empty column.
    EXPECT_EQ(map->findFloorAtEdge(40, -14, 14, 60, 70), 64);
    EXPECT_EQ(map->findFloorAtEdge(48, -14, 14, 60, 70), -1) << "the anchor at a cell's middle";
    EXPECT_EQ(map->findFloorAtEdge(56, -14, 14, 60, 70), -1) << "the right end is over nothing";
}

TEST(FloorTest, UnloadedMapHasNoTerrain) {
    // No grid is set, so each query has to give its neutral answer without touching a cell: -1,
    // the unchanged coordinate, or event value 0.
    Map map(800, 600);
    EXPECT_EQ(map.findFloor(10, 10, 0, 10, false), -1);
    EXPECT_EQ(map.findFloorAtEdge(10, -5, 5, 0, 10), -1);
    EXPECT_EQ(map.collideHorizontal(bodyAt(10, 10), 10, 10, 3, EdgeCrossing::atExits), 10);
    EXPECT_EQ(map.collideVertical(10, 10, -3, bodyAt(10, 10)), 10);
    EXPECT_EQ(map.getMoveEvent(10, 10, true).value, 0);
}

class MoveEventTest : public ::testing::Test {
protected:
    MoveEventTest() {
        // The grid covers 320 by 160 pixels. The cells set below give a run of three on the right
        // edge, single exits on the left and top, a -1 on the left edge, and one inner cell that
        // can only be a door.
        map.setGrid(10, 5, 32, 32);
        auto events = std::make_unique<MapLayer>(false, 800, 600, 10, 5);
        for (int row = 1; row <= 3; ++row) {
            events->setCell(9, row, 2);
        }
        events->setCell(0, 2, 3);
        events->setCell(0, 3, -1);
        events->setCell(4, 0, 5);
        events->setCell(4, 2, 7);
        map.setLayer(LayerKind::moveEvent, std::move(events));
    }
    Map map{800, 600};
};

TEST_F(MoveEventTest, EdgesAreExits) {
    // One pixel past the edge would be column 10, which does not exist; the event is reported with
    // the edge column 9.
    const MoveEvent right = map.getMoveEvent(321, 48, false);
    EXPECT_EQ(right.value, 2);
    EXPECT_EQ(right.col, 9);
    EXPECT_EQ(right.row, 1);
    EXPECT_EQ(map.getMoveEvent(320, 48, false).value, 0) << "on the edge, not past it";
    EXPECT_EQ(map.getMoveEvent(0, 80, false).value, 3);
    EXPECT_EQ(map.getMoveEvent(-3, 112, false).value, 0) << "-1 is no exit";
    EXPECT_EQ(map.getMoveEvent(0, 16, false).value, 0) << "0 is no exit";
    EXPECT_EQ(map.getMoveEvent(140, 0, false).value, 5);
}

TEST_F(MoveEventTest, DoorsOnlyWhenAllowedAndInside) {
    EXPECT_EQ(map.getMoveEvent(133, 70, true).value, 7);
    // The same inner cell gives 0 when doors are not allowed, so a player walking past does not
    // trigger it.
    EXPECT_EQ(map.getMoveEvent(133, 70, false).value, 0);
    EXPECT_EQ(map.getMoveEvent(140, 0, true).value, 5) << "an edge cell is no door";
}

TEST_F(MoveEventTest, EdgeEntriesAndCells) {
    // For a side edge the result is a row, for the top edge a column, in each case the first cell
    // of the run: value 2 fills rows 1 to 3 and gives 1. An unknown side gives -1, like a value
    // that is not on that edge.
    EXPECT_EQ(map.findEdgeEntry(SIDE_RIGHT, 2), 1);
    EXPECT_EQ(map.findEdgeEntry(SIDE_LEFT, 3), 2);
    EXPECT_EQ(map.findEdgeEntry(SIDE_TOP, 5), 4);
    EXPECT_EQ(map.findEdgeEntry(SIDE_BOTTOM, 5), -1);
    EXPECT_EQ(map.findEdgeEntry(7, 2), -1);
    EXPECT_EQ(map.findCell(7).col, 4);
    EXPECT_EQ(map.findCell(7).row, 2);
    // An absent value gives column 0 and row 0, not -1 as findEdgeEntry does.
    EXPECT_EQ(map.findCell(99).col, 0);
    EXPECT_EQ(map.findCell(99).row, 0);
}

} // namespace
} // namespace vesk::action::stage::test
