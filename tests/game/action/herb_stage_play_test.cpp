// The herb stage as the game plays it: the action scene with the game's own objects, built from the
// build folder's data tree, enters, fades in and is played without an error box.
#include "foundation/password_store.h"
#include "game/action/action_scene.h"
#include "game/action/herb_parts.h"
#include "game/action/player_data.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_word.h"
#include "platform/unicode.h"
#include "tests/game/scene_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

class HerbStagePlayTest : public testing::SceneFixture {
protected:
    HerbStagePlayTest() {
        for (const char* extension : {"ztx", "zsf", "dat"}) {
            zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(VESK_DATA_KEY));
        }
        for (const char* folder : {"image", "sound", "data"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(VESK_DATA_ROOT) / folder,
                                                      directory.path() / folder);
        }
        scene.setParts(std::make_unique<HerbParts>());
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

TEST_F(HerbStagePlayTest, TheStageEntersFadesInAndIsPlayedWithoutAnErrorBox) {
    scene.init();
    scene.bindInput(&input);
    ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
    ASSERT_NE(scene.getStage()->getCurrentMap(), nullptr);
    EXPECT_EQ(scene.getStage()->getCurrentMap()->getId(), 1);
    EXPECT_EQ(scene.getObjects()->getPlayerLife(), 100);
    EXPECT_EQ(scene.getObjects()->getPlayerX(), 32);
    for (int frame = 0; frame < 51; ++frame) {
        this->frame(scene);
        scene.draw(&graphics);
        graphics.endFrame();
    }
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    for (int frame = 0; frame < 300; ++frame) {
        this->frame(scene, zolt::dxt::event::INPUT_RIGHT);
        scene.draw(&graphics);
        graphics.endFrame();
    }
    EXPECT_TRUE(boxes.shown().empty()) << shownBoxes();
    EXPECT_GT(scene.getObjects()->getPlayerX(), 32) << "the player walked right";
    scene.release();
}

} // namespace
} // namespace vesk::action

#endif
