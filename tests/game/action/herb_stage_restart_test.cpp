// The restart after a miss as the game plays it: with the real objects and maps, an enemy of the start
// map is struck down, the player dies, and the restart brings back every enemy of the start map where
// its map places them, from the stage's start and from its two checkpoints.
#include "game/objects/object_factory.h"
#include "game/objects/object_manager.h"
#include "graphics/input/input_word.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

// An enemy as the stage spawns it: its id in the enemy layer and where it stands.
using Placed = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// The enemies of the map's enemy layer, column by column, each at the centre of its cell.
std::vector<Placed> enemiesOfTheMap(const stage::Map& map) {
    const stage::MapLayer& layer = *map.getLayer(stage::LayerKind::enemy);
    const std::int32_t w = map.getCellWidth();
    const std::int32_t h = map.getCellHeight();
    std::vector<Placed> placed;
    for (std::int32_t col = 0; col < layer.getCols(); ++col) {
        for (std::int32_t row = 0; row < layer.getRows(); ++row) {
            if (const std::int32_t id = layer.cell(col, row)) {
                placed.emplace_back(id, col * w + w / 2, row * h + h / 2);
            }
        }
    }
    return placed;
}

struct RestartCase {
    const char* name;
    // The map she is first on, and how many right edges she crosses before and after the kill.
    int firstMap;
    int edgesBeforeKill;
    int edgesAfterKill;
    // Where the restart begins.
    int startMap;
    std::int32_t startX;
    std::int32_t startY;
};

class HerbStageRestartTest : public test::HerbStageInPlay, public ::testing::WithParamInterface<RestartCase> {
protected:
    int enemyCount() const { return objects().dormantEnemies.size() + objects().activeEnemies.size(); }
    std::vector<Placed> enemiesInPlay() const {
        std::vector<Placed> placed;
        for (const auto* list : {&objects().dormantEnemies, &objects().activeEnemies}) {
            for (const obj::Enemy* enemy : *list) {
                placed.emplace_back(test::enemyId(*enemy), enemy->x, enemy->y);
            }
        }
        return placed;
    }

    // She stands left of the map's first slime and strikes it, facing right, until it is gone.
    bool strikeDownASlime() {
        const obj::Enemy* slime = nullptr;
        for (const obj::Enemy* enemy : objects().dormantEnemies) {
            slime = slime == nullptr && test::enemyId(*enemy) == obj::ENEMY_SLIME1 ? enemy : slime;
        }
        if (slime == nullptr) {
            return false;
        }
        const int before = enemyCount();
        scene.getObjects()->placePlayer(slime->x - 48, slime->y - 40);
        for (int frame = 0; frame < 600 && enemyCount() == before; ++frame) {
            playFrame(scene, frame % 2 == 0 ? settings->attackKey : zolt::dxt::event::INPUT_RIGHT);
        }
        return enemyCount() == before - 1;
    }

    // She is struck down where she stands; true once the restart after the miss has run.
    bool dieAndRestart() {
        obj::Player& player = *objects().getPlayer();
        player.life = 0;
        player.die();
        for (int frame = 0; frame < 600; ++frame) {
            playFrame(scene);
            if ((scene.getPhase() & PHASE_FADE_IN) != 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(HerbStageRestartTest, AfterAMissTheStartMapHasAllItsEnemiesAgain) {
    const RestartCase& c = GetParam();
    if (c.firstMap != mapId()) {
        showMap(c.firstMap);
    }
    for (int edge = 0; edge < c.edgesBeforeKill; ++edge) {
        ASSERT_TRUE(walkOffTheRightEdge());
    }
    ASSERT_EQ(mapId(), c.startMap);
    ASSERT_TRUE(strikeDownASlime());
    for (int edge = 0; edge < c.edgesAfterKill; ++edge) {
        ASSERT_TRUE(walkOffTheRightEdge());
    }
    ASSERT_TRUE(dieAndRestart());
    EXPECT_EQ(mapId(), c.startMap);
    EXPECT_EQ(std::tuple(scene.getObjects()->getPlayerX(), scene.getObjects()->getPlayerY()),
              std::tuple(c.startX, c.startY));
    EXPECT_EQ(enemiesInPlay(), enemiesOfTheMap(*scene.getStage()->getCurrentMap()));
}

INSTANTIATE_TEST_SUITE_P(StartAndCheckpoints, HerbStageRestartTest,
                         ::testing::Values(RestartCase{"DyingOnMap1", 1, 0, 0, 1, 32, 526},
                                           RestartCase{"DyingOnMap2", 1, 0, 1, 1, 32, 526},
                                           RestartCase{"DyingOnMap5AfterItsCheckpoint", 4, 1, 0, 5, 32, 526},
                                           RestartCase{"DyingOnMap6AfterItsCheckpoint", 5, 1, 0, 6, 32,
                                                       1038}),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

} // namespace
} // namespace vesk::action

#endif
