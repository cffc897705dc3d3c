// The herb stage as the game plays it: the action scene with the game's own objects and parts, built
// from the build folder's data tree (its pictures, sounds and maps), on the test backends.
#pragma once

#include "foundation/password_store.h"
#include "game/action/action_scene.h"
#include "game/action/herb_parts.h"
#include "game/action/player_data.h"
#include "game/objects/centipede.h"
#include "game/objects/killer_bee.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_manager.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"
#include "game/stage/stage_data.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_word.h"
#include "platform/unicode.h"
#include "tests/game/scene_fixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#ifdef VESK_DATA_ROOT

namespace vesk::action::test {

// The id of the enemy's kind in a map's enemy layer; 0 for a kind the stage does not place.
inline std::int32_t enemyId(const obj::Enemy& enemy) {
    if (dynamic_cast<const obj::Slime1*>(&enemy)) {
        return obj::ENEMY_SLIME1;
    }
    if (dynamic_cast<const obj::KillerBee*>(&enemy)) {
        return obj::ENEMY_KILLER_BEE;
    }
    if (dynamic_cast<const obj::Snake*>(&enemy)) {
        return obj::ENEMY_SNAKE;
    }
    return dynamic_cast<const obj::Centipede*>(&enemy) ? obj::ENEMY_CENTIPEDE : 0;
}

class HerbStageFixture : public vesk::testing::SceneFixture {
protected:
    HerbStageFixture() {
        for (const char* extension : {"ztx", "zsf", "dat"}) {
            zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(VESK_DATA_KEY));
        }
        for (const char* folder : {"image", "sound", "data"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(VESK_DATA_ROOT) / folder,
                                                      directory.path() / folder);
        }
        scene.setParts(std::make_unique<HerbParts>());
    }

    // One frame with the keys held, drawn as the game draws it.
    void playFrame(zolt::dxt::Scene& shown, int heldBits = 0) {
        frame(shown, heldBits);
        shown.draw(&graphics);
        graphics.endFrame();
    }

    // The stage entered as the scene manager enters it, and faded in.
    void enterAndFadeIn() {
        scene.init();
        scene.bindInput(&input);
        ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
        for (int frame = 0; frame < 60; ++frame) {
            playFrame(scene);
        }
        ASSERT_EQ(scene.getPhase(), PHASE_PLAY);
    }

    int mapId() const { return scene.getStage()->getCurrentMap()->getId(); }

    // The stage goes on from the map, as it does when a device reset brings it back there.
    void showMap(int id) {
        stage::StageData& stage = *scene.getStage();
        stage::StageProgress progress = stage.progress();
        progress.mapId = id;
        stage.resume(progress);
    }

    // The player walks right off the map's edge until the next map is shown.
    bool walkOffTheRightEdge() {
        const int left = mapId();
        scene.getObjects()->placePlayer(scene.getStage()->getMapWidth() - 40, stage::StageData::START_Y);
        for (int frame = 0; frame < 300; ++frame) {
            playFrame(scene, scene.getPhase() == PHASE_PLAY ? zolt::dxt::event::INPUT_RIGHT : 0);
            if (mapId() != left && scene.getPhase() == PHASE_PLAY) {
                return true;
            }
        }
        return false;
    }

    std::string shownBoxes() const {
        std::string text;
        for (const auto& box : boxes.shown()) {
            text += "\n  " + platform::toUtf8(box.caption) + ": " + platform::toUtf8(box.text);
        }
        return text;
    }

    data::PlayerData playerData;
    ActionSceneHerb scene{&manager, settings.get(), &playerData};
    zolt::dxt::DirectGraphics graphics{&device};
};

// The stage entered and faded in before each test, which must end without an error box shown.
class HerbStageInPlay : public HerbStageFixture {
protected:
    void SetUp() override { enterAndFadeIn(); }
    void TearDown() override {
        EXPECT_TRUE(boxes.shown().empty()) << shownBoxes();
        scene.release();
    }

    obj::ObjectManager& objects() const { return *scene.getObjects()->getManager(); }
    const stage::Map& currentMap() const { return *scene.getStage()->getCurrentMap(); }
};

} // namespace vesk::action::test

#endif
