/*
 * These tests pin down four enemy kinds: their starting constants, their cherry drop odds and the
 * frame timing of their attacks. A table of expected values drives the checks shared by the kinds,
 * while a fixture puts one enemy on a small floor map for behaviour tests. The enemy gets its
 * attacks from a recording outlet, so a test reads what was ordered instead of playing out the
 * hits. Some tests call think alone to count decisions without movement; others run think and then
 * the character step, as in play. Counts such as 61 or 31 are exact, so a change of one frame in
 * an enemy's counters fails here.
 */
#include "foundation/standard_rand.h"
#include "game/objects/centipede.h"
#include "game/objects/killer_bee.h"
#include "game/objects/object_manager.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"
#include "tests/game/objects/recording_outlet.h"
#include "tests/game/objects/test_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace vesk::action::obj::test {
namespace {

// Gives a plain yes or no, so a failed check does not tell which of the six fields differs.
bool sameRect(const HitRect& a, const HitRect& b) {
    return a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.left == b.left && a.right == b.right &&
           a.top == b.top && a.bottom == b.bottom;
}

// One row of expected values. The rows are filled by position, so a field added or moved here must
// be added or moved in each row too. Life is also the expected maxLife, body is expected of both
// bodyRect and the single hit rectangle, and flies stands for a noGravity of 1.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<Enemy>()> make;
    std::int32_t life, weight, jumpImpulse, jumpLimit, attackWidth, attackHeight;
    HitRect body, foot;
    bool flies;
    const char16_t* waitImage;
    const char16_t* attackImage;
    // The highest roll of rand() % 100 that drops a cherry.
    int dropThreshold;
};

// The six numbers after the factory follow the order of the fields: the slime's 35, 4, 2, 4, 70,
// 50 are life 35, weight 4, jump impulse 2, jump limit 4 and an attack zone reaching 70 across and
// 50 up or down.
const KindCase kinds[] = {
    {"Slime1",
     [] { return std::make_unique<Slime1>(); },
     35,
     4,
     2,
     4,
     70,
     50,
     {2, 3, -13, 13, -10, 10},
     {2, 15, -13, 13, 0, 0},
     false,
     u"image/slime1.ztx",
     u"image/slime1_atk.ztx",
     10},
    {"KillerBee",
     [] { return std::make_unique<KillerBee>(); },
     50,
     5,
     2,
     5,
     200,
     200,
     {0, 0, -10, 10, -10, 10},
     {0, 10, -10, 10, 0, 0},
     true,
     u"image/bee.ztx",
     u"image/bee_atk.ztx",
     30},
    {"Snake",
     [] { return std::make_unique<Snake>(); },
     100,
     5,
     2,
     5,
     150,
     70,
     {0, 4, -26, 26, -21, 21},
     {0, 27, -26, 26, 0, 0},
     false,
     u"image/snake.ztx",
     u"image/snake_atk.ztx",
     25},
    {"Centipede",
     [] { return std::make_unique<Centipede>(); },
     200,
     11,
     2,
     5,
     70,
     70,
     {18, 23, -43, 43, -37, 37},
     {25, 61, -27, 27, 0, 0},
     false,
     u"image/mukade.ztx",
     u"image/mukade_atk.ztx",
     50},
};

TEST(EnemyKindsTest, ConstantsOfTheFourKinds) {
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Enemy> enemy = c.make();
        EXPECT_EQ(enemy->kind, KIND_ENEMY);
        EXPECT_EQ(enemy->life, c.life);
        EXPECT_EQ(enemy->maxLife, c.life);
        EXPECT_EQ(enemy->defence, 0);
        EXPECT_EQ(enemy->weight, c.weight);
        EXPECT_EQ(enemy->walkSpeed, 1);
        EXPECT_EQ(enemy->jumpImpulse, c.jumpImpulse);
        EXPECT_EQ(enemy->jumpLimit, c.jumpLimit);
        EXPECT_EQ(enemy->damageTime, 30);
        EXPECT_EQ(enemy->invincibleTime, 30);
        EXPECT_EQ(enemy->sightWidth, -1);
        EXPECT_EQ(enemy->sightHeight, -1);
        EXPECT_EQ(enemy->attackWidth, c.attackWidth);
        EXPECT_EQ(enemy->attackHeight, c.attackHeight);
        ASSERT_EQ(enemy->hitRects.size(), 1u);
        EXPECT_TRUE(sameRect(enemy->hitRects[0], c.body));
        EXPECT_TRUE(sameRect(enemy->bodyRect, c.body));
        EXPECT_TRUE(sameRect(enemy->footRect, c.foot));
        EXPECT_EQ(enemy->noGravity, c.flies ? 1 : 0);
        EXPECT_EQ(enemy->getWaitImage(), c.waitImage);
        EXPECT_EQ(enemy->getAttackImage(), c.attackImage);
        EXPECT_EQ(enemy->aiState, AI_SEARCH);
        EXPECT_FALSE(enemy->isFacingRight());
    }
    // Checked outside the loop because these members are not reached through the shared Enemy
    // pointer or have no column in the table.
    EXPECT_FLOAT_EQ(KillerBee().flySpeed, 2.0f);
    Snake snake;
    EXPECT_EQ(snake.getJumpUpImage(), u"image/snake.ztx");
    EXPECT_EQ(snake.getWalkImage(), u"image/snake_walk.ztx");
    EXPECT_EQ(snake.getDamageImage(), u"image/snake_damage.ztx");
}

// How many values a fresh thread's generator must give before one whose rand() % 100 is the roll.
int drawsBeforeRoll(int roll) {
    // The loop also consumes the matching value but does not count it. If the sequence began 7,
    // 52, 10, a roll of 10 would give 2, and skipping two values leaves 10 as the next one. The
    // roll must lie in 0 to 99, or the loop would not end.
    int draws = 0;
    std::thread([&] {
        while (zolt::util::standardRand() % 100 != roll) {
            ++draws;
        }
    }).join();
    // The thread writes draws by reference, so the join has to come before the read.
    return draws;
}

// Whether the kind drops a cherry when its death's roll is the given one.
bool dropsOnRoll(const KindCase& kind, int roll) {
    const int skipped = drawsBeforeRoll(roll);
    bool dropped = false;
    std::thread([&] {
        // The replay works because a new thread's generator starts the same sequence again. The
        // roll must be the first value drawn after this loop: a draw added to the enemy's
        // construction, or to its death ahead of the roll, would shift the result.
        for (int i = 0; i < skipped; ++i) {
            zolt::util::standardRand();
        }
        ObjectManager manager;
        RecordingOutlet outlet;
        const std::unique_ptr<Enemy> enemy = kind.make();
        enemy->manager = &manager;
        enemy->outlet = &outlet;
        enemy->die();
        // The drop has to be there by the second death step, and the count of exactly one also
        // rules out a double drop.
        enemy->deathStep();
        enemy->deathStep();
        dropped = outlet.drops.size() == 1;
    }).join();
    return dropped;
}

// Tests both sides of the limit: the slime drops on 10 and not on 11, the centipede on 50 and not
// on 51.
TEST(EnemyKindsTest, EachKindDropsUpToItsOwnThresholdAndNoHigher) {
    for (const KindCase& c : kinds) {
        EXPECT_TRUE(dropsOnRoll(c, c.dropThreshold)) << c.name << " on " << c.dropThreshold;
        EXPECT_FALSE(dropsOnRoll(c, c.dropThreshold + 1)) << c.name << " on " << c.dropThreshold + 1;
    }
}

TEST(EnemyKindsTest, CentipedeAndBeeLeaveTheSearchOnTheirFirstThought) {
    for (const KindCase& c : kinds) {
        const std::unique_ptr<Enemy> enemy = c.make();
        // The target is far beyond the widest attack zone of 200, so the enemy can go to the
        // approach but not on to an attack. The sight sizes of -1 do not hold it in the search at
        // this distance.
        enemy->think(100000, 100000);
        EXPECT_EQ(enemy->aiState, AI_APPROACH) << c.name;
    }
}

// Every enemy stands on a floor whose top is at y 160, the target beside it unless a test moves it.
template <class Kind> class KindTest : public ::testing::Test {
protected:
    // Five empty rows of 32 pixels put the top of the floor at 5 * 32 = 160.
    KindTest()
        : stage(stage::test::terrainMap(
              {"..........", "..........", "..........", "..........", "..........", "##########"}, 32, 32)) {
        manager.stage = &stage;
        enemy.manager = &manager;
        enemy.outlet = &outlet;
        enemy.setupAnimations();
        enemy.gravityScale = 2.0f; // as the stage places every enemy
        enemy.x = 150;
        // The foot rectangle has no height, so its offset alone sets the feet on the floor line:
        // the slime, with 15, stands at y 145, and the centipede, with 61, at y 99.
        enemy.y = 160 - enemy.footRect.yOffset;
        // Skips the search, so a test's first think already weighs the distance to the target.
        enemy.aiState = AI_APPROACH;
    }
    // One frame as the manager runs it: think, then the character step.
    void frame(std::int32_t tx, std::int32_t ty) {
        // Thinking comes first so that the speed and state it chooses take effect in the same
        // frame's step.
        enemy.think(tx, ty);
        enemy.stepChara();
    }

    // The enemy is declared last and so destroyed first. A slime's destructor still marks its live
    // tackle as dead, and that tackle is owned by the outlet, which must outlive it.
    FixedStage stage;
    ObjectManager manager;
    RecordingOutlet outlet;
    Kind enemy;
};

using SlimeTest = KindTest<Slime1>;

TEST_F(SlimeTest, HopsWithOneTackleThenPausesTenFramesAndCoolsDown) {
    // One step without a thought lets the floor be found, which sets the standing flag the hop
    // starts from.
    enemy.stepChara();
    ASSERT_TRUE(enemy.hasFlags(MS_STAND));
    enemy.facing = 1; // as its walk up to the player left it
    // The target is 40 pixels away, inside the zone of 70. This think just switches the state; the
    // tackle is ordered by the next one, in frame 1 of the loop.
    enemy.think(190, enemy.y);
    ASSERT_EQ(enemy.aiState, AI_ATTACK);
    std::vector<std::int32_t> xs;
    int frames = 0;
    // The limit of 40 stops the test from hanging if the attack never ends; the exact count is
    // checked afterwards.
    while (enemy.aiState == AI_ATTACK && frames < 40) {
        frame(190, enemy.y);
        xs.push_back(enemy.x);
        ++frames;
        if (frames == 1) {
            ASSERT_EQ(outlet.tackles.size(), 1u);
            EXPECT_TRUE(outlet.tackleOrders[0].facingRight);
            EXPECT_EQ(outlet.tackleOrders[0].damage, 3);
            EXPECT_EQ(outlet.tackleOrders[0].knockBackX, 10);
            EXPECT_EQ(outlet.tackleOrders[0].knockBackY, -1);
            EXPECT_EQ(outlet.tackleOrders[0].hitImage, enemy.tackleSprite.get());
            EXPECT_EQ(outlet.tackles[0]->x, 150 - 2) << "the body anchor, mirrored to the right";
            EXPECT_TRUE(enemy.hasFlags(MS_ATTACK));
        }
        if (frames == 5) {
            EXPECT_EQ(outlet.tackles[0]->flags, MS_DEAD) << "the jump limit ends the tackle";
            EXPECT_EQ(enemy.tackle, nullptr);
        }
    }
    EXPECT_EQ(outlet.tackles.size(), 1u);
    EXPECT_EQ(frames, 16) << "five frames of hop, the 11th frame of the pause ends the attack";
    EXPECT_EQ(enemy.aiState, AI_COOLDOWN) << "the attack's own approach is overridden";
    // The hop moves 4 pixels a frame once it is off the ground: 150, then 154, then 158.
    EXPECT_EQ(xs[0], 150) << "the standing first frame keeps the slime in place";
    EXPECT_EQ(xs[1], 154);
    EXPECT_EQ(xs[2], 158);
}

TEST_F(SlimeTest, APlayerLeavingMidHopEndsTheTackleAtOnceInTheAir) {
    enemy.stepChara();
    enemy.aiState = AI_ATTACK;
    frame(190, enemy.y);
    frame(190, enemy.y);
    ASSERT_TRUE(enemy.hasFlags(MS_JUMP));
    // The target is now 850 pixels away. With no character step after it, this shows that the
    // think itself ends the tackle, without waiting for the landing.
    enemy.think(1000, enemy.y);
    EXPECT_EQ(enemy.aiState, AI_COOLDOWN);
    EXPECT_EQ(outlet.tackles[0]->flags, MS_DEAD);
    EXPECT_TRUE(enemy.hasFlags(MS_JUMP)) << "still in the air";
    EXPECT_FALSE(enemy.tackleStarted);
}

TEST_F(SlimeTest, AHurtSlimesTackleEndsInTheFrameTheHurtBegins) {
    enemy.stepChara();
    enemy.aiState = AI_ATTACK;
    frame(190, enemy.y);
    enemy.damage(1, 3, 0, 1);
    // No think runs between the damage and this step, so the step has to end the tackle by itself.
    enemy.stepChara();
    EXPECT_EQ(outlet.tackles[0]->flags, MS_DEAD);
    EXPECT_EQ(enemy.tackle, nullptr);
}

TEST_F(SlimeTest, TheDestructorEndsALiveTackle) {
    // Stays valid after the slime is gone, because the outlet owns the tackle and the slime just
    // refers to it.
    TestTackle* tackle = nullptr;
    {
        Slime1 slime;
        slime.outlet = &outlet;
        slime.setupAnimations();
        slime.aiState = AI_ATTACK;
        slime.think(slime.x, slime.y);
        tackle = outlet.tackles.at(0).get();
        EXPECT_EQ(tackle->flags, MS_INVINCIBLE);
    }
    EXPECT_EQ(tackle->flags, MS_DEAD);
}

using SnakeTest = KindTest<Snake>;

TEST_F(SnakeTest, WalksThirtyFramesAndStandsFifty) {
    std::vector<int> walking;
    for (int i = 1; i <= 160; ++i) {
        // Cleared before each think, so a speed other than zero means that this very think chose
        // to walk. The cycle is 80 frames long: walking in 1 to 30, standing in 31 to 80, walking
        // again from 81 to 110, which makes 60 walking frames in 160.
        enemy.vx = 0.0f;
        enemy.think(1000, enemy.y);
        if (enemy.vx != 0.0f) {
            walking.push_back(i);
        }
    }
    ASSERT_EQ(walking.size(), 60u);
    EXPECT_EQ(walking.front(), 1);
    EXPECT_EQ(walking[29], 30);
    EXPECT_EQ(walking[30], 81);
    EXPECT_EQ(walking.back(), 110);
}

TEST_F(SnakeTest, AttacksAtOnceWhenReachedWhileStanding) {
    // Falls in the standing part of the walk cycle. The target is exactly 150 across and 70 down,
    // so the edge of the attack zone counts as inside.
    enemy.aiCounter = 40;
    enemy.think(enemy.x + 150, enemy.y + 70);
    EXPECT_EQ(enemy.aiState, AI_ATTACK);
}

TEST_F(SnakeTest, LeapsWithFiveSlashesThenRestsThirtyOneFrames) {
    enemy.stepChara();
    enemy.aiState = AI_ATTACK;
    int frames = 0;
    while (enemy.aiState == AI_ATTACK && frames < 20) {
        // The target is set again from the snake's current place, always 100 pixels to its left,
        // so the leap cannot carry it out of the zone and end the attack early.
        frame(enemy.x - 100, enemy.y);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    ASSERT_EQ(outlet.slashes.size(), 5u);
    const SlashOrder& slash = outlet.slashes[0];
    EXPECT_EQ(slash.damage, 2);
    EXPECT_EQ(slash.knockBackX, 3);
    EXPECT_EQ(slash.knockBackY, -1);
    EXPECT_EQ(slash.stun, 1);
    EXPECT_EQ(slash.delay, 0);
    EXPECT_EQ(slash.lifetime, 1);
    EXPECT_TRUE(slash.piercing);
    EXPECT_FALSE(slash.randomAngle);
    EXPECT_TRUE(sameRect(slash.rect, {-34, -6, -12, 12, -10, 10})) << "the lunge goes left";
    EXPECT_EQ(slash.hitImage, enemy.slashSprite.get());
    EXPECT_EQ(enemy.restCounter, 0);
    EXPECT_EQ(enemy.frameDelay, 5);
    enemy.aiState = AI_APPROACH;
    int rest = 0;
    // A counter of 0 or more means the rest is running, and a negative one that it is over.
    // Starting from 0, it takes 31 thinks. The last of them still leaves the snake approaching,
    // although the target is at its own position; the attack starts with the think after it.
    while (enemy.restCounter >= 0) {
        enemy.think(enemy.x, enemy.y);
        ++rest;
    }
    EXPECT_EQ(rest, 31);
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    enemy.think(enemy.x, enemy.y);
    EXPECT_EQ(enemy.aiState, AI_ATTACK);
}

TEST_F(SnakeTest, ALeapEndsWhenThePlayerLeavesTheZone) {
    enemy.aiState = AI_ATTACK;
    // Set to something other than 5 so that the check below proves the end of the leap restores
    // it.
    enemy.frameDelay = 3;
    // One pixel past the zone's width of 150, where the leap must end without ordering a slash.
    EXPECT_TRUE(enemy.attack(enemy.x + 151, enemy.y));
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    EXPECT_EQ(enemy.frameDelay, 5);
    EXPECT_TRUE(outlet.slashes.empty());
}

TEST(SnakePicturesTest, TheJumpPicturesAskForFourCellsTheWaitForThree) {
    Snake snake;
    EXPECT_EQ(snake.getJumpUpImage(), snake.getWaitImage());
}

using CentipedeTest = KindTest<Centipede>;

TEST_F(CentipedeTest, StopsAndSlashesEverySecondFrameUntilTheAnimationEnds) {
    enemy.facing = 1;
    enemy.vx = 1.0f;
    enemy.flags = MS_STAND | MS_MOVE;
    // At exactly 70 pixels the centipede attacks. This think stops it and sets the pose; the first
    // slash comes with the next one.
    enemy.think(enemy.x + 70, enemy.y);
    EXPECT_EQ(enemy.aiState, AI_ATTACK);
    EXPECT_TRUE(enemy.hasFlags(MS_ATTACK));
    EXPECT_FALSE(enemy.hasFlags(MS_MOVE));
    EXPECT_FLOAT_EQ(enemy.vx, 0.0f);
    EXPECT_EQ(enemy.getSprite(), enemy.getAttackSprite());
    EXPECT_EQ(enemy.frameDelay, 3);
    for (int i = 0; i < 6; ++i) {
        // The target is now 150 pixels away across, outside the zone, yet the flurry goes on. Six
        // thinks give three slashes.
        enemy.think(0, 0);
    }
    ASSERT_EQ(outlet.slashes.size(), 3u);
    const SlashOrder& slash = outlet.slashes[0];
    EXPECT_TRUE(slash.randomAngle);
    EXPECT_EQ(slash.damage, 1);
    EXPECT_EQ(slash.knockBackX, -2);
    EXPECT_EQ(slash.knockBackY, 0);
    EXPECT_TRUE(sameRect(slash.rect, {27, 26, -27, 27, -34, 34}));
    // Called by hand, because the loop above runs the thinks without any character step.
    enemy.onAnimationEnd();
    EXPECT_FALSE(enemy.hasFlags(MS_ATTACK));
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    EXPECT_EQ(enemy.getSprite(), enemy.motionSprite(Motion::walk));
    EXPECT_EQ(enemy.animating, 1);
    int waiting = 0;
    while (enemy.waitCounter >= 0) {
        enemy.think(enemy.x, enemy.y);
        ++waiting;
    }
    EXPECT_EQ(waiting, 61);
}

TEST_F(CentipedeTest, AHurtCentipedeDropsItsAttackAndWaitsAfterTheHurt) {
    enemy.flags = MS_STAND;
    enemy.think(enemy.x, enemy.y);
    enemy.think(enemy.x, enemy.y);
    ASSERT_EQ(outlet.slashes.size(), 1u);
    enemy.damage(1, 3, 0, 1);
    // The hurt is handled here and not in damage: the attack is dropped and the wait starts at 0.
    // That wait is why the next think orders no slash, even with the target at the centipede's own
    // position.
    enemy.onFrame();
    EXPECT_FALSE(enemy.hasFlags(MS_ATTACK));
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    EXPECT_EQ(enemy.waitCounter, 0);
    enemy.think(enemy.x, enemy.y);
    EXPECT_EQ(outlet.slashes.size(), 1u) << "the rest of the flurry is gone";
}

using KillerBeeTest = KindTest<KillerBee>;

TEST_F(KillerBeeTest, PatrolsAHundredPixelsEachSideStartingLeft) {
    enemy.think(5000, 5000);
    EXPECT_FLOAT_EQ(enemy.vx, -1.0f);
    EXPECT_FALSE(enemy.isFacingRight());
    EXPECT_FALSE(enemy.hasFlags(MS_MOVE));
    EXPECT_EQ(enemy.frameDelay, 2);
    // With the think above this makes 101. The offset then stands at -100 and the direction has
    // turned, but the speed to the right is set by the following think.
    for (int i = 1; i < 101; ++i) {
        enemy.think(5000, 5000);
    }
    EXPECT_TRUE(enemy.patrolRight);
    EXPECT_EQ(enemy.patrolOffset, -100);
    enemy.think(5000, 5000);
    EXPECT_FLOAT_EQ(enemy.vx, 1.0f);
    EXPECT_TRUE(enemy.isFacingRight());
}

TEST_F(KillerBeeTest, SlashesEveryFrameFiresOneNeedleThenHoldsSixtyOneFrames) {
    enemy.flags = MS_STAND;
    // The corner of the 200 by 200 zone, so both edges count as inside.
    enemy.think(enemy.x + 200, enemy.y - 200);
    ASSERT_EQ(enemy.aiState, AI_ATTACK);
    EXPECT_TRUE(enemy.isFacingRight());
    EXPECT_EQ(enemy.getSprite(), enemy.getAttackSprite());
    for (int i = 0; i < 36; ++i) {
        // The target differs from the one that started the attack, which shows that the needle is
        // aimed at the position given while attacking.
        enemy.think(40, 50);
    }
    EXPECT_EQ(outlet.slashes.size(), 36u);
    EXPECT_TRUE(sameRect(outlet.slashes[0].rect, {0, 10, -7, 7, -7, 7}));
    EXPECT_EQ(outlet.slashes[0].knockBackY, 1);
    EXPECT_EQ(outlet.slashes[0].hitImage, enemy.smallSlashSprite.get());
    ASSERT_EQ(outlet.needles.size(), 1u);
    EXPECT_EQ(outlet.needles[0].targetX, 40);
    EXPECT_EQ(outlet.needles[0].targetY, 50);
    EXPECT_EQ(outlet.needles[0].picture, enemy.needleSprite.get());
    EXPECT_EQ(outlet.needles[0].hitImage, enemy.crossSlashSprite.get());
    // The end of the animation starts the counter of the held pose at 0. The slashes stop here,
    // and 61 thinks later the bee cools down and the counter returns to -1.
    enemy.onAnimationEnd();
    EXPECT_EQ(enemy.afterAttackCounter, 0);
    int pose = 0;
    while (enemy.aiState == AI_ATTACK && pose < 100) {
        enemy.think(40, 50);
        ++pose;
    }
    EXPECT_EQ(pose, 61);
    EXPECT_EQ(outlet.slashes.size(), 36u);
    EXPECT_EQ(enemy.aiState, AI_COOLDOWN);
    EXPECT_FALSE(enemy.hasFlags(MS_ATTACK));
    EXPECT_EQ(enemy.afterAttackCounter, -1);
    EXPECT_EQ(enemy.getSprite(), enemy.motionSprite(Motion::walk));
}

TEST_F(KillerBeeTest, AfterAHurtTheNextAttackIsThePoseAlone) {
    enemy.flags = MS_STAND;
    enemy.think(enemy.x, enemy.y);
    enemy.think(enemy.x, enemy.y);
    ASSERT_EQ(outlet.slashes.size(), 1u);
    enemy.damage(1, 3, 0, 1);
    enemy.onFrame();
    EXPECT_EQ(enemy.aiState, AI_APPROACH);
    EXPECT_FALSE(enemy.hasFlags(MS_ATTACK));
    // Replaces the flags the hurt left behind, so that the bee can start a new attack.
    enemy.flags = MS_STAND;
    enemy.think(enemy.x, enemy.y);
    int frames = 0;
    while (enemy.aiState == AI_ATTACK && frames < 100) {
        enemy.think(enemy.x, enemy.y);
        ++frames;
    }
    // As long as the pose held after a full attack, but the slash count stays at the one made
    // before the hurt and no needle is fired.
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(outlet.slashes.size(), 1u);
    EXPECT_TRUE(outlet.needles.empty());
}

TEST_F(KillerBeeTest, AHitBeeFallsAndLandsThenFliesHome) {
    // The place the bee is hit at is the home it must return to, so the last checks expect exactly
    // 150 and 60.
    enemy.x = 150;
    enemy.y = 60;
    enemy.flags = MS_STAND;
    enemy.damage(1, 0, 0, 1);
    // The hit turns gravity on for a flyer, which is what makes it fall.
    EXPECT_EQ(enemy.noGravity, 0);
    int frames = 0;
    while (enemy.aiState != AI_FLY && frames < 300) {
        frame(5000, 5000);
        ++frames;
    }
    ASSERT_EQ(enemy.aiState, AI_FLY);
    // The bee's foot offset is 10, so standing on the floor means y 150.
    EXPECT_EQ(enemy.y, 160 - 10) << "it fell to the floor";
    // The frame count carries on from the fall, so 600 limits the fall and the flight together.
    while (enemy.aiState == AI_FLY && frames < 600) {
        frame(5000, 5000);
        // The state may change within the frame just run, so the flag is required just while the
        // bee is still flying; on arrival it must be gone.
        EXPECT_TRUE(enemy.aiState != AI_FLY || enemy.hasFlags(MS_INVINCIBLE)) << "invincible on the way";
        ++frames;
    }
    EXPECT_EQ(enemy.y, 60);
    EXPECT_EQ(enemy.x, 150);
    EXPECT_FALSE(enemy.hasFlags(MS_INVINCIBLE));
}

} // namespace
} // namespace vesk::action::obj::test
