/*
 * Runs real enemies against the player through whole manager frames, so that thinking, movement,
 * attack creation and hit tests work together. Each test places one enemy on the floor, calls
 * manager.update until something happens and then checks life, flags or the lists. The frame
 * counts are mostly upper limits; only the fading test fixes an exact number.
 */
#include "game/objects/attacks.h"
#include "game/objects/centipede.h"
#include "game/objects/killer_bee.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"
#include "tests/game/objects/floor_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

// The game's own enemies strike the stand-in player through the manager's attack list.
class EnemiesInPlayTest : public ::testing::Test, protected FloorPlay {
protected:
    // The caller gets a reference to an enemy whose ownership has been handed over, so it is good
    // only while the new owner keeps the enemy.
    template <class Kind> Kind& place(int x) {
        return static_cast<Kind&>(placeOnFloor(std::make_unique<Kind>(), x));
    }
    // Runs frames until the player is hurt; the frames it took, or -1.
    int framesUntilThePlayerIsHit(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            manager.update(nullptr);
            if (player().life < 100) {
                return frame;
            }
        }
        // -1 makes the callers' check for a value above 0 fail when no hit comes within the limit.
        return -1;
    }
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
    // Runs well past the end of the tackle. The pointer is only compared with the list, not
    // followed, so a stale one shows up as a failed check.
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

// The slash is centred 10 below the bee and reaches 7 further, so at 28 above the player it ends
// 11 above the player's position, while the bee's body ends 18 above it.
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
    // The snake reference must not be used after this loop, because the manager has dropped the
    // enemy by then.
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
