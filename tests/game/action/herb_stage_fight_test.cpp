// A scripted stretch of the herb stage with every frame drawn: the player fights each enemy kind, uses
// her skill, leaves a map through its edge and restarts while hit flashes are on screen. Under the
// address sanitizer it proves that no flash, attack or enemy draws through a picture that is gone.
#include "game/objects/attack_effect.h"
#include "game/objects/kaya32.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_manager.h"
#include "graphics/input/input_word.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

using zolt::dxt::event::INPUT_LEFT;
using zolt::dxt::event::INPUT_RIGHT;

class HerbStageFightTest : public test::HerbStageInPlay {
protected:
    // One frame with the keys held, drawn as the game draws it; notes which enemy kinds are hurt.
    void play(int heldBits) {
        playFrame(scene, heldBits);
        for (const obj::Enemy* enemy : objects().activeEnemies) {
            if (enemy->life < enemy->maxLife) {
                hurtKinds.insert(test::enemyId(*enemy));
            }
        }
    }
    // Attacks, pressing the attack key on every second frame, facing the way given.
    void fight(int frames, int direction) {
        for (int frame = 0; frame < frames; ++frame) {
            play(frame % 2 == 0 ? settings->attackKey : direction);
        }
    }
    // Frames with the keys held until the condition holds, at most limit; false when it never did.
    bool playUntil(int limit, int heldBits, const std::function<bool()>& condition) {
        for (int frame = 0; frame < limit; ++frame) {
            play(heldBits);
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    // The hit flashes on screen that show one of the pictures.
    int flashesOf(const std::vector<const zolt::dxt::material::Texture*>& pictures) const {
        int count = 0;
        for (const obj::ActionObject* effect : objects().effects) {
            const auto* flash = dynamic_cast<const obj::ExpandEffect*>(effect);
            const auto* texture = flash && flash->getImage() ? flash->getImage()->getTexture() : nullptr;
            count +=
                texture && std::find(pictures.begin(), pictures.end(), texture) != pictures.end() ? 1 : 0;
        }
        return count;
    }
    // The flashes of the enemies' blows.
    int enemyFlashes() const {
        const TextureCache& cache = *objects().getTextureCache();
        return flashesOf({cache.find(u"image/tackle.ztx"), cache.find(u"image/slash_small.ztx"),
                          cache.find(u"image/slash_cross.ztx")});
    }

    // The enemy kinds hurt so far, by their ids.
    std::set<std::int32_t> hurtKinds;
};

TEST_F(HerbStageFightTest, FightsOnEveryEnemyKindTheSkillAMapChangeAndARestartWithFlashesOnScreen) {
    SceneObjects& stageObjects = *scene.getObjects();
    for (std::int32_t id = obj::ENEMY_SLIME1; id <= obj::ENEMY_CENTIPEDE; ++id) {
        const std::size_t before = hurtKinds.size();
        stageObjects.spawnEnemy(id, stageObjects.getPlayerX() + 70, stageObjects.getPlayerY());
        for (int frame = 0; frame < 400 && hurtKinds.size() == before; frame += 2) {
            fight(2, INPUT_RIGHT);
        }
    }
    EXPECT_EQ(hurtKinds, (std::set<std::int32_t>{obj::ENEMY_SLIME1, obj::ENEMY_KILLER_BEE, obj::ENEMY_SNAKE,
                                                 obj::ENEMY_CENTIPEDE}));

    play(settings->skillKey);
    EXPECT_EQ(stageObjects.getPlayerSkill(), 80) << "the skill shot was fired";
    const auto* kaya = dynamic_cast<const obj::Kaya32*>(objects().getPlayer());
    ASSERT_NE(kaya, nullptr);
    EXPECT_GT(flashesOf({kaya->hitImage(obj::Kaya32::slashSkill1)->getTexture()}), 0) << "and hit";
    fight(30, INPUT_RIGHT);

    // At the right edge, facing a snake that strikes her, she is knocked back over the edge.
    const int width = scene.getStage()->getMapWidth();
    stageObjects.placePlayer(width - 1, stageObjects.getPlayerY());
    objects().getPlayer()->facing = 0;
    stageObjects.spawnEnemy(obj::ENEMY_SNAKE, width - 80, stageObjects.getPlayerY());
    ASSERT_TRUE(playUntil(300, 0, [&] { return mapId() != 1; }));
    EXPECT_EQ(mapId(), 2);
    EXPECT_GT(enemyFlashes(), 0) << "the snake is gone with its map, its flash is still on screen";
    fight(40, INPUT_RIGHT);

    // At the left edge of the next map the enemies strike again, and the stage restarts.
    stageObjects.spawnEnemy(obj::ENEMY_CENTIPEDE, stageObjects.getPlayerX() + 60, stageObjects.getPlayerY());
    stageObjects.spawnEnemy(obj::ENEMY_SLIME1, stageObjects.getPlayerX() + 40, stageObjects.getPlayerY());
    ASSERT_TRUE(playUntil(300, settings->attackKey, [&] { return enemyFlashes() > 0; }));
    scene.restart();
    EXPECT_EQ(mapId(), 1);
    EXPECT_TRUE(objects().effects.empty());
    fight(120, INPUT_RIGHT);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
}

} // namespace
} // namespace vesk::action

#endif
