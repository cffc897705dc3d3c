/*
 * Checks how slashes, needles, tackles and skill shots move, hit and end, and how the flashes they
 * leave behind fade. Some tests put objects into the manager's lists and call its update(), which
 * runs the hit tests and removes what has finished. Others call update(), hitTest() or onHit() on
 * a single attack, where a true from update() means that the attack is over. An attack that
 * flashes needs its manager set first, because onHit() adds the flash to the manager's effects.
 */
#include "game/objects/attacks.h"

#include "game/objects/attack_effect.h"
#include "game/objects/object_manager.h"
#include "tests/game/objects/counting_sound.h"
#include "tests/game/objects/manager_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

using stage::test::terrainMap;
using zolt::dxt::material::Texture;
using zolt::dxt::material::TextureState;

// A 640 x 320 map with a solid cell at column 5, row 3 (pixels 160..191, 96..127).
std::vector<std::string> attackMapRows() {
    std::vector<std::string> rows(10, std::string(20, '.'));
    rows[3][5] = '#';
    return rows;
}

// The manager runs attacks against enemies placed by the test; the enemies stand still in the air.
class AttackTest : public ::testing::Test {
protected:
    // The stage's 640 x 320 pixels come from 20 columns and 10 rows of 32 pixel cells, and the
    // camera's stage size has to agree with them.
    AttackTest() : stage(terrainMap(attackMapRows(), 32, 32, 800, 600)) {
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.stageWidth = 640;
        camera.stageHeight = 320;
        manager.stage = &stage;
        manager.camera = &camera;
        manager.setObjectFactory(std::make_unique<LoggingFactory>(&log));
        manager.createPlayer();
        player().x = 600;
        player().y = 100;
        player().noGravity = 1;
        // With no hit rectangles and no gravity the player stays out of the way at (600, 100). A
        // test that wants it hit has to give it a rectangle.
        player().hitRects.clear();
    }

    Player& player() { return *manager.getPlayer(); }
    LoggingEnemy& addEnemy(int atX, int atY) {
        auto* enemy = new LoggingEnemy(&log, "enemy");
        enemy->manager = &manager;
        enemy->noGravity = 1;
        enemy->x = atX;
        enemy->y = atY;
        // The list takes over the plain pointer, so the returned reference is good for as long as
        // the enemy stays in the list.
        manager.activeEnemies.add(enemy);
        return *enemy;
    }
    Slash& addSlash(int atX, int atY, int delay, int lifetime, bool piercing = true) {
        auto* slash = new Slash(KIND_PLAYER_ATTACK);
        slash->manager = &manager;
        slash->x = atX;
        slash->y = atY;
        // The rectangle reaches ten pixels to each side of the slash, so enemies placed a few
        // pixels apart are overlapped together.
        slash->hitRects.push_back({0, 0, -10, 10, -10, 10});
        slash->delay = delay;
        slash->lifetime = lifetime;
        slash->piercing = piercing;
        slash->flags = MS_INVINCIBLE;
        slash->damage = 7;
        slash->stun = 1;
        manager.playerAttacks.add(slash);
        return *slash;
    }
    // The frame numbers (from 1) in which the enemy took a hit.
    std::vector<int> hitFrames(const LoggingEnemy& enemy, int frames) {
        std::vector<int> hits;
        // Counting starts from the enemy's present total, so earlier hits are left out. Two hits
        // within one update would still give one entry.
        int lastCount = enemy.hitCount;
        for (int frame = 1; frame <= frames; ++frame) {
            manager.update(nullptr);
            if (enemy.hitCount != lastCount) {
                hits.push_back(frame);
                lastCount = enemy.hitCount;
            }
        }
        return hits;
    }

    // Members are destroyed in reverse order: the manager goes first, while the camera, stage and
    // log that it and its objects point to still exist.
    Log log;
    FixedStage stage;
    Camera camera;
    ObjectManager manager;
};

TEST_F(AttackTest, AttackStartsInertLeftFacingWithoutGravity) {
    Slash slash(KIND_PLAYER_ATTACK);
    EXPECT_EQ(slash.flags, 0u);
    EXPECT_EQ(slash.facing, 0);
    EXPECT_EQ(slash.frameDelay, 5);
    EXPECT_EQ(slash.weight, 0);
    EXPECT_EQ(slash.gravityScale, 0.0f);
    EXPECT_EQ(slash.getSprite(), nullptr);
    EXPECT_FALSE(slash.piercing);
    EXPECT_EQ(slash.knockBackX, 5);
    EXPECT_EQ(slash.knockBackY, 10);
    EXPECT_EQ(Needle().imageName(), u"image/test_bullet.ztx");
    EXPECT_EQ(Renshougeki().imageName(), u"image/rsgk.ztx");
    EXPECT_TRUE(slash.imageName().empty());
}

TEST_F(AttackTest, SlashWithDelayFiveAndLifetimeOneHitsOnlyAfterItsSixthUpdate) {
    LoggingEnemy& enemy = addEnemy(300, 100);
    addSlash(300, 100, 5, 1);
    // Updates 1 to 5 use up the delay and the sixth hits. Running on to 10 shows that a lifetime
    // of 1 gives no second hit, and the enemy loses the slash's 7 points once.
    EXPECT_EQ(hitFrames(enemy, 10), std::vector<int>{6});
    EXPECT_EQ(manager.playerAttacks.size(), 0) << "gone before the following pass";
    EXPECT_EQ(enemy.life, 93);
}

TEST_F(AttackTest, SlashLivesForItsLifetimeInPassesAndLifetimeZeroNeverHits) {
    const struct {
        int lifetime;
        std::vector<int> hits;
    } cases[] = {{0, {}}, {1, {1}}, {3, {1, 2, 3}}};
    for (const auto& c : cases) {
        LoggingEnemy& enemy = addEnemy(300, 100);
        enemy.damageTime = 1000; // keeps reeling so that every pass can hit again
        addSlash(300, 100, 0, c.lifetime);
        enemy.flags = 0;
        EXPECT_EQ(hitFrames(enemy, 6), c.hits) << "lifetime " << c.lifetime;
        // remove() hands the enemy back, so it is deleted here. Left in the list, it would stand
        // in the next case's slash together with the new enemy.
        delete manager.activeEnemies.remove(0);
        manager.playerAttacks.deleteAll();
    }
}

TEST_F(AttackTest, PiercingSlashHitsEveryOverlappedEnemyAPlainOneOnlyTheFirst) {
    LoggingEnemy& first = addEnemy(300, 100);
    LoggingEnemy& second = addEnemy(305, 100);
    addSlash(300, 100, 0, 1, true);
    manager.update(nullptr);
    EXPECT_EQ(first.hitCount, 1);
    EXPECT_EQ(second.hitCount, 1);
    EXPECT_EQ(manager.effects.size(), 2);

    // The second pair stands far from the first, so the hits of the two slashes cannot mix. The
    // plain slash stops at the enemy added earlier and is gone within the same update.
    LoggingEnemy& third = addEnemy(100, 200);
    LoggingEnemy& fourth = addEnemy(105, 200);
    addSlash(100, 200, 0, 1, false);
    manager.update(nullptr);
    EXPECT_EQ(third.hitCount, 1);
    EXPECT_EQ(fourth.hitCount, 0);
    EXPECT_EQ(manager.playerAttacks.size(), 0);
}

TEST_F(AttackTest, HitFlashLiesHalfwayTowardTheTargetRoundedTowardTheAttack) {
    const struct {
        // Half the distance is cut toward zero: a target 3 to the right moves the flash by 1 to
        // 101, and one 3 to the left by -1 to 99. Rounding down would give 98 there.
        int targetX, targetY, flashX, flashY;
    } cases[] = {{103, 100, 101, 100}, {97, 100, 99, 100}, {100, 107, 100, 103}, {100, 93, 100, 97}};
    for (const auto& c : cases) {
        Slash slash(KIND_PLAYER_ATTACK);
        slash.manager = &manager;
        slash.x = 100;
        slash.y = 100;
        slash.facing = 1;
        slash.onHit(c.targetX, c.targetY);
        ASSERT_EQ(manager.effects.size(), 1);
        auto* flash = dynamic_cast<ExpandEffect*>(manager.effects[0]);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->x, c.flashX);
        EXPECT_EQ(flash->y, c.flashY);
        EXPECT_EQ(flash->facing, 1);
        EXPECT_EQ(flash->kind, KIND_EFFECT);
        // Emptied after each case, so that the next flash is again the single entry at index 0.
        manager.effects.deleteAll();
    }
}

TEST_F(AttackTest, TheAttackAndItsFlashesDrawStatesOfTheirOwnOnTheAttackersPicture) {
    Texture texture;
    auto attackers = std::make_unique<TextureState>(false);
    attackers->bind(&texture);
    attackers->setAlpha(200);
    attackers->setFrame(2);
    Slash slash(KIND_PLAYER_ATTACK);
    slash.manager = &manager;
    slash.setHitImage(attackers.get());
    ASSERT_NE(slash.getHitImage(), nullptr);
    EXPECT_NE(slash.getHitImage(), attackers.get());
    EXPECT_EQ(slash.getHitImage()->getTexture(), &texture);
    EXPECT_EQ(slash.getHitImage()->getAlpha(), 200);
    EXPECT_EQ(slash.getHitImage()->getFrame(), 2);
    // The attack must hold a copy of the state by now, because the attacker's own is destroyed
    // before the first hit. The texture itself is shared and has to outlive them both.
    attackers.reset();
    slash.onHit(0, 0);
    slash.onHit(0, 0);
    ASSERT_EQ(manager.effects.size(), 2);
    auto* first = dynamic_cast<ExpandEffect*>(manager.effects[0]);
    auto* second = dynamic_cast<ExpandEffect*>(manager.effects[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->getImage(), nullptr);
    EXPECT_NE(first->getImage(), slash.getHitImage());
    EXPECT_NE(first->getImage(), second->getImage());
    EXPECT_EQ(first->getImage()->getTexture(), &texture);
    manager.update(nullptr);
    manager.update(nullptr);
    slash.onHit(0, 0);
    manager.update(nullptr);
    auto* third = dynamic_cast<ExpandEffect*>(manager.effects[2]);
    ASSERT_NE(third, nullptr);
    // The first flash has had three updates and stands at 204, the third has had one and stands at
    // 238. A state shared between them would show the same alpha for both.
    EXPECT_EQ(first->getImage()->getAlpha(), 255 - 17 * 3) << "each flash fades on its own";
    EXPECT_EQ(third->getImage()->getAlpha(), 255 - 17);
    EXPECT_EQ(slash.getHitImage()->getAlpha(), 200) << "the attack's picture is not faded";

    slash.setHitImage(nullptr);
    slash.onHit(0, 0);
    auto* plain = dynamic_cast<ExpandEffect*>(manager.effects[3]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getImage(), nullptr) << "no picture, no flash to draw";
    // The flashes point to the local texture, while the manager lives on after the test body, so
    // they are deleted before the texture goes.
    manager.effects.deleteAll();
}

TEST_F(AttackTest, HitSoundRestartsOnEveryHitAndAnAttackWithoutOneStillFlashes) {
    CountingSound sound;
    Slash slash(KIND_PLAYER_ATTACK);
    slash.manager = &manager;
    slash.hitSound = &sound;
    slash.onHit(0, 0);
    slash.onHit(0, 0);
    // The exact list pins the order within a hit, toggle before play. The sound is a local object
    // that the attack points to and does not own.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"toggle", "play", "toggle", "play"}));
    slash.hitSound = nullptr;
    slash.onHit(0, 0);
    EXPECT_EQ(manager.effects.size(), 3);
}

TEST_F(AttackTest, HitFlashFadesAndGrowsForFifteenUpdates) {
    TextureState picture(false);
    auto* flash = new ExpandEffect(255, 17, 1.0f, 0.13333334f);
    flash->setImage(&picture);
    manager.effects.add(flash);
    // 255 / 17 is 15, so alpha is down to 17 after update 14 and would reach 0 at the next, where
    // the flash is removed. Its pointer must not be used after that, so the last check looks at
    // the list's size.
    for (int k = 1; k <= 14; ++k) {
        manager.update(nullptr);
        ASSERT_EQ(manager.effects.size(), 1) << "update " << k;
        EXPECT_EQ(flash->alpha, 255 - 17 * k);
        EXPECT_EQ(flash->getImage()->getAlpha(), 255 - 17 * k);
        EXPECT_NEAR(flash->scale, 1.0f + 0.13333334f * static_cast<float>(k), 1e-5f);
        EXPECT_EQ(flash->frameCounter, k);
    }
    manager.update(nullptr);
    EXPECT_EQ(manager.effects.size(), 0) << "removed at its 15th update";
}

TEST_F(AttackTest, AttackEffectFrameCounterWrapsAbove100000) {
    ExpandEffect flash(255, 17, 1.0f, 0.1f);
    flash.frameCounter = 100000;
    flash.update();
    // One update from 100000 gives 0, not 100001.
    EXPECT_EQ(flash.frameCounter, 0);
}

TEST_F(AttackTest, NeedleAimedStraightDownFliesFivePixelsAFrame) {
    auto needle = Needle::shoot(100, 0, 100, 200, nullptr, nullptr);
    EXPECT_EQ(needle->y, 15) << "fired 15 pixels below the shooter";
    // The angle is in degrees with y growing downward, so a target straight below is at 90. The
    // sideways step is compared with a tolerance because the cosine of 90 degrees is not exactly
    // zero in floating point.
    EXPECT_EQ(needle->angle, 90);
    EXPECT_FLOAT_EQ(needle->stepY, 5.0f);
    EXPECT_NEAR(needle->stepX, 0.0f, 1e-6f);
    EXPECT_EQ(needle->kind, KIND_ENEMY_ATTACK);
    EXPECT_FALSE(needle->piercing);
    EXPECT_EQ(needle->flags, 0u);
    EXPECT_EQ(needle->damage, 5);
    EXPECT_EQ(needle->knockBackX, 10);
    EXPECT_EQ(needle->knockBackY, -1);
    EXPECT_EQ(needle->stun, 1);
    needle->manager = &manager;
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(needle->update());
        EXPECT_EQ(needle->x, 100);
        EXPECT_EQ(needle->y, 15 + 5 * frame);
    }
}

TEST_F(AttackTest, NeedleEndsInASolidCellAtOnce) {
    // The shot starts 15 lower than the given y, at 105, which is also the target's height, so it
    // flies level. The start already lies in the solid cell, and the first update reports the end.
    auto needle = Needle::shoot(170, 90, 400, 105, nullptr, nullptr);
    needle->manager = &manager;
    EXPECT_EQ(needle->angle, 0);
    EXPECT_TRUE(needle->update()) << "its first position (175, 105) is in the solid cell";
}

TEST_F(AttackTest, NeedleEndsOnTheLeftOnlyOnceItsCellHasLeftTheMap) {
    Texture texture;
    texture.setImageSize(15, 15);
    TextureState picture(false);
    picture.bind(&texture);
    // From x 20 the needle moves 5 to the left an update and reaches -15 at the seventh, where -15
    // + 15 is 0. That last call returns true and is not counted, hence 6. The cell width comes
    // from the picture, so the texture needs its size set.
    auto needle = Needle::shoot(20, 200, -1000, 215, &picture, nullptr);
    needle->manager = &manager;
    int frames = 0;
    while (!needle->update() && frames < 100) {
        ++frames;
    }
    EXPECT_EQ(needle->x, -15) << "x + cell width reached 0; x itself passed 0 three updates before";
    EXPECT_EQ(frames, 6);
}

TEST_F(AttackTest, NeedleHitsThePlayerOnceAndIsGone) {
    player().hitRects = {{0, 0, -8, 8, -16, 16}};
    // Starting at (580, 100) after the drop of 15, the needle flies level and would be at the
    // player's x of 600 after four updates, so five are enough for the hit. Its flash lasts longer
    // than that and is still listed.
    auto needle = Needle::shoot(player().x - 20, player().y - 15, player().x, player().y, nullptr, nullptr);
    needle->manager = &manager;
    manager.enemyAttacks.add(needle.release());
    for (int frame = 0; frame < 5; ++frame) {
        manager.update(nullptr);
    }
    EXPECT_EQ(player().life, 95);
    EXPECT_TRUE(player().hasFlags(MS_DAMAGE));
    EXPECT_EQ(manager.enemyAttacks.size(), 0);
    EXPECT_EQ(manager.effects.size(), 1) << "an enemy attack without a sound still flashes";
}

TEST_F(AttackTest, TackleTurnsLiveAtOnceAndEndsWhenItsOwnerMarksItDead) {
    Tackle tackle;
    EXPECT_EQ(tackle.kind, KIND_ENEMY_ATTACK);
    EXPECT_TRUE(tackle.piercing);
    tackle.flags = MS_INVINCIBLE;
    EXPECT_FALSE(tackle.update());
    EXPECT_EQ(tackle.flags, 0u) << "live from its first update";
    EXPECT_FALSE(tackle.update());
    // update() first clears MS_INVINCIBLE and then compares the whole word with MS_DEAD, so
    // MS_STAND left beside it keeps the tackle going.
    tackle.flags = MS_DEAD | MS_STAND;
    EXPECT_FALSE(tackle.update()) << "only the word exactly MS_DEAD ends it";
    tackle.flags = MS_DEAD | MS_INVINCIBLE;
    EXPECT_TRUE(tackle.update()) << "MS_INVINCIBLE is cleared first";
}

TEST_F(AttackTest, TackleHitTestEndsTheTackleOnAHit) {
    Tackle tackle;
    tackle.hitRects.push_back({0, 0, -18, 18, -15, 15});
    LoggingEnemy& target = addEnemy(10, 0);
    tackle.x = 0;
    EXPECT_TRUE(tackle.hitTest(target));
    // A hit leaves exactly MS_DEAD in the flags, the word that makes the following update() end
    // the tackle. The flags are cleared by hand before the miss is tried.
    EXPECT_EQ(tackle.flags, MS_DEAD);
    tackle.flags = 0;
    target.x = 100;
    EXPECT_FALSE(tackle.hitTest(target));
    EXPECT_EQ(tackle.flags, 0u);
}

TEST_F(AttackTest, SkillShotFliesHorizontallyUntilItLeavesTheMap) {
    Renshougeki shot;
    shot.setup(1);
    EXPECT_EQ(shot.damage, 50);
    EXPECT_FALSE(shot.piercing);
    EXPECT_FLOAT_EQ(shot.vx, 20.0f);
    ASSERT_EQ(shot.hitRects.size(), 3u);
    EXPECT_EQ(shot.hitRects[2].left, -37);
    EXPECT_EQ(shot.hitRects[1].yOffset, 5);
    Renshougeki left;
    left.setup(0);
    EXPECT_FLOAT_EQ(left.vx, -20.0f);
    EXPECT_EQ(left.facing, 0);

    shot.manager = &manager;
    // At 20 pixels an update the shot passes 580, 600 and 620, and the fourth update brings it to
    // 640, the first x outside the map.
    shot.x = 560;
    shot.y = 100;
    EXPECT_FALSE(shot.update());
    EXPECT_EQ(shot.x, 580);
    EXPECT_FALSE(shot.update());
    EXPECT_FALSE(shot.update());
    EXPECT_EQ(shot.x, 620);
    EXPECT_TRUE(shot.update()) << "x 640 is the map's width";
    EXPECT_EQ(shot.y, 100) << "gravity never moves it";
}

} // namespace
} // namespace vesk::action::obj::test
