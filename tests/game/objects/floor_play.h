// The world of the enemy play tests: a 1280 x 640 map with its floor's top at y 576, an 800 x 600
// camera, an object manager and a stand-in player standing on the floor at x 300.
#pragma once

#include "game/objects/enemy.h"
#include "game/objects/manager_enemy_outlet.h"
#include "game/objects/object_manager.h"
#include "tests/game/objects/manager_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {

class FloorPlay {
protected:
    static constexpr int FLOOR_TOP = 18 * 32;
    static constexpr int PLAYER_X = 300;

    FloorPlay() : stage(stage::test::terrainMap(rows(), 32, 32, 800, 600)) {
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.stageWidth = 1280;
        camera.stageHeight = 640;
        manager.stage = &stage;
        manager.camera = &camera;
        manager.setObjectFactory(std::make_unique<LoggingFactory>(&log));
        manager.createPlayer();
        player().x = PLAYER_X;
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
    // Places the enemy on the floor as the stage does and makes it active at once.
    Enemy& placeOnFloor(std::unique_ptr<Enemy> enemy, int x) {
        enemy->manager = &manager;
        enemy->outlet = &manager.getEnemyOutlet();
        enemy->gravityScale = 2.0f;
        enemy->x = x;
        enemy->y = FLOOR_TOP - enemy->footRect.yOffset;
        enemy->setupAnimations();
        Enemy& placed = *enemy;
        manager.activeEnemies.add(enemy.release());
        return placed;
    }

    Log log;
    FixedStage stage;
    Camera camera;
    ObjectManager manager;
};

} // namespace vesk::action::obj::test
