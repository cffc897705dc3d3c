#include "game/stage/herb_stage.h"

#include "game/objects/object_kind.h"
#include "tests/game/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vesk::action::stage::test {
namespace {

// Maps 4, 5 and 6 in a row, each joined to the next by its right edge, and map 1 with the first herb.
std::vector<MapSpec> herbMaps() {
    std::vector<MapSpec> maps;
    for (int id : {1, 4, 5, 6}) {
        MapSpec map = mapSpec(id, 26, 20);
        for (int row = 0; row < 20; ++row) {
            // A cell holds the id of the map it leads to, and 0 means no exit. For map 4, column
            // 25 holds 5 and column 0 holds 3.
            map.moveEvents[{25, row}] = id == 1 ? 0 : id + 1;
            map.moveEvents[{0, row}] = id == 1 ? 0 : id - 1;
        }
        maps.push_back(map);
    }
    return maps;
}

class HerbStageTest : public StageFixture {
protected:
    // Walks off the current map's right edge and runs the change to its end.
    void leaveRight(HerbStage& stage) {
        objects.playerY = 300;
        ASSERT_TRUE(stage.checkHitMoveEvent(26 * 32 + 1, 300, false));
        // The cap of 300 frames makes a change that never ends fail the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 300 && stage.getShifter(); ++frame) {
            sceneFrame(stage);
        }
        ASSERT_EQ(stage.getShifter(), nullptr);
    }
};

TEST_F(HerbStageTest, FourToFiveFadesAndSetsTheRestartPoint) {
    std::vector<MapSpec> maps = herbMaps();
    std::rotate(maps.begin(), maps.begin() + 1, maps.end()); // map 4 is listed first and shown first
    auto stage = loadStage<HerbStage>(maps);
    stage->enterMap();
    ASSERT_TRUE(stage->checkHitMoveEvent(26 * 32 + 1, 300, false));
    EXPECT_EQ(stage->getScrollingShifter(), nullptr) << "4 to 5 always fades";
    // The restart point is already on map 5 here, before a single frame of the fade has run.
    EXPECT_EQ(stage->getStartMapId(), 5);
    EXPECT_EQ(stage->getStartX(), 32);
    EXPECT_EQ(stage->getStartY(), 526);
    for (int frame = 0; frame < 300 && stage->getShifter(); ++frame) {
        sceneFrame(*stage);
    }
    leaveRight(*stage);
    EXPECT_EQ(stage->getCurrentMap()->getId(), 6);
    EXPECT_EQ(stage->getStartMapId(), 6);
    EXPECT_EQ(stage->getStartY(), 1038);
    objects.playerY = 300;
    ASSERT_TRUE(stage->checkHitMoveEvent(0, 300, false));
    for (int frame = 0; frame < 300 && stage->getShifter(); ++frame) {
        sceneFrame(*stage);
    }
    EXPECT_EQ(stage->getCurrentMap()->getId(), 5);
    EXPECT_EQ(stage->getStartMapId(), 6) << "going back does not undo a checkpoint";
    stage->enterStartMap();
    EXPECT_EQ(stage->getCurrentMap()->getId(), 6);
}

TEST_F(HerbStageTest, HerbsComeWithTheirMapUntilCollected) {
    auto stage = loadStage<HerbStage>(herbMaps());
    ASSERT_EQ(stage->getPlacements().size(), 5u);
    for (const HerbPlacement& placement : stage->getPlacements()) {
        EXPECT_EQ(placement.herb->itemCode, obj::ITEM_HERB);
        ASSERT_EQ(placement.herb->hitRects.size(), 1u);
        EXPECT_EQ(placement.herb->hitRects[0].yOffset, 2);
        EXPECT_EQ(placement.herb->hitRects[0].left, -11);
    }
    stage->enterMap();
    ASSERT_EQ(objects.specialItems.size(), 1u) << "map 1 holds herb 0 only";
    obj::SpecialItem* herb = objects.specialItems[0];
    EXPECT_EQ(herb->x, 17 * 32 + 16);
    EXPECT_EQ(herb->y, 5 * 32 + 16);
    herb->flags |= obj::MS_DEAD;
    stage->enterStartMap();
    EXPECT_TRUE(objects.specialItems.empty()) << "a collected herb does not come back";
}

} // namespace
} // namespace vesk::action::stage::test
