/*
 * Steps enemies by hand, one call at a time, and checks the state each call leaves. A ground enemy
 * with fixed constants goes from search through approach and attack to cool-down and back to
 * approach, and is also hit, killed and faded. A flyer adds a home position that a hit stores, a
 * flight returns to and arrival clears. The enemies hold plain pointers to their manager and
 * outlet, so a test that depends on either has to set it first.
 */
#include "game/objects/enemy.h"

#include "game/objects/flying_enemy.h"
#include "game/objects/object_manager.h"
#include "tests/game/objects/recording_outlet.h"
#include "tests/game/objects/test_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace vesk::action::obj::test {
namespace {

// An enemy with the common behaviour throughout.
class TestEnemy : public Enemy {
public:
    // Rectangles list x offset, y offset, then left, right, top and bottom. The foot offset of 16
    // keeps a standing enemy's y 16 above the floor, and the attack zone of 50 by 20 and the jump
    // values 2 and 5 are counted on below, so a change here moves the expected numbers.
    TestEnemy() {
        applyConstants({.life = 40,
                        .weight = 5,
                        .jumpImpulse = 2,
                        .jumpLimit = 5,
                        .attackWidth = 50,
                        .attackHeight = 20,
                        .body = {0, 0, -8, 8, -16, 15},
                        .foot = {0, 16, -8, 8, 0, 0}});
        gravityScale = 2.0f;
    }
    void loadExtraTexture1(platform::gfx::Device&) override {}
};

class TestFlyer : public FlyingEnemy {
public:
    TestFlyer() : FlyingEnemy(2.0f) {}
    void loadExtraTexture1(platform::gfx::Device&) override {}
};

struct ZoneCase {
    int tx, ty, w, h;
    bool inside;
};

// An extent is the largest distance allowed to either side: with width 50 around x 100, a target
// at 150 is inside and one at 151 is not. A negative extent drops the check on its own axis only,
// so {5000, 100, -1, 0} still needs y to match.
TEST(EnemyZoneTest, EndsAreInsideAndNegativeExtentsDoNotLimit) {
    const ZoneCase cases[] = {
        {100, 100, 0, 0, true},   {101, 100, 0, 0, false},   {150, 120, 50, 20, true},
        {50, 80, 50, 20, true},   {151, 100, 50, 20, false}, {100, 121, 50, 20, false},
        {5000, 100, -1, 0, true}, {100, -5000, 0, -1, true}, {9999, 9999, -1, -1, true},
    };
    for (const ZoneCase& c : cases) {
        EXPECT_EQ(inZone(c.tx, c.ty, 100, 100, c.w, c.h), c.inside)
            << "target " << c.tx << "," << c.ty << " zone " << c.w << "x" << c.h;
    }
}

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() {
        enemy.manager = &manager;
        enemy.outlet = &outlet;
        enemy.setupAnimations();
        enemy.x = 100;
        enemy.y = 100;
    }

    // Runs the death fade until the enemy is finished; returns the number of steps.
    int fadeOut() {
        int steps = 0;
        // The call that returns true leaves the loop uncounted, hence the one added below. The
        // limit of 100 stops a fade that never ends from hanging the test.
        while (!enemy.deathStep() && steps < 100) {
            ++steps;
        }
        return steps + 1;
    }

    ObjectManager manager;
    RecordingOutlet outlet;
    TestEnemy enemy;
};

TEST_F(EnemyTest, StartsSearchingFacingLeftAndSeesAtOnceWithUnlimitedSight) {
    EXPECT_EQ(enemy.kind, KIND_ENEMY);
    EXPECT_EQ(enemy.aiState, AI_SEARCH);
    EXPECT_FALSE(enemy.isFacingRight());
    EXPECT_FALSE(enemy.think(5000, -5000));
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
}

TEST_F(EnemyTest, ZeroSightNeedsTheExactPosition) {
    enemy.sightWidth = 0;
    enemy.sightHeight = 0;
    enemy.think(101, 100);
    EXPECT_EQ(enemy.aiState, AI_SEARCH);
    enemy.think(100, 100);
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
}

TEST_F(EnemyTest, ApproachWalksTowardTheTargetUntilItIsInTheAttackZone) {
    enemy.aiState = AI_APPROACH;
    enemy.think(40, 100);
    EXPECT_FLOAT_EQ(enemy.vx, -1.0f);
    EXPECT_FALSE(enemy.isFacingRight());
    EXPECT_TRUE(enemy.hasFlags(MS_MOVE));
    enemy.think(100 + 51, 100);
    EXPECT_FLOAT_EQ(enemy.vx, 1.0f) << "a target straight above or to the right counts as right";
    EXPECT_TRUE(enemy.isFacingRight());
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    // Cleared so that a walk in the next call would show.
    enemy.vx = 0.0f;
    enemy.think(100 + 50, 100 - 20);
    EXPECT_EQ(enemy.aiState, AI_ATTACK);
    EXPECT_FLOAT_EQ(enemy.vx, 0.0f) << "nothing else happens in the frame the attack is chosen";
}

// The counter rises once a frame and the state ends when it passes 30, which takes 31 calls from 0
// and a single one from 30. Leaving sets it back to 0, so the next cool-down has its full length.
TEST_F(EnemyTest, CoolDownLastsThirtyOneFramesFromZeroAndOneFromThirty) {
    enemy.aiState = AI_COOLDOWN;
    int frames = 0;
    while (enemy.aiState == AI_COOLDOWN && frames < 100) {
        enemy.think(100, 100);
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(enemy.aiCounter, 0);
    enemy.aiState = AI_COOLDOWN;
    enemy.aiCounter = 30;
    enemy.think(100, 100);
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
}

TEST_F(EnemyTest, TheDefaultLungeEndsAtTheJumpLimitInCoolDown) {
    enemy.aiState = AI_ATTACK;
    enemy.flags = MS_STAND;
    int frames = 0;
    while (enemy.aiState == AI_ATTACK && frames < 20) {
        enemy.think(100, 100);
        ++frames;
    }
    EXPECT_EQ(enemy.aiState, AI_COOLDOWN);
    EXPECT_EQ(frames, 6) << "a standing start, then four pushes up to the jump limit of 5";
    EXPECT_TRUE(enemy.hasFlags(MS_ATTACK));
    EXPECT_EQ(enemy.frameDelay, 3);
}

// The zone check and the lunge share one call: a target 400 away sends the state back to approach,
// yet the standing enemy still takes off with its impulse of 2, upward being negative.
TEST_F(EnemyTest, TheDefaultLungeGoesOnForTheFrameTheTargetLeaves) {
    enemy.aiState = AI_ATTACK;
    enemy.flags = MS_STAND;
    enemy.think(500, 100);
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    EXPECT_TRUE(enemy.hasFlags(MS_ATTACK | MS_JUMP));
    EXPECT_FLOAT_EQ(enemy.vy, -2.0f);
}

TEST_F(EnemyTest, AHurtOrDownedEnemyDoesNotActAndADeadOneReportsIt) {
    enemy.aiState = AI_APPROACH;
    // In this state a target 100 pixels to the left would make a free enemy walk, so a speed of 0
    // shows that the flags held it back.
    for (MotionFlags f : {MS_DAMAGE, MS_DOWN, MS_DAMAGE | MS_STAND}) {
        enemy.flags = f;
        EXPECT_FALSE(enemy.think(0, 100));
        EXPECT_FLOAT_EQ(enemy.vx, 0.0f);
    }
    enemy.flags = MS_DEAD;
    EXPECT_TRUE(enemy.think(0, 100));
}

// The death fade lowers the damage sprite's alpha, so resetting it here would undo the fade
// whenever the motion is chosen; other sprites go back to 255. The cases also fix the precedence:
// damage wins over jumping, attack over standing, and jumping over walking.
TEST_F(EnemyTest, MotionFollowsTheFlagsAndOnlyTheDamageSpriteKeepsItsAlpha) {
    enemy.flags = MS_STAND | MS_ATTACK;
    enemy.selectMotion();
    EXPECT_EQ(enemy.getSprite(), enemy.getAttackSprite());
    enemy.motionSprite(Motion::damage)->setAlpha(100);
    enemy.flags = MS_DAMAGE | MS_JUMP;
    enemy.selectMotion();
    EXPECT_EQ(enemy.getSprite(), enemy.motionSprite(Motion::damage));
    EXPECT_EQ(enemy.getSprite()->getAlpha(), 100);
    const std::pair<MotionFlags, Motion> table[] = {{MS_JUMP | MS_MOVE, Motion::jumpUp},
                                                    {MS_STAND | MS_DASH, Motion::dash},
                                                    {MS_STAND | MS_MOVE, Motion::walk},
                                                    {MS_STAND, Motion::wait}};
    for (const auto& [f, motion] : table) {
        enemy.motionSprite(motion)->setAlpha(10);
        enemy.flags = f;
        enemy.selectMotion();
        EXPECT_EQ(enemy.getSprite(), enemy.motionSprite(motion)) << f;
        EXPECT_EQ(enemy.getSprite()->getAlpha(), 255);
    }
}

// Step n leaves alpha at 255 - 16n, which is 15 after the fifteenth. The sixteenth would go below
// zero, so it ends at 0, leaves MS_DEAD as the only flag and returns true. Two steps are made by
// hand and fadeOut counts the other 14.
TEST_F(EnemyTest, DeathFadesBySixteenAFrameAndEndsOnTheSixteenthStep) {
    enemy.flags = MS_DAMAGE;
    enemy.damageTimer = enemy.damageTime;
    enemy.die();
    ASSERT_TRUE(enemy.isDying());
    enemy.selectMotion();
    EXPECT_FALSE(enemy.deathStep());
    EXPECT_EQ(enemy.getSprite()->getAlpha(), 239);
    EXPECT_FALSE(enemy.deathStep());
    EXPECT_EQ(enemy.getSprite()->getAlpha(), 223);
    EXPECT_EQ(fadeOut(), 14);
    EXPECT_EQ(enemy.flags, MS_DEAD);
    EXPECT_EQ(enemy.getSprite()->getAlpha(), 0);
    EXPECT_TRUE(enemy.think(100, 100));
}

TEST_F(EnemyTest, EveryHitTestOnADyingEnemyFailsAndShortensTheFade) {
    TestTackle attack;
    // Large enough to overlap for certain, so the refusals after die() come from dying and not
    // from a miss.
    attack.hitRects.push_back({0, 0, -50, 50, -50, 50});
    attack.x = enemy.x;
    attack.y = enemy.y;
    EXPECT_TRUE(enemy.hitTest(attack));
    enemy.flags = MS_DAMAGE;
    enemy.damageTimer = enemy.damageTime;
    enemy.die();
    const int before = enemy.damageTimer;
    EXPECT_FALSE(enemy.hitTest(attack));
    enemy.deathStep();
    EXPECT_EQ(enemy.damageTimer, before + 3) << "one attack in the list: 3 a frame";
    // The timer gains 2 a step plus 1 for each hit test since the last step, even by the same
    // attack. It goes from 30 to 33, then by 4 a step, and the eighth of those reaches 65, past
    // 62. Without hits, 30 to 62 takes the 16 steps of the plain fade.
    int steps = 1;
    while (true) {
        EXPECT_FALSE(enemy.hitTest(attack));
        EXPECT_FALSE(enemy.hitTest(attack));
        ++steps;
        if (enemy.deathStep()) {
            break;
        }
    }
    EXPECT_EQ(steps, 9) << "33, then 4 a frame up to 62 and more";
}

TEST_F(EnemyTest, LifeZeroInTheAirDiesOnlyAfterLandingAndTheDamageTime) {
    // Rows are 32 pixels high, so three empty ones put the floor's top at 96 and a standing enemy
    // at y 80.
    FixedStage stage(stage::test::terrainMap({"..........", "..........", "..........", "##########"}));
    manager.stage = &stage;
    enemy.x = 100;
    enemy.y = 20;
    enemy.flags = MS_JUMP;
    // Takes the whole life in the air. The timer stays negative during the fall, and dying begins
    // once it has run up to damageTime on the ground.
    enemy.damage(enemy.life, 0, -1, 1);
    int frames = 0;
    while (!enemy.isDying() && frames < 200) {
        EXPECT_EQ(enemy.damageTimer >= 0, enemy.hasFlags(MS_STAND) || enemy.y == 96 - 16)
            << "the damage time runs only on the ground";
        enemy.stepChara();
        ++frames;
    }
    ASSERT_TRUE(enemy.isDying());
    EXPECT_EQ(enemy.y, 96 - 16);
    EXPECT_EQ(enemy.damageTimer, enemy.damageTime);
}

TEST_F(EnemyTest, PostResetSearchesAgain) {
    enemy.die();
    enemy.aiCounter = 7;
    enemy.aiState = AI_COOLDOWN;
    enemy.reset();
    EXPECT_FALSE(enemy.isDying());
    EXPECT_EQ(enemy.aiCounter, 0);
    EXPECT_EQ(enemy.aiState, AI_SEARCH);
}

// The drop rolls draw from the C runtime's generator, which starts afresh in every thread:
// 41, 18467, 6334, 26500, 19169 give rand() % 100 = 41, 67, 34, 0, 69.
TEST(EnemyDropTest, OneRollPerDeathFromTheUnseededGenerator) {
    // With one roll a death, the fourth death gets the fourth number, 0; two rolls a death would
    // hand that 0 to the second one. Results go into variables outside the thread and are read
    // only after join().
    std::vector<int> dropsPerDeath;
    std::int32_t lifetime = 0;
    std::int32_t heal = 0;
    std::vector<std::int32_t> where;
    std::thread([&] {
        for (int death = 0; death < 5; ++death) {
            ObjectManager manager;
            RecordingOutlet outlet;
            TestEnemy enemy;
            enemy.manager = &manager;
            enemy.outlet = &outlet;
            enemy.x = 70 + death;
            enemy.y = 90;
            enemy.flags = MS_DAMAGE;
            enemy.damageTimer = enemy.damageTime;
            enemy.die();
            while (!enemy.deathStep()) {
                enemy.hitTest(enemy);
            }
            dropsPerDeath.push_back(static_cast<int>(outlet.drops.size()));
            if (!outlet.drops.empty()) {
                // The cast is unchecked and relies on the drop being a cherry. Its values are
                // copied out because the outlet holding it ends with this pass of the loop.
                auto* cherry = static_cast<Cherry*>(outlet.drops[0].get());
                lifetime = cherry->lifetime;
                heal = cherry->healAmount;
                where = {cherry->x, cherry->y, cherry->manager == &manager ? 1 : 0};
            }
        }
    }).join();
    EXPECT_EQ(dropsPerDeath, (std::vector<int>{0, 0, 0, 1, 0})) << "only the roll of 0 is 30 or less";
    EXPECT_EQ(lifetime, 600);
    EXPECT_EQ(heal, 20);
    EXPECT_EQ(where, (std::vector<std::int32_t>{73, 90, 1}));
}

class FlyingEnemyTest : public ::testing::Test {
protected:
    FlyingEnemyTest() {
        flyer.setupAnimations();
        flyer.x = 200;
        flyer.y = 100;
    }
    TestFlyer flyer;
};

TEST_F(FlyingEnemyTest, AHitStoresHomeOnceAndLetsTheFlyerFall) {
    EXPECT_EQ(flyer.noGravity, 1);
    flyer.damage(1, 3, -1, 1);
    EXPECT_EQ(flyer.homeX, 200);
    EXPECT_EQ(flyer.homeY, 100);
    EXPECT_EQ(flyer.noGravity, 0);
    // Had the second hit stored a position, home would now be 150.
    flyer.x = 150;
    flyer.y = 160;
    flyer.damage(1, 3, -1, 1);
    EXPECT_EQ(flyer.homeX, 200) << "a second hit before reaching home keeps the first home";
}

// From y 110 back to 100, steps of 2 give the five positions below. The target passed to think
// plays no part during the flight. Arrival sets homeX to -1, the mark for no home, which is what
// lets the next hit store a new one.
TEST_F(FlyingEnemyTest, FliesHomeAtItsSpeedInvincibleAndApproachesOnArrival) {
    flyer.damage(1, 3, -1, 1);
    flyer.x = 200;
    flyer.y = 110;
    flyer.flags = MS_STAND;
    flyer.onInvincibilityEnd();
    EXPECT_EQ(flyer.aiState, AI_FLY);
    EXPECT_TRUE(flyer.hasFlags(MS_INVINCIBLE));
    EXPECT_EQ(flyer.holdInvincible, 1);
    EXPECT_EQ(flyer.noGravity, 1);
    std::vector<std::int32_t> ys;
    while (flyer.aiState == AI_FLY && ys.size() < 20) {
        flyer.think(0, 0);
        ys.push_back(flyer.y);
    }
    EXPECT_EQ(ys, (std::vector<std::int32_t>{108, 106, 104, 102, 100}));
    EXPECT_EQ(flyer.aiState, AI_APPROACH);
    EXPECT_EQ(flyer.homeX, -1);
    EXPECT_FALSE(flyer.hasFlags(MS_INVINCIBLE));
    EXPECT_EQ(flyer.holdInvincible, 0);
    flyer.x = 50;
    flyer.damage(1, 3, -1, 1);
    EXPECT_EQ(flyer.homeX, 50) << "after reaching home the next hit stores a new home";
}

TEST_F(FlyingEnemyTest, AFlightThatStartsAtHomeEndsOnItsFirstStepAndFacesHome) {
    flyer.damage(1, 3, -1, 1);
    flyer.onInvincibilityEnd();
    EXPECT_TRUE(flyer.flyStep());
    flyer.damage(1, 0, 0, 1);
    flyer.flags = 0;
    // Home is at x 200, so the first step from 100 goes right by 2.
    flyer.x = 100;
    flyer.onInvincibilityEnd();
    EXPECT_FALSE(flyer.flyStep());
    EXPECT_TRUE(flyer.isFacingRight());
    EXPECT_EQ(flyer.x, 102);
}

// A hit refused for MS_INVINCIBLE has to leave gravity off as well, or the flyer would fall
// without having been hurt.
TEST_F(FlyingEnemyTest, ARefusedHitStoresNoHome) {
    flyer.flags = MS_INVINCIBLE;
    flyer.damage(1, 3, -1, 1);
    EXPECT_EQ(flyer.homeX, -1);
    EXPECT_EQ(flyer.noGravity, 1);
}

} // namespace
} // namespace vesk::action::obj::test
