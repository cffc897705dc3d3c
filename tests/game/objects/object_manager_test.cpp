/*
 * Runs the object manager for single frames against a small map and checks the order of the work,
 * the camera, collisions, pickups, pushing and the loading of shared pictures. The fixture wires
 * stage, camera, settings and player data into the manager, creates a logging player, lets it land
 * and empties the log, so each case starts from a standing player at x 100. Cases then put logging
 * enemies, attacks or items straight into the manager's lists, call update and read the log, the
 * lists and the objects' fields. Loading cases add a recording device, queued images and packed
 * picture files on top of the same fixture.
 */
#include "game/objects/object_manager.h"

#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "game/action/player_data.h"
#include "game/action/texture_cache.h"
#include "game/app/game_settings.h"
#include "game/objects/manager_enemy_outlet.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_interface.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "tests/game/objects/manager_objects.h"
#include "tests/game/stage/map_fixture.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

using stage::test::terrainMap;

// An input device whose word the test sets.
class WordInput : public zolt::dxt::event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override { return word; }
    zolt::dxt::event::ButtonState getState(int) override { return zolt::dxt::event::BUTTON_IDLE; }
    void update() override {}

    int word = 0;
};

// Builds 20 rows of 40 cells; at 32 pixels a cell that is 1280 x 640, which the camera's stage
// size in the fixture has to match. The floor is two rows thick, so a hole needs both 18 and 19
// opened.
std::vector<std::string> mapRows() {
    std::vector<std::string> rows(18, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

// Row 18 begins at 576 and the character's sole lies 16 below its position, which gives 560.
constexpr int FLOOR_Y = 18 * 32 - 16; // a character standing on row 18

// A 1280 x 640 map with its floor on row 18, an 800 x 600 camera and the manager wired to both.
class ManagerTest : public ::testing::Test {
protected:
    // The manager receives plain pointers to the other members here. They have to be set before
    // createPlayer and the first update, because the player gets its player data from the manager
    // and the frame reads the stage and the camera.
    ManagerTest() : stage(terrainMap(mapRows(), 32, 32, 800, 600)) {
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.stageWidth = 1280;
        camera.stageHeight = 640;
        camera.marginX = 100;
        camera.marginY = 100;
        manager.stage = &stage;
        manager.camera = &camera;
        manager.playerData = &playerData;
        manager.settings = &settings;
        // The factory has to be in place before createPlayer, which asks it for the player.
        manager.setObjectFactory(std::make_unique<LoggingFactory>(&log));
        manager.createPlayer();
        player().x = 100;
        player().y = FLOOR_Y;
        // One frame without input lands the player, leaving its flags at MS_STAND. Clearing the
        // log afterwards keeps the entries of this frame out of what a test compares; the stage's
        // record of move event checks is not cleared and still holds one.
        manager.update(nullptr);
        log.clear();
    }

    Player& player() { return *manager.getPlayer(); }
    // Adds the enemy straight to the active list, so it takes part in the next frame without
    // passing the wake-up check of dormant ones. The manager pointer is set by hand because
    // createEnemy is bypassed. Use the returned reference only while the enemy is still in the
    // list.
    LoggingEnemy& addActiveEnemy(const std::string& name, int x, int y = FLOOR_Y) {
        auto* enemy = new LoggingEnemy(&log, name);
        enemy->manager = &manager;
        enemy->x = x;
        enemy->y = y;
        manager.activeEnemies.add(enemy);
        return *enemy;
    }
    // The caller picks list and kind separately, and the two have to agree: a player attack
    // belongs in playerAttacks and an enemy attack in enemyAttacks. A plain attack leaves its list
    // when it hits, so the reference is good for setting fields before the frame rather than for
    // reading them after it.
    LoggingAttack& addAttack(zolt::util::PointerList<AttackObject>& list, ObjectKind kind,
                             const std::string& name, int x, int y = FLOOR_Y) {
        auto* attack = new LoggingAttack(kind, &log, name);
        attack->manager = &manager;
        attack->x = x;
        attack->y = y;
        list.add(attack);
        return *attack;
    }
    int countOf(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    platform::files::test::TemporaryDirectory directory;
    GameSettings settings;
    FixedStage stage;
    Camera camera;
    data::PlayerData playerData;
    Log log;
    // Declared last so that it is destroyed first, while the stage, camera, settings and log it
    // points to still exist.
    ObjectManager manager;
};

TEST_F(ManagerTest, CreatedPlayerBelongsToTheManager) {
    EXPECT_EQ(player().manager, &manager);
    EXPECT_FLOAT_EQ(player().gravityScale, 2.0f);
    EXPECT_EQ(player().playerData, &playerData);
    EXPECT_EQ(player().flags, MS_STAND) << "the first frame landed it";
    EXPECT_EQ(player().y, FLOOR_Y);
}

// The attack "p" lies at 0,0, far from both enemies, so it acts without a hit entry, while "e"
// lies on the player. The expected log shows that each enemy thinks and steps before the next one
// starts, and that hits are settled after both attack lists have acted.
TEST_F(ManagerTest, OneFrameRunsEveryObjectInItsOrder) {
    WordInput input;
    input.word = 1;
    addActiveEnemy("a", 600);
    addActiveEnemy("b", 700);
    addAttack(manager.playerAttacks, KIND_PLAYER_ATTACK, "p", 0, 0);
    addAttack(manager.enemyAttacks, KIND_ENEMY_ATTACK, "e", player().x, player().y);
    manager.update(&input);
    EXPECT_EQ(log, (Log{"input", "player", "think a", "step a", "think b", "step b", "attack p", "attack e",
                        "hit e"}));
    // Two checks are recorded: one from the fixture's landing frame and one from this frame. Each
    // holds x, y and whether up is held, here 100, 560 and 1.
    ASSERT_EQ(stage.moveEventChecks.size(), 2u);
    EXPECT_EQ(stage.moveEventChecks.back(), (std::vector<std::int32_t>{100, FLOOR_Y, 1})) << "up held";
    manager.update(nullptr);
    EXPECT_EQ(stage.moveEventChecks.back()[2], 0) << "no input, no up";
}

// Centring on 900 would give 900 - 400 = 500, but the map ends at 1280 - 800 = 480. Vertically 560
// - 300 = 260 is cut to 640 - 600 = 40. Screen positions are map positions minus these clamped
// values, so the player appears at 420 and 520.
TEST_F(ManagerTest, ScreenPositionsFollowTheCamera) {
    player().x = 900;
    LoggingEnemy& enemy = addActiveEnemy("a", 1000);
    manager.update(nullptr);
    EXPECT_EQ(camera.x, 480) << "clamped at the map's right limit";
    EXPECT_EQ(camera.y, 40);
    EXPECT_EQ(player().screenX, 900 - 480);
    EXPECT_EQ(player().screenY, FLOOR_Y - 40);
    EXPECT_EQ(enemy.screenX, 1000 - 480);
    EXPECT_EQ(stage.map->getScrollX(), 480);
    // The receiver takes the player's map position, not its screen position.
    EXPECT_EQ(manager.getReceiver()->x, 900);
}

// On a wide stage the camera lies at 600 - 400 = 200 for both facings. Narrowing the stage to 640
// makes the right limit 640 - 800 = -160, and that limit wins over 0, so the camera goes negative.
TEST_F(ManagerTest, CameraLeadsThePlayerByItsFacing) {
    player().x = 600;
    player().facing = 1;
    manager.updateCamera();
    EXPECT_EQ(camera.x, 200);
    player().facing = 0;
    manager.updateCamera();
    EXPECT_EQ(camera.x, 200) << "half of an even screen either way";
    camera.stageWidth = 640;
    manager.updateCamera();
    EXPECT_EQ(camera.x, -160) << "a stage narrower than the screen";
    // The y passed in is the point to centre on: 100 - 300 is raised to 0, and 500 - 300 = 200 is
    // cut to 640 - 600 = 40. The last call uses a stage 2000 high, so that its limit of 1400 does
    // not hide the value taken from the player, 560 - 300 = 260.
    EXPECT_EQ(manager.clampCameraY(100, 640), 0);
    EXPECT_EQ(manager.clampCameraY(500, 640), 40);
    EXPECT_EQ(manager.clampCameraY(-1, 2000), FLOOR_Y - 300) << "a negative y takes the player's";
}

// With the player at 100 the camera is at 0, so the view widened by marginX ends at 900. The enemy
// reaches 8 pixels to the right: at 893 its edge is 901 and it sleeps on, at 892 the edge is 900
// and it wakes.
TEST_F(ManagerTest, DormantEnemyWakesOnlyWhollyInsideTheWidenedView) {
    auto* enemy = new LoggingEnemy(&log, "d");
    enemy->setupAnimations();
    // Makes the damage picture transparent so that the 255 read later can only come from waking,
    // which restores the alpha.
    enemy->motionSprite(Motion::damage)->setAlpha(0);
    enemy->x = 800 + 100 - 8 + 1; // right edge one pixel past the widened view
    enemy->y = FLOOR_Y;
    manager.dormantEnemies.add(enemy);
    manager.update(nullptr);
    EXPECT_EQ(manager.dormantEnemies.size(), 1);
    EXPECT_EQ(countOf("think d"), 0);
    enemy->x -= 1;
    manager.update(nullptr);
    EXPECT_EQ(manager.dormantEnemies.size(), 0);
    ASSERT_EQ(manager.activeEnemies.size(), 1);
    EXPECT_EQ(enemy->motionSprite(Motion::damage)->getAlpha(), 255);
    EXPECT_EQ(countOf("think d"), 1) << "it acts in the frame it wakes";
}

TEST_F(ManagerTest, FinishedEnemiesAreRemoved) {
    LoggingEnemy& enemy = addActiveEnemy("a", 300);
    // An enemy already marked as dying leaves the list within one frame. Its reference is not used
    // after the update.
    enemy.dying = true;
    manager.update(nullptr);
    EXPECT_TRUE(manager.activeEnemies.empty());
}

// The attack at 402 reaches 10 pixels each way and so overlaps both enemies, at 400 and 405. A
// piercing attack costs each of them 10 life and stays in the list; a plain one is used up by the
// first enemy in list order, leaving 80 and 90.
TEST_F(ManagerTest, PiercingAttackHitsEveryEnemyAndPlainOneOnlyTheFirst) {
    LoggingEnemy& first = addActiveEnemy("a", 400);
    LoggingEnemy& second = addActiveEnemy("b", 405);
    addAttack(manager.playerAttacks, KIND_PLAYER_ATTACK, "pierce", 402).piercing = true;
    manager.update(nullptr);
    EXPECT_EQ(first.life, 90);
    EXPECT_EQ(second.life, 90);
    EXPECT_EQ(manager.playerAttacks.size(), 1);
    // Clears the state the first hit left on the enemies, so the second attack meets them
    // standing. The piercing attack has to go as well, or it would add its own hits to the next
    // frame.
    first.flags = second.flags = MS_STAND;
    manager.playerAttacks.deleteAll();
    addAttack(manager.playerAttacks, KIND_PLAYER_ATTACK, "plain", 402);
    manager.update(nullptr);
    EXPECT_EQ(first.life, 80);
    EXPECT_EQ(second.life, 90);
    EXPECT_TRUE(manager.playerAttacks.empty());
}

TEST_F(ManagerTest, InertAttackHitsNothing) {
    LoggingEnemy& enemy = addActiveEnemy("a", 400);
    // The flag sits on the attack, not on the enemy: an attack marked invincible overlaps its
    // target without hitting it.
    addAttack(manager.playerAttacks, KIND_PLAYER_ATTACK, "inert", 400).flags = MS_INVINCIBLE;
    manager.update(nullptr);
    EXPECT_EQ(enemy.life, 100);
    EXPECT_EQ(countOf("hit inert"), 0);
}

// Both attacks lie on the player, but the first to land is removed and ends the matter for that
// frame. The second stays in the list unused and lands in the next frame, so life goes 100, 90, 80
// rather than straight to 80.
TEST_F(ManagerTest, OnlyOnePlainEnemyAttackLandsPerFrame) {
    addAttack(manager.enemyAttacks, KIND_ENEMY_ATTACK, "one", 100);
    addAttack(manager.enemyAttacks, KIND_ENEMY_ATTACK, "two", 100);
    manager.update(nullptr);
    EXPECT_EQ(player().life, 90);
    ASSERT_EQ(manager.enemyAttacks.size(), 1);
    EXPECT_EQ(static_cast<LoggingAttack*>(manager.enemyAttacks[0])->name, "two");
    manager.update(nullptr);
    EXPECT_EQ(player().life, 80) << "a reeling player can still be hit";
    // The flag is added to the others, so the player keeps its current state and differs just in
    // being invincible.
    player().flags |= MS_INVINCIBLE;
    addAttack(manager.enemyAttacks, KIND_ENEMY_ATTACK, "three", 100);
    manager.update(nullptr);
    EXPECT_EQ(player().life, 80) << "an invincible one cannot";
}

TEST_F(ManagerTest, HealingIsCappedAndConsumedEvenAtFullLife) {
    // A cherry gives 20, capped at 100: from 100 it stays 100, from 90 it becomes 100 and from 50
    // it becomes 70. The item is gone in all three cases, even when it healed nothing.
    for (int startLife : {100, 90, 50}) {
        player().life = startLife;
        auto* cherry = new Cherry;
        cherry->x = player().x;
        cherry->y = player().y;
        manager.healItems.add(cherry);
        manager.update(nullptr);
        EXPECT_EQ(player().life, std::min(startLife + 20, 100)) << startLife;
        EXPECT_TRUE(manager.healItems.empty());
    }
}

TEST_F(ManagerTest, CherryExpiringInItsLastFrameIsNotPickedUp) {
    auto* cherry = new Cherry;
    cherry->lifetime = 600;
    // The frame raises the age from 599 to 600, the lifetime, and the cherry is dropped before the
    // pickup is tried. It lies on the player, so the unchanged 50 is due to this order and not to
    // distance.
    cherry->age = 599;
    cherry->x = player().x;
    cherry->y = player().y;
    manager.healItems.add(cherry);
    player().life = 50;
    manager.update(nullptr);
    EXPECT_EQ(player().life, 50);
    EXPECT_TRUE(manager.healItems.empty());
}

TEST_F(ManagerTest, HerbIsCollectedEvenByAnInvinciblePlayerAndStaysWithTheStage) {
    // The herb lives on the stack, so the special item list must let go of it without deleting it.
    // That is also why its flags can still be read after the frame.
    MedicinalHerb herb;
    herb.x = player().x + 10;
    herb.y = player().y;
    manager.specialItems.add(&herb);
    player().flags |= MS_INVINCIBLE;
    manager.update(nullptr);
    EXPECT_EQ(playerData.getItems(), std::vector<std::int32_t>{ITEM_HERB});
    EXPECT_EQ(herb.flags, MS_DEAD);
    EXPECT_TRUE(manager.specialItems.empty());
}

// The vector owns the herbs and keeps them alive after the manager has dropped them. Each turn
// looks at the count before its own pickup, so hasAllHerbs is seen false with 0 to 4 herbs and
// true after the fifth.
TEST_F(ManagerTest, FiveHerbsPickedUpClearTheStage) {
    std::vector<std::unique_ptr<MedicinalHerb>> herbs;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(playerData.hasAllHerbs());
        herbs.push_back(std::make_unique<MedicinalHerb>());
        herbs.back()->x = player().x;
        herbs.back()->y = player().y;
        manager.specialItems.add(herbs.back().get());
        manager.update(nullptr);
    }
    EXPECT_TRUE(playerData.hasAllHerbs());
}

TEST_F(ManagerTest, DownAndJumpDropThroughAOneWayFloorOnly) {
    WordInput input;
    // Bit 2 is down. Holding it with jump asks to drop through the floor, and on a solid one the
    // player neither drops nor jumps.
    input.word = 2 | settings.jumpKey;
    manager.update(&input);
    EXPECT_EQ(player().y, FLOOR_Y) << "a solid floor holds";
    // At x 100 the player stands over column 3 and, reaching 8 pixels to each side, over the end
    // of column 2. Changing 2 to 4 puts every cell under it on the one-way block.
    for (int col = 2; col <= 4; ++col) {
        stage.map->getLayer(stage::LayerKind::footing)->setCell(col, 18, stage::BLOCK_ONE_WAY);
    }
    manager.update(&input);
    EXPECT_GT(player().y, FLOOR_Y);
    EXPECT_TRUE(player().hasFlags(MS_JUMP));
}

// Both floor rows are opened under the player, so it falls out of the map. The loop ends when
// update returns true and its limit of 200 frames keeps a missing report from hanging the run.
TEST_F(ManagerTest, InputIsIgnoredBelowTheMapAndTheFallIsReported) {
    for (int col = 2; col <= 4; ++col) {
        stage.map->getLayer(stage::LayerKind::footing)->setCell(col, 18, 0);
        stage.map->getLayer(stage::LayerKind::footing)->setCell(col, 19, 0);
    }
    WordInput input;
    bool fell = false;
    for (int frame = 0; frame < 200 && !fell; ++frame) {
        fell = manager.update(&input);
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(player().life, 0);
    // Drops the input entries of the fall, so the count covers just the frame in which the player
    // is below the map.
    log.clear();
    manager.update(&input);
    EXPECT_EQ(countOf("input"), 0);
}

// While at least one enemy reels, updateCombo adds the hit counts of all active enemies to the
// running total and sets them to zero. The first total is 2 + 1 = 3, although the second enemy
// only stands. One more hit gives 4, which would be 5 if the second count had not been cleared.
// Once nobody reels the total falls back to 0.
TEST_F(ManagerTest, ComboGrowsWhileAnEnemyReels) {
    LoggingEnemy& first = addActiveEnemy("a", 500);
    LoggingEnemy& second = addActiveEnemy("b", 600);
    first.hitCount = 2;
    second.hitCount = 1;
    EXPECT_EQ(manager.updateCombo(), 0) << "nobody reels";
    first.flags = MS_DAMAGE;
    first.hitCount = 2;
    second.hitCount = 1;
    EXPECT_EQ(manager.updateCombo(), 3);
    first.hitCount = 1;
    EXPECT_EQ(manager.updateCombo(), 4);
    EXPECT_EQ(first.hitCount, 0);
    first.flags = MS_STAND;
    EXPECT_EQ(manager.updateCombo(), 0);
}

// Both characters reach 8 pixels to each side, so touching edges lie 16 apart. The heavier enemy
// at 110 holds its place and the player goes from 100 to 94. With equal weights the enemy gives
// way instead, from 110 to 104, on the side where it already stood.
TEST_F(ManagerTest, LighterPlayerIsPushedOutOfAHeavierEnemy) {
    LoggingEnemy& enemy = addActiveEnemy("a", 110);
    enemy.weight = 8;
    manager.update(nullptr);
    EXPECT_EQ(player().x, 110 - 16) << "its right edge at the enemy's left edge";
    enemy.weight = 5;
    player().x = 120;
    manager.update(nullptr);
    EXPECT_EQ(enemy.x, 120 - 16) << "an equal weight moves the enemy";
}

// A shift changes map and screen positions together, so the player goes from 100 to 60 and its
// screenX drops by the same 40. The active enemy goes from 500 to 460 and the attack's y from 10
// to 13, while the dormant enemy stays at 1200.
TEST_F(ManagerTest, ShiftMovesEverythingButTheDormantAndTheReceiver) {
    LoggingEnemy& active = addActiveEnemy("a", 500);
    auto* dormant = new LoggingEnemy(&log, "d");
    dormant->x = 1200;
    manager.dormantEnemies.add(dormant);
    LoggingAttack& attack = addAttack(manager.playerAttacks, KIND_PLAYER_ATTACK, "p", 10, 10);
    const int receiverX = manager.getReceiver()->x;
    const int screenX = player().screenX;
    manager.shiftAll(-40, 3);
    EXPECT_EQ(player().x, 60);
    EXPECT_EQ(player().screenX, screenX - 40);
    EXPECT_EQ(active.x, 460);
    EXPECT_EQ(attack.y, 13);
    EXPECT_EQ(dormant->x, 1200);
    EXPECT_EQ(manager.getReceiver()->x, receiverX);
}

TEST_F(ManagerTest, UnknownEnemyIdAndMissingPlayerAreRefused) {
    try {
        manager.createEnemy(5);
        // Reached just when nothing was thrown; without it a call that returns normally would
        // pass.
        ADD_FAILURE();
    } catch (const zolt::excp::IllegalArgumentException& error) {
        EXPECT_EQ(std::u16string(error.getMessage()), u"不正な敵IDが指定されました。");
    }
    EXPECT_EQ(manager.createEnemy(ENEMY_CENTIPEDE)->kind, KIND_ENEMY);
    // This manager has no stage, camera or settings either, so update has to return before it
    // touches them. Asking for the facing throws instead, since there is no value to give.
    ObjectManager empty;
    try {
        empty.getPlayerFacing();
        ADD_FAILURE();
    } catch (const zolt::excp::NullPointerException& error) {
        EXPECT_EQ(std::u16string(error.getMessage()), u"プレイヤーが設定されていません。");
    }
    EXPECT_FALSE(empty.update(nullptr)) << "a manager without a player runs nothing";
    EXPECT_EQ(manager.getPlayerFacing(), player().facing);
}

// The kinds are made in rising id order starting at 1, and each enemy is tied to the manager like
// one from createEnemy.
TEST_F(ManagerTest, PreloadMakesOneOfEachEnemyKind) {
    manager.preloadEnemyKinds();
    ASSERT_EQ(manager.preload.size(), 4);
    EXPECT_EQ(manager.preload[3]->manager, &manager);
    EXPECT_EQ(static_cast<LoggingEnemy*>(manager.preload[0])->name, "kind 1");
}

TEST_F(ManagerTest, NullEntriesAreDroppedNotFollowed) {
    manager.activeEnemies.add(nullptr);
    manager.dormantEnemies.add(nullptr);
    manager.playerAttacks.add(nullptr);
    manager.healItems.add(nullptr);
    manager.specialItems.add(nullptr);
    manager.spirits.add(nullptr);
    // shiftAll and updateCombo run before update, while the null entries are still in the lists,
    // so both have to step over them. The update afterwards is what removes them.
    manager.shiftAll(1, 1);
    EXPECT_EQ(manager.updateCombo(), 0);
    manager.update(nullptr);
    EXPECT_TRUE(manager.activeEnemies.empty());
    EXPECT_TRUE(manager.dormantEnemies.empty());
    EXPECT_TRUE(manager.playerAttacks.empty());
    EXPECT_TRUE(manager.specialItems.empty());
}

// A spirit that stays where it is put.
class StillSpirit : public EvilSpirit {
public:
    // Reports the end once its power is used up. homeTo counts calls without moving, so the
    // spirit's position and the number of pulls stay under the test's control.
    bool update() override { return power <= 0; }
    void homeTo(std::int32_t, std::int32_t) override { ++homings; }
    int homings = 0;
};

TEST_F(ManagerTest, SoakingReceiverDrainsASpiritOnItsPosition) {
    auto* spirit = new StillSpirit;
    spirit->power = 250;
    manager.spirits.add(spirit);
    EvilSpiritReceiver& receiver = *manager.getReceiver();
    manager.update(nullptr);
    EXPECT_EQ(spirit->homings, 0) << "an idle receiver attracts nothing";
    EXPECT_EQ(receiver.soakGauge, 0);
    // The soaking receiver follows the player, so the spirit placed on the player lies on the
    // receiver. Whole-number division makes 250 / 100 = 2, squared 4, which leaves 246 and a scale
    // of 246 / 100. The gauge has room for 2 from 998, less than the 4 drained, so its cap shows.
    receiver.flags = MS_SOAK;
    spirit->x = player().x;
    spirit->y = player().y;
    receiver.soakGauge = 998;
    manager.update(nullptr);
    EXPECT_EQ(spirit->homings, 1);
    EXPECT_EQ(spirit->power, 246) << "(250 / 100) squared";
    EXPECT_FLOAT_EQ(spirit->scale, 2.46f);
    EXPECT_EQ(receiver.soakGauge, 1000) << "the gauge stops at 1000";
    EXPECT_EQ(receiver.burstCounter, 0);
}

class ManagerLoadTest : public ManagerTest {
protected:
    // The password has to match the key writePicture packs with, and the cache has to be wired
    // before load is called. Four white 8 x 8 images wait in the decoder, which hands out queued
    // results instead of decoding real picture data.
    ManagerLoadTest() {
        zolt::security::PasswordStore::setPassword("ztx", static_cast<std::int32_t>(KEY));
        manager.textureCache = &cache;
        for (int i = 0; i < 4; ++i) {
            decoder.queueImage({8, 8, std::vector<std::uint32_t>(64, 0xFFFFFFFF)});
        }
    }
    void writePicture(const std::string& name) {
        // The name includes its folder, which has to exist before the file can be written.
        std::filesystem::create_directories((directory.path() / name).parent_path());
        directory.writeFile(name, zolt::dxt::test::packImage("image", {1, 0, 8, 8, 5}, KEY));
    }

    static constexpr std::uint32_t KEY = 0x7A6F6C74;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::gfx::test::ScriptedImageDecoder decoder{script};
    // Declared after the decoder it installs, so the installation ends before the decoder is
    // destroyed.
    platform::ScopedBackend<platform::gfx::ImageDecoder> installed{decoder};
    TextureCache cache;
};

// The enemies are preloaded first so that load has something to empty. The marker is a texture one
// pixel wide that load also hands to the existing player, and the factory is asked for the spirit
// textures once.
TEST_F(ManagerLoadTest, LoadsTheSharedPicturesAndEmptiesThePreloadList) {
    writePicture("image/cherry.ztx");
    writePicture("image/power_piece.ztx");
    manager.preloadEnemyKinds();
    manager.load(device);
    ASSERT_NE(manager.getMarkerTexture(), nullptr);
    EXPECT_EQ(manager.getMarkerTexture()->getImageWidth(), 1);
    EXPECT_EQ(manager.getMarkerTexture()->getAlpha(), 0xFF) << "0xFF191970";
    EXPECT_EQ(player().markerTexture, manager.getMarkerTexture());
    EXPECT_TRUE(manager.preload.empty());
    EXPECT_NE(cache.find(u"image/cherry.ztx"), nullptr);
    EXPECT_NE(manager.getReceiver()->pieceTexture, nullptr);
    EXPECT_EQ(countOf("spirits"), 1);
}

TEST_F(ManagerLoadTest, LoadMakesTheEnemiesLifeBarDrawer) {
    writePicture("image/cherry.ztx");
    writePicture("image/power_piece.ztx");
    zolt::dxt::DirectGraphics graphics(&device);
    graphics.startSprite();
    // Before load there is no display, and the call has to return without drawing.
    manager.drawLifeBar(graphics, 50, 20, 10, 1, 2);
    EXPECT_TRUE(device.spriteDraws().empty()) << "no life bar before load";
    EXPECT_EQ(manager.getLifeDisplay(), nullptr);
    manager.load(device);
    ASSERT_NE(manager.getLifeDisplay(), nullptr);
    ASSERT_NE(manager.getLifeDisplay()->getFrontTexture(), nullptr);
    manager.drawLifeBar(graphics, 50, 20, 10, 1, 2);
    graphics.endSprite();
    // Each bar is two draws, the front one second. Life 1 of 2 on a width of 10 scales the front
    // to 10 * 1 / 2 = 5, and the bar starts at 50 - 10 / 2 = 45, so it is centred on the x passed
    // in.
    ASSERT_EQ(device.spriteDraws().size(), 2u);
    EXPECT_EQ(device.spriteDraws()[1].texture, manager.getLifeDisplay()->getFrontTexture()->getTexture());
    EXPECT_FLOAT_EQ(device.spriteDraws()[1].scaling.x, 5.0f);
    EXPECT_FLOAT_EQ(device.spriteDraws()[1].translation.x, 45.0f);
    // Without this the draws of the first bar would be counted with those of the second, which at
    // life 2 of 2 fills the whole width of 10.
    device.clearDraws();
    graphics.startSprite();
    manager.getEnemyOutlet().drawLifeBar(graphics, 50, 20, 10, 2, 2);
    graphics.endSprite();
    ASSERT_EQ(device.spriteDraws().size(), 2u) << "the enemies' outlet draws with the same display";
    EXPECT_FLOAT_EQ(device.spriteDraws()[1].scaling.x, 10.0f);
}

TEST_F(ManagerLoadTest, MissingPictureIsReportedByTheLoader) {
    // One of the two shared pictures exists, so the exception comes from the absent second one and
    // load does not carry on without it.
    writePicture("image/cherry.ztx");
    EXPECT_THROW(manager.load(device), zolt::excp::FileNotFoundException);
}

// The map is 4 x 2 cells of 32, or 128 x 64. With no picture the attack's cell shrinks to a point,
// and touching an edge is not overlapping: x 0 is outside and 1 inside, 127 inside and 128
// outside. The log may be null because nothing here makes the attack write.
TEST(InsideMapTest, CellRectangleMustOverlapTheMap) {
    FixedStage stage(terrainMap({"....", "...."}));
    zolt::dxt::material::TextureState noPicture(false);
    LoggingAttack attack(KIND_ENEMY_ATTACK, nullptr, "x");
    attack.setAnimation(&noPicture);
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case c : {Case{1, 1, true}, Case{0, 5, false}, Case{127, 63, true}, Case{128, 10, false},
                         Case{10, 64, false}, Case{-1, 10, false}, Case{0, -1, false}}) {
        attack.x = c.x;
        attack.y = c.y;
        EXPECT_EQ(ObjectManager::isInsideMap(attack, stage), c.inside) << c.x << "," << c.y;
    }
    // A stage without a map has no inside, so the answer is false rather than a failed access.
    EXPECT_FALSE(ObjectManager::isInsideMap(attack, FixedStage{}));
}

} // namespace
} // namespace vesk::action::obj::test
