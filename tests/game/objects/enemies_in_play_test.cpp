#include "game/objects/attacks.h"
#include "game/objects/centipede.h"
#include "game/objects/killer_bee.h"
#include "game/objects/manager_enemy_outlet.h"
#include "game/objects/object_manager.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"
#include "tests/game/objects/manager_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

// A 1280 x 640 map with its floor's top at y 576, an 800 x 600 camera and a stand-in player on the
// floor at x 300; the enemies are the game's own, striking through the manager's attack list.
class EnemiesInPlayTest : public ::testing::Test {
protected:
    static constexpr int FLOOR_TOP = 18 * 32;

    EnemiesInPlayTest() : stage(stage::test::terrainMap(rows(), 32, 32, 800, 600)) {
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.stageWidth = 1280;
        camera.stageHeight = 640;
        manager.stage = &stage;
        manager.camera = &camera;
        manager.setObjectFactory(std::make_unique<LoggingFactory>(&log));
        manager.createPlayer();
        player().x = 300;
        player().y = FLOOR_TOP - 16;
        manager.update(nullptr);
    }
    static std::vector<std::string> rows() {
        std::vector<std::string> map(18, std::string(40, '.'));
        map.push_back(std::string(40, '#'));
        map.push_back(std::string(40, '#'));
        return map;
    }
    Player& player() { return *manager.getPlayer(); }
    // Places the enemy as the stage does and makes it active at once.
    template <class Kind> Kind& place(int x) {
        auto enemy = std::make_unique<Kind>();
        enemy->manager = &manager;
        enemy->outlet = &manager.getEnemyOutlet();
        enemy->gravityScale = 2.0f;
        enemy->x = x;
        enemy->y = FLOOR_TOP - enemy->footRect.yOffset;
        enemy->setupAnimations();
        Kind& placed = *enemy;
        manager.activeEnemies.add(enemy.release());
        return placed;
    }
    // Runs frames until the player is hurt; the frames it took, or -1.
    int framesUntilThePlayerIsHit(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            manager.update(nullptr);
            if (player().life < 100) {
                return frame;
            }
        }
        return -1;
    }

    Log log;
    FixedStage stage;
    Camera camera;
    ObjectManager manager;
};

TEST_F(EnemiesInPlayTest, ASnakesLeapingSlashHitsThePlayerForTwo) {
    place<Snake>(340);
    EXPECT_GT(framesUntilThePlayerIsHit(60), 0);
    EXPECT_EQ(player().life, 98);
    EXPECT_TRUE(player().hasFlags(MS_DAMAGE));
}

TEST_F(EnemiesInPlayTest, ASlimesTackleHitsForThreeAndTheSlimeHopsOnAfterTheTackleIsGone) {
    Slime1& slime = place<Slime1>(340);
    slime.facing = 0;
    EXPECT_GT(framesUntilThePlayerIsHit(120), 0);
    EXPECT_EQ(player().life, 97);
    for (int frame = 0; frame < 200; ++frame) {
        manager.update(nullptr);
        if (slime.tackle) {
            const auto& attacks = manager.enemyAttacks;
            EXPECT_NE(std::find(attacks.begin(), attacks.end(), slime.tackle), attacks.end())
                << "the slime holds only a tackle that the attack list still owns";
        }
    }
}

TEST_F(EnemiesInPlayTest, ACentipedesFlurryHitsThePlayerForOne) {
    place<Centipede>(340);
    EXPECT_GT(framesUntilThePlayerIsHit(80), 0);
    EXPECT_EQ(player().life, 99);
}

TEST_F(EnemiesInPlayTest, ABeesBurstHitsThePlayerForOne) {
    // Hovering just clear of the player's body, which would push it aside, yet within the slash's reach.
    place<KillerBee>(300).y = player().y - 28;
    EXPECT_GT(framesUntilThePlayerIsHit(80), 0);
    EXPECT_EQ(player().life, 99);
}

TEST_F(EnemiesInPlayTest, ADefeatedEnemyFadesAndIsRemoved) {
    Snake& snake = place<Snake>(900);
    snake.life = 1;
    snake.damage(1, 0, 0, 1);
    int frames = 0;
    while (!manager.activeEnemies.empty() && frames < 200) {
        manager.update(nullptr);
        ++frames;
    }
    EXPECT_TRUE(manager.activeEnemies.empty());
    EXPECT_EQ(frames, 1 + 1 + 30 + 16)
        << "the frame of stun, the landing, the damage time, sixteen fading frames";
}

} // namespace
} // namespace vesk::action::obj::test
