/*
 * Checks how ManagedObjects fills, places and empties the lists of its object manager. The tests
 * act through ManagedObjects and then read the manager's lists and the player's fields directly.
 * Two kinds of ownership meet here: enemies and their attacks belong to the lists, while special
 * items are only lent to them and outlive a clearing.
 */
#include "game/action/managed_objects.h"

#include "foundation/exceptions.h"
#include "game/objects/collected_item.h"
#include "game/objects/manager_enemy_outlet.h"
#include "game/objects/slime1.h"
#include "tests/game/objects/manager_objects.h"

#include <gtest/gtest.h>

namespace vesk::action {
namespace {

// The log is declared before the objects because the factory keeps working with its address:
// members are built in this order and destroyed in reverse, so the log outlives its user.
class ManagedObjectsTest : public ::testing::Test {
protected:
    obj::test::Log log;
    ManagedObjects objects{{.screenWidth = 800, .screenHeight = 600},
                           std::make_unique<obj::test::LoggingFactory>(&log)};
};

TEST_F(ManagedObjectsTest, SpawnedEnemiesWaitDormantAtTheirPointWithDoubleGravity) {
    objects.spawnEnemy(obj::ENEMY_KILLER_BEE, 48, 80);
    obj::ObjectManager& manager = *objects.getManager();
    ASSERT_EQ(manager.dormantEnemies.size(), 1);
    const obj::Enemy& enemy = *manager.dormantEnemies[0];
    EXPECT_EQ(enemy.x, 48);
    EXPECT_EQ(enemy.y, 80);
    EXPECT_EQ(enemy.gravityScale, 2.0f);
    EXPECT_EQ(enemy.manager, &manager);
    try {
        // An id that names no enemy must throw before anything is stored, so the bee from above is
        // still the one entry afterwards.
        objects.spawnEnemy(5, 0, 0);
        FAIL() << "no exception";
    } catch (const zolt::excp::IllegalArgumentException& error) {
        EXPECT_EQ(std::u16string(error.getMessage()), u"不正な敵IDが指定されました。");
    }
    EXPECT_EQ(manager.dormantEnemies.size(), 1);
}

TEST_F(ManagedObjectsTest, ResetPlayerPutsThePlayerAtThePointFacingRightWithFullLifeAndTheCameraOnIt) {
    EXPECT_EQ(objects.getPlayerLife(), -1) << "no player yet";
    EXPECT_EQ(objects.getPlayerSkill(), -1);
    objects.getManager()->createPlayer();
    obj::Player& player = *objects.getManager()->getPlayer();
    // Life, flags, speed and facing are first moved away from their starting values, so that the
    // checks below can only pass if the reset writes them.
    player.life = 3;
    player.flags = obj::MS_DEAD;
    player.vx = 4.0f;
    player.facing = 0;
    objects.setCameraStageSize(2000, 1000);
    objects.resetPlayer(1000, 526);
    EXPECT_EQ(player.x, 1000);
    EXPECT_EQ(player.y, 526);
    EXPECT_EQ(objects.getPlayerLife(), 100);
    EXPECT_EQ(player.liberationTime, 1000);
    EXPECT_EQ(player.facing, 1);
    EXPECT_EQ(player.flags & obj::MS_DEAD, 0u);
    EXPECT_EQ(player.vx, 0.0f);
    EXPECT_EQ(player.receiver, objects.getManager()->getReceiver());
    // The camera centres the player: 1000 less half the screen width of 800 is 600, and the player
    // then appears at 1000 - 600 = 400.
    EXPECT_EQ(objects.getCamera()->x, 600);
    EXPECT_EQ(player.screenX, 400);
}

// A start, a restart or a map change is drawn before the next frame of play: the camera and every
// object's screen position follow the player at once.
TEST_F(ManagedObjectsTest, PlacingOrResettingThePlayerPutsTheMapsItemsOnTheScreen) {
    objects.getManager()->createPlayer();
    objects.setCameraStageSize(2000, 1000);
    obj::MedicinalHerb herb;
    herb.x = 1100;
    herb.y = 300;
    objects.addSpecialItem(&herb);
    objects.resetPlayer(1000, 526);
    // Screen position is map position less camera: 1100 - 600 = 500. After the move to 1600 the
    // camera is at 1200, the furthest right a stage of 2000 allows an 800 wide screen, and the
    // herb lies at 1100 - 1200 = -100, off the left edge.
    EXPECT_EQ(herb.screenX, 500);
    EXPECT_EQ(herb.screenY, 300 - objects.getCamera()->y);
    objects.placePlayer(1600, 526);
    EXPECT_EQ(objects.getCamera()->x, 1200);
    EXPECT_EQ(objects.getManager()->getPlayer()->screenX, 400);
    EXPECT_EQ(herb.screenX, -100);
    // The herb is a local and is destroyed before the fixture's objects, so the list must let go
    // of it first.
    objects.clearMapObjects();
}

TEST_F(ManagedObjectsTest, RestartDeletesTheStagesObjectsButLetsTheSpecialItemsGo) {
    obj::MedicinalHerb herb;
    objects.spawnEnemy(obj::ENEMY_SLIME1, 0, 0);
    objects.addSpecialItem(&herb);
    obj::ObjectManager& manager = *objects.getManager();
    // The list takes over the raw pointer, and the restart has to delete it. The herb lives on the
    // stack, so deleting it in the same way would be an error.
    manager.activeEnemies.add(manager.createEnemy(obj::ENEMY_SNAKE).release());
    objects.clearForRestart();
    EXPECT_EQ(manager.dormantEnemies.size(), 0);
    EXPECT_EQ(manager.activeEnemies.size(), 0);
    EXPECT_EQ(manager.specialItems.size(), 0) << "the herb is the stage's and stays alive";
    objects.addSpecialItem(&herb);
    objects.clearMapObjects();
    EXPECT_EQ(manager.specialItems.size(), 0);
}

TEST_F(ManagedObjectsTest, ARestartInTheMiddleOfASlimesHopDeletesTheSlimeBeforeItsTackle) {
    obj::ObjectManager& manager = *objects.getManager();
    auto slime = std::make_unique<obj::Slime1>();
    slime->manager = &manager;
    slime->outlet = &manager.getEnemyOutlet();
    slime->setupAnimations();
    slime->aiState = obj::AI_ATTACK;
    // With the attack state set by hand, one call is enough to start the hop. The tackle is then
    // known in two places, the slime's own pointer and the manager's attack list, which is why the
    // order of deletion matters.
    slime->think(slime->x, slime->y);
    ASSERT_NE(slime->tackle, nullptr);
    ASSERT_EQ(manager.enemyAttacks.size(), 1);
    manager.activeEnemies.add(slime.release());
    objects.clearForRestart();
    EXPECT_TRUE(manager.activeEnemies.empty());
    EXPECT_TRUE(manager.enemyAttacks.empty());
}

} // namespace
} // namespace vesk::action
