/*
 * Checks how a character falls, lands, walks, jumps, is hurt, recovers, animates and tests hits,
 * by writing its fields directly and stepping it a known number of times. The CharaTest fixture
 * links a fixed map to a manager and the manager to the character, so stepChara can find floor and
 * walls. Some tests call one part alone, such as applyGravity, update or tickAnimation, which
 * keeps landing out of the numbers. The hit tests need no map, only two characters with
 * rectangles.
 */
#include "game/objects/chara_object.h"

#include "game/objects/object_manager.h"
#include "tests/game/objects/test_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

using stage::test::terrainMap;

// A 10 x 6 map of 32-pixel cells with a solid floor on row 5 (its top at y 160) and a wall at column 8.
class CharaTest : public ::testing::Test {
protected:
    CharaTest()
        : stage(terrainMap(
              {"..........", "..........", "..........", "........#.", "........#.", "##########"})) {
        manager.stage = &stage;
        chara.manager = &manager;
        chara.setupAnimations();
    }

    // Puts the character on the floor, standing.
    void standOnFloor(int atX = 100) {
        chara.x = atX;
        // The foot is 16 below the position, so the character starts exactly on the floor and one
        // step makes the landing code set MS_STAND. A failed ASSERT leaves only this helper; the
        // calling test runs on.
        chara.y = 160 - 16;
        chara.flags = 0;
        chara.stepChara();
        ASSERT_EQ(chara.flags, MS_STAND);
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            chara.stepChara();
        }
    }

    FixedStage stage;
    ObjectManager manager;
    TestChara chara;
};

TEST_F(CharaTest, GravityAcceleratesUpToTwentyAndMovesByTheTruncatedSpeed) {
    chara.noGravity = 0;
    chara.y = 0;
    chara.applyGravity();
    EXPECT_FLOAT_EQ(chara.vy, 1.0f) << "weight 5 x scale 2 x 0.1";
    EXPECT_EQ(chara.y, 1);
    // 19.5 + 1 would be 20.5 and is cut to 20. The limit holds upward too: -30 + 1 = -29 becomes
    // -20.
    chara.vy = 19.5f;
    chara.applyGravity();
    EXPECT_FLOAT_EQ(chara.vy, 20.0f);
    chara.vy = -30.0f;
    chara.applyGravity();
    EXPECT_FLOAT_EQ(chara.vy, -20.0f);
    chara.vy = 0.0f;
    chara.flags = MS_DAMAGE;
    chara.applyGravity();
    EXPECT_FLOAT_EQ(chara.vy, 0.5f) << "half the pull while reeling";
    chara.vy = 0.0f;
    chara.noGravity = 1;
    chara.applyGravity();
    EXPECT_FLOAT_EQ(chara.vy, 0.0f);
}

TEST_F(CharaTest, FallsLandsAndKeepsStanding) {
    chara.x = 100;
    chara.y = 60;
    chara.flags = 0;
    int frames = 0;
    while (!chara.hasFlags(MS_STAND) && frames < 100) {
        chara.stepChara();
        ++frames;
    }
    EXPECT_EQ(chara.flags, MS_STAND);
    EXPECT_EQ(chara.y, 160 - 16) << "the sole on the floor's top";
    EXPECT_FLOAT_EQ(chara.vy, 0.0f);
    steps(10);
    EXPECT_EQ(chara.flags, MS_STAND);
    EXPECT_EQ(chara.y, 144);
    EXPECT_EQ(chara.jumpCounter, 0) << "landing every frame lets the next jump start";
}

// The fraction is cut toward zero both ways; rounding down would turn -0.9 into -1 and let a
// standing character creep left.
TEST_F(CharaTest, SpeedBelowOnePixelMovesNothing) {
    standOnFloor();
    chara.vx = 0.9f;
    chara.update();
    EXPECT_EQ(chara.x, 100);
    chara.vx = -0.9f;
    chara.update();
    EXPECT_EQ(chara.x, 100);
}

// Ten moves of 3 would carry x from 240 to 270. The body reaches 8 to the right of x, so the wall
// at 256 holds it at 248.
TEST_F(CharaTest, WalkingIntoAWallStopsAtIt) {
    standOnFloor(240);
    for (int i = 0; i < 10; ++i) {
        chara.walk(3);
        chara.stepChara();
    }
    EXPECT_EQ(chara.x, 256 - 8) << "the body's right edge at the wall's left side";
    EXPECT_TRUE(chara.isFacingRight());
}

// The first call starts the jump with the counter at 0, and the next three each add -5, giving
// -20. The fifth finds the limit of 4 reached. No frame is stepped between calls, so gravity takes
// nothing off the speed.
TEST_F(CharaTest, JumpRisesForItsLimitThenReportsTheTop) {
    standOnFloor();
    chara.jumpImpulse = 5;
    chara.jumpLimit = 4;
    EXPECT_FALSE(chara.jumpStep());
    EXPECT_EQ(chara.flags, MS_JUMP);
    EXPECT_FLOAT_EQ(chara.vy, -5.0f);
    EXPECT_EQ(chara.jumpCounter, 0);
    EXPECT_FALSE(chara.jumpStep());
    EXPECT_FALSE(chara.jumpStep());
    EXPECT_FALSE(chara.jumpStep());
    EXPECT_FLOAT_EQ(chara.vy, -20.0f);
    EXPECT_TRUE(chara.jumpStep());
    EXPECT_EQ(chara.jumpCounter, 4);
}

TEST_F(CharaTest, InvincibleOrDeadCharacterTakesNoDamage) {
    for (MotionFlags flags : {MS_INVINCIBLE, MS_DEAD}) {
        chara.flags = flags;
        chara.damage(10, 3, -1, 1);
        EXPECT_EQ(chara.life, 100);
        EXPECT_EQ(chara.hitCount, 0);
        EXPECT_EQ(chara.flags, flags);
    }
}

// Facing 1 is right, so the sideways push of 3 becomes -3. Life would be 100 - 150 = -50 and is
// held at 0.
TEST_F(CharaTest, DamageKnocksBackAwayFromTheFacingAndStopsAtZeroLife) {
    standOnFloor();
    chara.facing = 1;
    chara.damage(150, 3, -2, -1);
    EXPECT_EQ(chara.life, 0);
    EXPECT_EQ(chara.hitCount, 1);
    EXPECT_FLOAT_EQ(chara.vx, -3.0f);
    EXPECT_FLOAT_EQ(chara.vy, -2.0f);
    EXPECT_EQ(chara.flags, MS_STAND | MS_DAMAGE | MS_JUMP);
    EXPECT_EQ(chara.stunTimer, chara.damageTime) << "a negative stun uses the damage time";
    EXPECT_EQ(chara.getSprite(), chara.motionSprite(Motion::damage));
}

// One step for the landing sets the timer to 0, 29 more leave the hurt state on and the 30th ends
// it, passing straight into invincibility. That lasts 30 further steps and clears on the 31st.
TEST_F(CharaTest, DamageTimeRunsOnTheGroundThenInvincibilityFollows) {
    standOnFloor();
    chara.kind = KIND_PLAYER;
    chara.damage(10, 0, 0, 5);
    chara.stepChara();
    EXPECT_EQ(chara.damageTimer, 0) << "landing starts the damage time";
    steps(29);
    EXPECT_TRUE(chara.hasFlags(MS_DAMAGE));
    chara.stepChara();
    EXPECT_FALSE(chara.hasFlags(MS_DAMAGE));
    EXPECT_TRUE(chara.hasFlags(MS_INVINCIBLE));
    EXPECT_TRUE(chara.hasFlags(MS_STAND));
    steps(30);
    EXPECT_TRUE(chara.hasFlags(MS_INVINCIBLE)) << "invincibleTime + 1 frames";
    chara.stepChara();
    EXPECT_FALSE(chara.hasFlags(MS_INVINCIBLE));
    EXPECT_EQ(chara.hitCount, 0);
    EXPECT_EQ(chara.invincibilityEnds, 1);
}

// A timer of -1 is not running. The upward push of 6 keeps the character in the air for the first
// five steps, so the hurt state must last without the timer counting.
TEST_F(CharaTest, DamageTimeWaitsForTheLandingWhenHitInTheAir) {
    chara.x = 100;
    chara.y = 40;
    chara.flags = MS_JUMP;
    chara.damage(10, 0, -6, 1);
    steps(5);
    EXPECT_TRUE(chara.hasFlags(MS_DAMAGE));
    EXPECT_EQ(chara.damageTimer, -1);
    for (int i = 0; i < 100 && chara.damageTimer < 0; ++i) {
        chara.stepChara();
    }
    EXPECT_EQ(chara.damageTimer, 0);
    EXPECT_EQ(chara.y, 144);
}

// After 100 held steps the normal time is long past, so one step after the release ends the
// invincibility; letting go starts no new count.
TEST_F(CharaTest, HoldInvincibleKeepsTheInvincibility) {
    standOnFloor();
    chara.flags |= MS_INVINCIBLE;
    chara.invincibleTimer = 0;
    chara.holdInvincible = 1;
    steps(100);
    EXPECT_TRUE(chara.hasFlags(MS_INVINCIBLE));
    chara.holdInvincible = 0;
    chara.stepChara();
    EXPECT_FALSE(chara.hasFlags(MS_INVINCIBLE));
}

TEST_F(CharaTest, EnemyWithoutLifeDiesWhenTheDamageTimeEnds) {
    standOnFloor();
    chara.damage(100, 0, 0, 5);
    steps(30);
    EXPECT_EQ(chara.deaths, 0);
    chara.stepChara();
    EXPECT_EQ(chara.deaths, 1);
}

TEST_F(CharaTest, PlayerWithoutLifeDiesOnItsNextLanding) {
    chara.kind = KIND_PLAYER;
    chara.x = 100;
    chara.y = 100;
    chara.flags = MS_JUMP;
    chara.damage(100, 0, -1, 1);
    for (int i = 0; i < 100 && chara.deaths == 0; ++i) {
        chara.stepChara();
    }
    EXPECT_EQ(chara.deaths, 1);
}

// bounceState counts down over the landings. The first throws the character up at -40 in MS_DOWN
// with weight 4, and the second gives back weight 5 and MS_DAMAGE. A change that leaves this
// sequence early must also restore the weight, or later falls use the lighter value.
TEST_F(CharaTest, HardDownwardHitBouncesOnceAndRestoresTheWeight) {
    chara.x = 100;
    chara.y = 100;
    chara.flags = MS_JUMP;
    chara.damage(1, 0, 11, 1);
    EXPECT_EQ(chara.bounceState, 2) << "11 > 2 x weight 5";
    for (int i = 0; i < 50 && chara.bounceState == 2; ++i) {
        chara.stepChara();
    }
    EXPECT_EQ(chara.flags, MS_DOWN);
    EXPECT_FLOAT_EQ(chara.vy, -40.0f);
    EXPECT_EQ(chara.weight, 4);
    for (int i = 0; i < 100 && chara.bounceState == 1; ++i) {
        chara.stepChara();
    }
    EXPECT_EQ(chara.flags, MS_DAMAGE);
    EXPECT_EQ(chara.weight, 5);
    chara.stepChara();
    EXPECT_EQ(chara.damageTimer, 0) << "the third landing starts the damage time";
    EXPECT_EQ(chara.bounceState, 0);
}

TEST_F(CharaTest, StunStopsTheKnockBack) {
    chara.stunTimer = 2;
    chara.vx = 4.0f;
    chara.update();
    EXPECT_EQ(chara.stunTimer, 1);
    chara.vx = 4.0f;
    chara.update();
    EXPECT_EQ(chara.stunTimer, -1);
    EXPECT_FLOAT_EQ(chara.vx, 0.0f);
    EXPECT_FLOAT_EQ(chara.vy, 0.0f);
}

// The first point comes at update 100 and the next five updates later, which fills skill to its
// maximum of 2. The try at 110 adds nothing and sets regenStep to -1; running on to 200 shows that
// no later point follows.
TEST_F(CharaTest, RegenerationAddsFromTheHundredthUpdateAndStopsAtTheMaximum) {
    chara.maxSkill = 2;
    chara.skill = 0;
    chara.regenDelay = 20;
    chara.regenStep = 0;
    chara.noGravity = 1;
    std::vector<int> addedAt;
    for (int update = 1; update <= 200; ++update) {
        const int before = chara.skill;
        chara.update();
        if (chara.skill != before) {
            addedAt.push_back(update);
        }
    }
    EXPECT_EQ(addedAt, (std::vector<int>{100, 105}));
    EXPECT_EQ(chara.skill, 2);
    EXPECT_EQ(chara.regenStep, -1) << "the add past the maximum stopped it at update 110";
}

TEST_F(CharaTest, FallingOutOfTheMapEndsTheCharacter) {
    chara.x = 304; // column 9 has floor; fall past the map's bottom beside it
    // Column 9 spans x 288 to 320, so clearing this cell opens the way down to the map's bottom at
    // 192. Other tests keep their floor, since each builds its own fixture.
    stage.map->getLayer(stage::LayerKind::footing)->setCell(9, 5, 0);
    chara.y = 150;
    chara.flags = MS_JUMP;
    bool finished = false;
    for (int i = 0; i < 100 && !finished; ++i) {
        finished = chara.stepChara();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(chara.life, 0);
    EXPECT_GE(chara.y, 192);
}

// Three ends in 15 ticks mean a frame delay of 5. With a single frame, each delay that runs out
// ends the animation, while update runs on every tick.
TEST(AnimationTickTest, WholeImageEndsEveryFrameDelay) {
    TestChara chara;
    chara.noGravity = 1;
    zolt::dxt::material::TextureState whole(false);
    chara.setAnimation(&whole);
    chara.holdFirstFrame = 0;
    for (int i = 0; i < 15; ++i) {
        chara.tickAnimation();
    }
    EXPECT_EQ(chara.animationEnds, 3);
    EXPECT_EQ(chara.updates, 15);
}

// With a delay of 1 the first tick is already due, but the hold uses it up, so the end comes on
// the second tick.
TEST(AnimationTickTest, HoldFirstFrameSkipsOneAdvance) {
    TestChara chara;
    chara.noGravity = 1;
    zolt::dxt::material::TextureState whole(false);
    chara.setAnimation(&whole);
    chara.frameDelay = 1;
    chara.holdFirstFrame = 1;
    chara.tickAnimation();
    EXPECT_EQ(chara.animationEnds, 0);
    EXPECT_EQ(chara.animCounter, 1) << "the counter keeps its value";
    chara.tickAnimation();
    EXPECT_EQ(chara.animationEnds, 1);
    chara.animating = 0;
    chara.animCounter = 9999;
    chara.tickAnimation();
    EXPECT_EQ(chara.animCounter, 0) << "without animation the counter wraps at 10000";
}

class HitTestCase : public ::testing::Test {
protected:
    // Both squares reach 10 each way, so centres 19 apart overlap by one pixel and 20 apart only
    // touch.
    HitTestCase() {
        a.hitRects = {{0, 0, -10, 10, -10, 10}};
        b.hitRects = {{0, 0, -10, 10, -10, 10}};
    }
    TestChara a;
    TestChara b;
};

TEST_F(HitTestCase, OverlapHitsAndTouchingDoesNot) {
    b.x = 19;
    EXPECT_TRUE(a.hitTest(b));
    b.x = 20;
    EXPECT_FALSE(a.hitTest(b));
    b.x = 0;
    b.y = 20;
    EXPECT_FALSE(a.hitTest(b));
    b.y = -19;
    EXPECT_TRUE(a.hitTest(b));
}

// Unmirrored, the rectangle covers 25 to 35 and meets the partner's 20 to 40. Facing 1 moves it to
// -35 to -25, clear of that.
TEST_F(HitTestCase, FacingMirrorsTheRectangles) {
    a.hitRects = {{30, 0, -5, 5, -5, 5}};
    b.x = 30;
    EXPECT_TRUE(a.hitTest(b));
    a.facing = 1;
    EXPECT_FALSE(a.hitTest(b));
    b.x = -30;
    EXPECT_TRUE(a.hitTest(b));
}

TEST_F(HitTestCase, InvincibleAndDeadRefuseButItemsIgnoreThePartnersInvincibility) {
    a.flags = MS_INVINCIBLE;
    EXPECT_FALSE(a.hitTest(b));
    a.flags = MS_DEAD;
    EXPECT_FALSE(a.hitTest(b));
    a.flags = 0;
    b.flags = MS_INVINCIBLE;
    EXPECT_FALSE(a.hitTest(b));
    a.kind = KIND_ITEM;
    EXPECT_TRUE(a.hitTest(b));
    b.hitRects.clear();
    EXPECT_FALSE(a.hitTest(b));
}

// Unmirrored, 100 - 1 - 11 = 88 and 100 - 1 + 7 = 106. Mirrored, the offset becomes +1 and the
// edges swap with changed signs: 101 - 7 = 94 and 101 + 11 = 112. The y edges ignore mirroring: 50
// + 14 - 34 = 30.
TEST(HitRectTest, MirroringNegatesTheOffsetAndSwapsTheEdges) {
    const HitRect rect{-1, 14, -11, 7, -34, 30};
    const WorldRect left = rect.placed(100, 50, false);
    const WorldRect right = rect.placed(100, 50, true);
    EXPECT_EQ(left.leftEdge(), 88);
    EXPECT_EQ(left.rightEdge(), 106);
    EXPECT_EQ(right.leftEdge(), 94);
    EXPECT_EQ(right.rightEdge(), 112);
    EXPECT_EQ(right.topEdge(), 30);
    EXPECT_EQ(right.bottomEdge(), 94);
}

TEST_F(CharaTest, StandKeepsThePersistentFlags) {
    chara.flags = MS_JUMP | MS_LIBERATION | MS_HEAL | MS_ATTACK;
    chara.stand();
    EXPECT_EQ(chara.flags, MS_STAND | MS_LIBERATION | MS_HEAL);
    EXPECT_EQ(chara.frameDelay, 4);
}

// Skill is refilled to its maximum while life stays at 7, so reset is no full revival. The timers
// go to -1, their idle value.
TEST_F(CharaTest, ResetStopsTimersButKeepsLifeAndPosition) {
    chara.maxSkill = 50;
    chara.life = 7;
    chara.x = 33;
    chara.damageTimer = 4;
    chara.stunTimer = 9;
    chara.holdInvincible = 1;
    chara.reset();
    EXPECT_EQ(chara.skill, 50);
    EXPECT_EQ(chara.damageTimer, -1);
    EXPECT_EQ(chara.stunTimer, -1);
    EXPECT_EQ(chara.holdInvincible, 0);
    EXPECT_EQ(chara.life, 7);
    EXPECT_EQ(chara.x, 33);
}

} // namespace
} // namespace vesk::action::obj::test
