// The herb stage as the game plays it: the action scene with the game's own objects, built from the
// build folder's data tree, enters, fades in and is played without an error box.
#include "graphics/input/input_word.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

using HerbStagePlayTest = test::HerbStageFixture;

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
