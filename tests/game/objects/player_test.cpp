/*
 * Runs Kaya through whole frames of an ObjectManager and checks the exact positions, flags,
 * counters and attacks that come out. PlayerTest builds the world: it packs white pictures under a
 * key, lets Kaya load them, sets her on the floor and lets two frames pass. A test then calls
 * frame with a word of key bits, which passes through HeldInput to become presses and releases
 * before the manager updates. Since presses count by frame, the number of frames between two calls
 * is part of what a test states. A few tests call Kaya's methods directly instead, to look at a
 * state before a frame can change it.
 */
#include "game/objects/kaya32.h"

#include "content/tools/pictures/pictures.h"
#include "foundation/password_store.h"
#include "game/action/player_data.h"
#include "game/action/scene_link.h"
#include "game/action/texture_cache.h"
#include "game/app/game_settings.h"
#include "game/objects/attack_effect.h"
#include "game/objects/attacks.h"
#include "game/objects/object_manager.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_repeat.h"
#include "graphics/input/input_word.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "platform/system/test/recording_debug_output.h"
#include "sound/sound_manager.h"
#include "tests/game/objects/counting_sound.h"
#include "tests/game/objects/manager_objects.h"
#include "tests/game/stage/map_fixture.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

namespace input = zolt::dxt::event;
using stage::test::terrainMap;

// The fixture gives this one value both to the password store and to packImage. The two uses must
// stay equal, or the pictures could not be opened with the stored password.
constexpr std::uint32_t KEY = 0x7A6F6C74;
constexpr int LEFT = input::INPUT_LEFT;
constexpr int RIGHT = input::INPUT_RIGHT;
constexpr int DOWN = input::INPUT_DOWN;
// The bindings of a first run: the settings read in an empty folder, so that no settings file of the
// working folder is read, nor one written there.
std::unique_ptr<const GameSettings> firstRunSettings() {
    // The folder must exist while the settings are built. The return value is complete before this
    // local is destroyed, so the order holds without a further variable.
    const platform::files::test::TemporaryDirectory empty;
    return std::make_unique<const GameSettings>();
}
// These namespace variables are initialised from top to bottom: the settings first, then the
// reference to them, then the key bits copied out. Moving ATTACK, JUMP or SKILL above this line
// would read through an empty pointer.
const std::unique_ptr<const GameSettings> FIRST_RUN = firstRunSettings();
const GameSettings& DEFAULT_KEYS = *FIRST_RUN;
const int ATTACK = DEFAULT_KEYS.attackKey;
const int JUMP = DEFAULT_KEYS.jumpKey;
const int SKILL = DEFAULT_KEYS.skillKey;

// A device whose word the test holds; its bits repeat as the action scene binds them.
class HeldInput : public input::InputRepeat {
public:
    HeldInput() {
        // Attack and skill are reported once per press, so a test that wants a second attack must
        // let go of the key for a frame first.
        for (int bit : {LEFT, RIGHT, ATTACK, SKILL, DEFAULT_KEYS.pauseKey}) {
            setRepeat(bit, input::REPEAT_ONCE, 0, 0, 0);
        }
        // Jump is bound as held because the rise is built from pushes in successive frames; a bit
        // reported once would give a single push.
        for (int bit : {input::INPUT_UP, DOWN, JUMP}) {
            setRepeat(bit, input::REPEAT_HOLD, 0, 0, 0);
        }
    }
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    // Hands over the word that frame stored, so the input of a frame is fixed before the device is
    // updated.
    int poll() override { return word; }

    int word = 0;
};

// Makes Kaya as the player and nothing else. Enemies do not come from here: addEnemy puts them
// straight into the manager's active list.
class KayaFactory : public ObjectFactory {
public:
    std::unique_ptr<Player> createPlayer() override { return std::make_unique<Kaya32>(); }
    std::unique_ptr<Enemy> createEnemy(std::int32_t) override { return nullptr; }
    void loadSpiritTextures(ObjectManager&, platform::gfx::Device&) override {}
};

// Eighteen empty rows above two solid ones, 60 cells wide. With cells of 32 pixels that is 1920 x
// 640, the stage size the fixture gives the camera, so the three places must change together.
std::vector<std::string> floorRows() {
    std::vector<std::string> rows(18, std::string(60, '.'));
    rows.push_back(std::string(60, '#'));
    rows.push_back(std::string(60, '#'));
    return rows;
}

// Every picture Kaya loads, in her loading order, with its frames in cells of 128 (0: a whole picture).
struct KayaPicture {
    const char* name;
    int frames;
};
// One entry stands for one load, so names such as kaya_wait come more than once. For a repeated
// name writePictures writes the same file again and queues one more image; as the queued images
// are all alike, their order does not matter.
constexpr KayaPicture KAYA_PICTURES[]{
    {"kaya_liberate", 16}, {"kaya_atkN1", 4},     {"kaya_atkN2", 4},     {"kaya_atkN3", 4},
    {"kaya_dash_atk", 5},  {"kaya_jump_atk1", 3}, {"kaya_jump_atk2", 3}, {"kaya_skill1", 8},
    {"kaya_squat1", 1},    {"kaya_dash_atk", 5},  {"kaya_wait", 16},     {"kaya_wait", 16},
    {"kaya_wait", 16},     {"kaya_walk", 3},      {"kaya_dash", 4},      {"kaya_jump_up", 2},
    {"kaya_jump_down", 2}, {"kaya_damage", 1},    {"kaya_dead", 2},      {"slash", 0},
    {"slash_r", 0},        {"slash_dash", 0},     {"slash_skill1", 0},   {"rsgk", 3}};

constexpr int FLOOR_TOP = 18 * 32;
// 18 * 32 - 50 = 526, the height from which the jump test's numbers start.
constexpr int STANDING_Y = FLOOR_TOP - 50; // the sole lies 50 pixels below Kaya's position

// Kaya on a 1920 x 640 map with her floor on row 18; every picture she loads is 16 cells of 128.
class PlayerTest : public ::testing::Test {
protected:
    // The order of the steps matters: the factory must be set before createPlayer, the password
    // and the picture files must be there before loadTextures, and the position must be set before
    // the frames that settle her. The manager keeps pointers to members of the fixture, so those
    // must live as long as it does.
    PlayerTest() : stage(terrainMap(floorRows(), 32, 32, 800, 600)) {
        zolt::security::PasswordStore::setPassword("ztx", static_cast<std::int32_t>(KEY));
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        camera.stageWidth = 1920;
        camera.stageHeight = 640;
        manager.stage = &stage;
        manager.camera = &camera;
        manager.settings = &settings;
        manager.playerData = &playerData;
        manager.textureCache = &cache;
        manager.setObjectFactory(std::make_unique<KayaFactory>());
        manager.createPlayer();
        writePictures();
        kaya().loadTextures(device);
        for (int index = 0; index < Kaya32::HIT_SOUND_COUNT; ++index) {
            kaya().setHitSound(index, &sounds[index]);
        }
        kaya().x = 400;
        kaya().y = STANDING_Y;
        kaya().reset();
        // Two frames without input bring her to rest, so each test begins with Kaya standing at x
        // 400, y 526.
        frames(2);
    }

    void writePictures() {
        for (const KayaPicture& picture : KAYA_PICTURES) {
            const std::string path = std::string("image/") + picture.name + ".ztx";
            std::filesystem::create_directories((directory.path() / path).parent_path());
            directory.writeFile(path, zolt::dxt::test::packImage("image", {1, 0, 2048, 128, 5}, KEY));
            // The decoder answers from a queue of prepared images, so the pixels do not come from
            // the file. The size must agree with the packed header: 2048 x 128, which is 16 cells
            // of 128.
            decoder.queueImage({2048, 128, std::vector<std::uint32_t>(2048 * 128, 0xFFFFFFFF)});
        }
    }

    // The unchecked cast holds only because KayaFactory makes the player a Kaya32.
    Kaya32& kaya() { return *static_cast<Kaya32*>(manager.getPlayer()); }
    // The word is stored first, then the device works out presses and releases from it, then the
    // manager updates with them. The result is the manager's own, which turns true once the death
    // time has run out.
    bool frame(int word) {
        held.word = word;
        held.update();
        return manager.update(&held);
    }
    void frames(int count, int word = 0) {
        for (int i = 0; i < count; ++i) {
            frame(word);
        }
    }
    // Holds the word until the current attack animation has ended (frozen on its last frame).
    int framesUntilFrozen(int word = 0) {
        int count = 0;
        // The limit of 200 frames ends the loop when an animation never stops, so that a broken
        // one fails a check instead of hanging the run. The other waiting loops have limits for
        // the same reason.
        while (kaya().animating && count < 200) {
            frame(word);
            ++count;
        }
        return count;
    }
    // Searches from the newest attack backwards and skips those that are not a Slash, because a
    // skill adds its Renshougeki after its slash. The manager keeps the object, so the pointer is
    // good only until that attack is removed.
    Slash* lastSlash() {
        for (int index = manager.playerAttacks.size() - 1; index >= 0; --index) {
            if (auto* slash = dynamic_cast<Slash*>(manager.playerAttacks[index])) {
                return slash;
            }
        }
        return nullptr;
    }
    LoggingEnemy& addEnemy(int atX, int atY) {
        auto* enemy = new LoggingEnemy(&log, "enemy");
        enemy->manager = &manager;
        // Without gravity the enemy stays at the height the test chose, whether or not there is
        // floor below it.
        enemy->noGravity = 1;
        enemy->x = atX;
        enemy->y = atY;
        manager.activeEnemies.add(enemy);
        return *enemy;
    }

    // Members are destroyed in reverse order, so the order here is a rule. The script comes before
    // the device and decoder that use it, each backend before the ScopedBackend that installs it,
    // and the log, cache, stage, camera, settings and player data before the manager, which points
    // at them or holds objects that do. The directory is first so that the settings are built
    // while it exists.
    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::gfx::test::ScriptedImageDecoder decoder{script};
    platform::ScopedBackend<platform::gfx::ImageDecoder> installed{decoder};
    platform::system::test::RecordingDebugOutput debugText;
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debugText};
    Log log;
    TextureCache cache;
    FixedStage stage;
    Camera camera;
    GameSettings settings;
    data::PlayerData playerData;
    ObjectManager manager;
    HeldInput held;
    std::array<CountingSound, Kaya32::HIT_SOUND_COUNT> sounds;
};

TEST_F(PlayerTest, KayaHasHerValuesAndStandsOnTheFloor) {
    // A second Kaya that has had no loading, reset or frame, so the values below are those of her
    // constructor alone.
    Kaya32 fresh;
    EXPECT_EQ(fresh.kind, KIND_PLAYER);
    EXPECT_EQ(fresh.facing, 1);
    EXPECT_EQ(fresh.walkSpeed, 3);
    EXPECT_EQ(fresh.jumpImpulse, 5);
    EXPECT_EQ(fresh.jumpLimit, 4);
    EXPECT_EQ(fresh.weight, 5);
    EXPECT_EQ(fresh.invincibleTime, 120);
    EXPECT_EQ(fresh.damageTime, 30);
    EXPECT_EQ(fresh.attackTimeout, 30);
    EXPECT_EQ(fresh.regenDelay, 20);
    EXPECT_EQ(fresh.life, 100);
    EXPECT_EQ(fresh.skill, 100);
    EXPECT_EQ(fresh.attackTimer, -1);
    EXPECT_EQ(fresh.deathTimer, -1);
    EXPECT_EQ(fresh.leftTapTimer, -1);
    EXPECT_EQ(fresh.glideCounter, -1);
    EXPECT_EQ(fresh.comboLimits.at(0), 3);
    EXPECT_EQ(fresh.comboLimits.at(1), 2);
    EXPECT_EQ(fresh.comboLimits.at(5), 1);
    ASSERT_EQ(fresh.hitRects.size(), 1u);
    EXPECT_EQ(fresh.hitRects[0].xOffset, -1);
    EXPECT_EQ(fresh.bodyRect.yOffset, 15);
    EXPECT_EQ(fresh.footRect.yOffset, 50);

    EXPECT_EQ(kaya().flags, MS_STAND);
    EXPECT_EQ(kaya().y, STANDING_Y);
    EXPECT_TRUE(cache.contains(u"image/kaya_wait.ztx"));
    EXPECT_TRUE(cache.contains(u"image/rsgk.ztx"));
    EXPECT_EQ(kaya().attackSprite(Kaya32::atkN1)->getTexture()->getFrameCount(), 4);
    EXPECT_EQ(kaya().attackSprite(Kaya32::skill1)->getTexture()->getFrameCount(), 8);
}

TEST_F(PlayerTest, TheFurtherWaitSpritesShowTheWaitPictureTheCacheKeeps) {
    // The three wait sprites are compared by texture address: they must share the one texture in
    // the cache, not hold equal copies.
    const zolt::dxt::material::Texture* wait = cache.find(u"image/kaya_wait.ztx");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getFrameCount(), 16);
    EXPECT_EQ(kaya().motionSprite(Motion::wait)->getTexture(), wait);
    for (int which : {0, 1}) {
        EXPECT_EQ(kaya().extraWaitSprite(which)->getTexture(), wait) << which;
    }
    EXPECT_EQ(kaya().getExtraWaitImage1(), u"image/kaya_wait.ztx");
    EXPECT_EQ(kaya().getExtraWaitImage2(), u"image/kaya_wait.ztx");
}

// Needs no fixture, as it looks at the pictures the content build draws and not at the white ones
// written for PlayerTest.
TEST(KayaPictures, TheContentBuildDrawsEveryPictureKayaLoadsWithItsFrames) {
    for (const KayaPicture& picture : KAYA_PICTURES) {
        const auto& drawn = vesk::content::pictures::findPicture(picture.name);
        // Only whole cells count: 2048 x 128 gives 16 * 1 = 16. An entry with 0 frames passes at
        // any size.
        const int cells = (drawn.width / 128) * (drawn.height / 128);
        EXPECT_GE(cells, picture.frames) << picture.name;
        EXPECT_FALSE(drawn.opaque) << picture.name;
    }
}

TEST_F(PlayerTest, WalkMovesThreePixelsAFrameAndStopsOnRelease) {
    frame(RIGHT);
    EXPECT_EQ(kaya().x, 403);
    EXPECT_EQ(kaya().flags, MS_STAND | MS_MOVE);
    frame(RIGHT);
    EXPECT_EQ(kaya().x, 406);
    // Two frames to the left take her from 406 back to 400, so turning round costs no frame of its
    // own.
    frames(2, LEFT);
    EXPECT_EQ(kaya().x, 400);
    EXPECT_EQ(kaya().facing, 0);
    frame(0);
    frame(0);
    EXPECT_EQ(kaya().x, 400);
    EXPECT_EQ(kaya().flags, MS_STAND);
    frame(LEFT | RIGHT);
    EXPECT_EQ(kaya().x, 400) << "both directions stand";
}

TEST_F(PlayerTest, SecondPressWithinTenFramesOfAReleaseDashesAtTwiceTheWalkSpeed) {
    const struct {
        int framesAfterRelease;
        int step;
        MotionFlags motion;
    } cases[] = {{1, 6, MS_DASH}, {2, 6, MS_DASH}, {10, 6, MS_DASH}, {11, 3, MS_MOVE}};
    for (const auto& c : cases) {
        // Twenty idle frames close the window left by the case before, which would otherwise turn
        // this case's first press into a dash.
        frames(20);
        frames(2, RIGHT); // a press reports its release once it was held for two frames
        frame(0);         // the release opens the window
        // The press falls in the frame numbered framesAfterRelease, counted from the release. For
        // 1 no idle frame lies between; for 11 there are ten, and the press only walks.
        frames(c.framesAfterRelease - 1);
        const int before = kaya().x;
        frame(RIGHT);
        EXPECT_EQ(kaya().x - before, c.step) << c.framesAfterRelease;
        EXPECT_EQ(kaya().flags, MS_STAND | c.motion) << c.framesAfterRelease;
        frames(3, RIGHT);
        EXPECT_EQ(kaya().x - before, 4 * c.step) << "holding keeps the motion";
    }
}

TEST_F(PlayerTest, HeldJumpGivesFourPushesAndAFrameByFrameArc) {
    std::vector<int> ys;
    std::vector<float> vys;
    // Four frames that push and three that do not. The speed is added after gravity: the first
    // frame gives -5 + 1 = -4 and y 526 - 4 = 522, the second -8 and 514.
    for (int i = 0; i < 7; ++i) {
        frame(JUMP);
        ys.push_back(kaya().y);
        vys.push_back(kaya().vy);
    }
    // Each push takes 5, gravity gives 1 back every frame; the fifth held frame pushes no more.
    EXPECT_EQ(ys, (std::vector<int>{522, 514, 502, 486, 471, 457, 444}));
    EXPECT_EQ(vys, (std::vector<float>{-4, -8, -12, -16, -15, -14, -13}));
    EXPECT_EQ(kaya().flags, MS_JUMP);
    int airborne = 0;
    while (!kaya().hasFlags(MS_STAND) && airborne < 200) {
        // The key stays down through the fall, so that landing meets an old press and not a new
        // one.
        frame(JUMP);
        ++airborne;
    }
    EXPECT_EQ(kaya().y, STANDING_Y);
    frames(10, JUMP);
    EXPECT_EQ(kaya().flags, MS_STAND) << "holding after landing does not jump again";
    frame(0);
    frame(JUMP);
    EXPECT_EQ(kaya().flags, MS_JUMP) << "a fresh press jumps";
}

TEST_F(PlayerTest, ReleasingJumpEarlyEndsTheRise) {
    frames(2, JUMP);
    EXPECT_EQ(kaya().vy, -8.0f);
    frame(0);
    EXPECT_EQ(kaya().vy, -7.0f);
    // With another push the speed would be -7 - 5 + 1 = -11; -6 shows that only gravity acted.
    frame(JUMP);
    EXPECT_EQ(kaya().vy, -6.0f) << "pressing again in the air adds nothing";
}

TEST_F(PlayerTest, DownWithJumpNeverJumps) {
    frames(5, DOWN | JUMP);
    EXPECT_EQ(kaya().flags, MS_STAND);
    EXPECT_EQ(kaya().y, STANDING_Y);
}

TEST_F(PlayerTest, SkillJumpAndSoakTogetherOnAFullGaugeDoNothing) {
    const int chord = SKILL | JUMP | DEFAULT_KEYS.soakKey;
    // Sets the gauge directly, so the two chords differ only by one unit of the gauge, full and
    // one below.
    manager.getReceiver()->soakGauge = EvilSpiritReceiver::SOAK_GAUGE_MAX;
    frame(chord);
    EXPECT_EQ(kaya().flags, MS_STAND);
    EXPECT_EQ(kaya().skill, 100);
    // A frame without keys makes the second chord a fresh press.
    frame(0);
    manager.getReceiver()->soakGauge = EvilSpiritReceiver::SOAK_GAUGE_MAX - 1;
    frame(chord);
    EXPECT_EQ(kaya().flags, MS_JUMP) << "below the full gauge the jump goes on";
}

TEST_F(PlayerTest, GroundComboHasThreeStepsEachAfterThePreviousAnimation) {
    frame(ATTACK);
    Slash* first = lastSlash();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 400 + 25) << "facing right: the body's anchor plus the offset";
    EXPECT_EQ(first->y, STANDING_Y + 15 + 2);
    EXPECT_EQ(first->hitRects[0].right, 36);
    EXPECT_EQ(first->hitRects[0].bottom, 47);
    EXPECT_EQ(first->damage, 10);
    EXPECT_EQ(first->delay, 5);
    EXPECT_EQ(first->lifetime, 1);
    EXPECT_TRUE(first->piercing);
    EXPECT_EQ(first->getHitImage()->getTexture(), kaya().hitImage(Kaya32::slash)->getTexture());
    EXPECT_EQ(kaya().getSprite(), kaya().attackSprite(Kaya32::atkN1));
    EXPECT_EQ(kaya().comboCounts[0], 1);

    // Lets go of the attack key, so that the next frame brings a new press while the first
    // animation still runs. That press is written to the debug text although it starts no step.
    frame(0);
    frame(RIGHT | ATTACK);
    EXPECT_EQ(debugText.written(), u"key = 0\nkey = 8\n") << "the direction bits of every press";
    frame(ATTACK);
    EXPECT_EQ(kaya().comboCounts[0], 1) << "a press during the animation does nothing";
    EXPECT_TRUE(kaya().hasFlags(MS_ATTACK));
    // Waits with no key held, which also releases attack; the press after it is therefore new and
    // can start the second step.
    framesUntilFrozen();
    EXPECT_EQ(kaya().getSprite()->getFrame(), 3) << "frozen on the last of its four frames";

    const int before = kaya().x;
    frame(ATTACK);
    EXPECT_EQ(kaya().comboCounts[0], 2);
    EXPECT_EQ(kaya().x - before, 5) << "the second step pushes forward";
    EXPECT_EQ(lastSlash()->knockBackY, -5);
    EXPECT_EQ(lastSlash()->getHitImage()->getTexture(), kaya().hitImage(Kaya32::slashR)->getTexture());
    framesUntilFrozen();
    frame(ATTACK);
    EXPECT_EQ(kaya().comboCounts[0], 3);
    EXPECT_EQ(lastSlash()->damage, 15);
    EXPECT_EQ(lastSlash()->stun, 10);
    EXPECT_EQ(kaya().getSprite(), kaya().attackSprite(Kaya32::atkN3));
    framesUntilFrozen();
    const int attacks = manager.playerAttacks.size();
    frame(ATTACK);
    EXPECT_EQ(kaya().comboCounts[0], 3) << "the fourth press does nothing";
    EXPECT_EQ(manager.playerAttacks.size(), attacks);
    EXPECT_TRUE(kaya().hasFlags(MS_ATTACK));
}

TEST_F(PlayerTest, AttackEndsThirtyOneFramesAfterItsAnimationUnlessTheNextStepStarts) {
    frame(ATTACK);
    framesUntilFrozen();
    // The attack timeout is 30. After 30 frames on the frozen picture she is still attacking with
    // her count at 1; the next frame clears the flag, the count and the timer together.
    frames(30);
    EXPECT_TRUE(kaya().hasFlags(MS_ATTACK));
    EXPECT_EQ(kaya().comboCounts[0], 1);
    frame(0);
    EXPECT_FALSE(kaya().hasFlags(MS_ATTACK));
    EXPECT_EQ(kaya().comboCounts[0], 0);
    EXPECT_EQ(kaya().attackTimer, -1);
    frame(ATTACK);
    EXPECT_EQ(kaya().comboCounts[0], 1) << "the combo starts again at its first step";
}

TEST_F(PlayerTest, GroundSlashHitsAnEnemyInFrontWithItsSound) {
    // The enemy stands at the slash's own height, 526 + 15 + 2 = 543, and in front of her as she
    // faces right.
    LoggingEnemy& enemy = addEnemy(440, STANDING_Y + 17);
    frame(ATTACK);
    // The attack's frame and these four use up the slash's delay of 5. Two frames later the enemy
    // has been hit once for 10.
    frames(4);
    EXPECT_EQ(enemy.hitCount, 0) << "inert through its delay";
    frame(0);
    frame(0);
    EXPECT_EQ(enemy.hitCount, 1);
    EXPECT_EQ(enemy.life, 90);
    EXPECT_EQ(sounds[0].calls, (std::vector<std::string>{"toggle", "play"}));
    EXPECT_EQ(manager.effects.size(), 1);
}

TEST_F(PlayerTest, HitSoundsAreTheSoundManagersEffectsZan1ToZan5) {
    zolt::sound::SoundManager soundManager;
    soundManager.createDevice(nullptr);
    // Replaces the counting sounds that the fixture gave her, so the attacks below carry sounds of
    // the local manager.
    kaya().loadSounds(soundManager);
    frame(ATTACK);
    ASSERT_NE(lastSlash()->hitSound, nullptr);
    EXPECT_EQ(lastSlash()->hitSound, soundManager.getSE(u"sound/zan1.wav"));
    frames(40);
    frame(SKILL);
    auto* shot = dynamic_cast<Renshougeki*>(manager.playerAttacks[manager.playerAttacks.size() - 1]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->hitSound, soundManager.getSE(u"sound/zan4.wav"));
    EXPECT_EQ(lastSlash()->hitSound, soundManager.getSE(u"sound/zan3.wav"));
    // The attacks point at sounds of soundManager, which is destroyed at the end of this test,
    // before the fixture's manager. They are removed while the sounds still exist.
    manager.playerAttacks.deleteAll();
}

TEST_F(PlayerTest, TheUncalledAttacksSlashFromTheBodysFrontEdge) {
    const struct {
        const char* name;
        void (Kaya32::*attack)();
        std::int32_t knockY;
    } attacks[] = {{"attack 4", &Kaya32::attack4, 0},
                   {"attack 1", &Kaya32::attack1, -50},
                   {"attack 2", &Kaya32::attack2, 100}};
    // The reach is mirrored about the slash's position. Facing right it runs from 414 - 14 = 400
    // to 414 + 42 = 456, facing left from 386 - 42 = 344 to 386 + 14 = 400, so both sides begin at
    // Kaya's own x.
    const struct {
        std::int32_t facing;
        std::int32_t x;
        std::int32_t reachLeft;
        std::int32_t reachRight;
    } sides[] = {{1, 400 + 14, 400, 456}, {0, 400 - 14, 344, 400}};
    for (const auto& attack : attacks) {
        for (const auto& side : sides) {
            // Empties the list so that the single attack found is the one of this case. The attack
            // is called without a frame, so the slash is seen as it was placed, before any update.
            manager.playerAttacks.deleteAll();
            kaya().facing = side.facing;
            (kaya().*attack.attack)();
            ASSERT_EQ(manager.playerAttacks.size(), 1) << attack.name;
            const Slash* slash = lastSlash();
            ASSERT_NE(slash, nullptr) << attack.name;
            EXPECT_EQ(slash->kind, KIND_PLAYER_ATTACK);
            EXPECT_EQ(slash->facing, side.facing);
            EXPECT_EQ(std::pair(slash->x, slash->y), std::pair(side.x, STANDING_Y)) << attack.name;
            ASSERT_EQ(slash->hitRects.size(), 1u);
            const WorldRect reach = slash->hitRects[0].placed(slash->x, slash->y, slash->isFacingRight());
            EXPECT_EQ(std::pair(reach.leftEdge(), reach.rightEdge()),
                      std::pair(side.reachLeft, side.reachRight))
                << attack.name << " facing " << side.facing;
            EXPECT_EQ(std::pair(reach.topEdge(), reach.bottomEdge()),
                      std::pair(STANDING_Y - 49, STANDING_Y + 45));
            EXPECT_EQ(slash->damage, 10);
            EXPECT_EQ(std::pair(slash->knockBackX, slash->knockBackY), std::pair(5, attack.knockY))
                << attack.name;
            EXPECT_EQ(slash->stun, 10);
            EXPECT_EQ(slash->delay, 5);
            EXPECT_EQ(slash->lifetime, 1);
            EXPECT_TRUE(slash->piercing);
            EXPECT_EQ(slash->flags, MS_INVINCIBLE);
            EXPECT_EQ(slash->getHitImage(), nullptr);
            EXPECT_EQ(slash->hitSound, &sounds[0]);
        }
    }
    manager.playerAttacks.deleteAll();
}

TEST_F(PlayerTest, DashAttackGlidesWithSlashesAndEndsWithItsAnimation) {
    // Two frames held, the release, one idle frame and a new press: the second press falls two
    // frames after the release and so starts a dash.
    frames(2, RIGHT);
    frames(2);
    frame(RIGHT);
    ASSERT_TRUE(kaya().hasFlags(MS_DASH));
    const int before = kaya().x;
    frame(RIGHT | ATTACK);
    EXPECT_EQ(kaya().flags, MS_STAND | MS_DASH_ATTACK);
    EXPECT_EQ(kaya().x - before, 20);
    Slash* dashSlash = lastSlash();
    ASSERT_NE(dashSlash, nullptr);
    EXPECT_EQ(dashSlash->x, before + 68) << "placed before the push moves her";
    EXPECT_EQ(dashSlash->delay, 0);
    EXPECT_EQ(dashSlash->damage, 4);
    EXPECT_EQ(kaya().getSprite(), kaya().attackSprite(Kaya32::dashAtk));
    std::vector<int> steps;
    int glideSlashes = 0;
    // Collects the movement of each frame until the flag falls, including the frame in which it
    // falls. The attack's own frame, with its push of 20, is already over, so the list begins with
    // the second count.
    while (kaya().hasFlags(MS_DASH_ATTACK) && steps.size() < 100) {
        const int x = kaya().x;
        const int attacks = manager.playerAttacks.size();
        frame(RIGHT);
        steps.push_back(kaya().x - x);
        // Counts the frames in which the list of attacks grew, so the slash of the attack's own
        // frame is not among the two.
        glideSlashes += manager.playerAttacks.size() > attacks ? 1 : 0;
    }
    // The glide moves on every even count b at 20 - 2 * ((b - 1) / 3), the first count in the attack's frame.
    EXPECT_EQ(steps, (std::vector<int>{20, 0, 18, 0, 18, 0, 16, 0, 14, 0, 14, 0,
                                       12, 0, 10, 0, 10, 0, 8,  0, 6,  0, 6,  0}));
    EXPECT_EQ(glideSlashes, 2);
    EXPECT_EQ(kaya().flags, MS_STAND);
}

TEST_F(PlayerTest, JumpAttackHasTwoStepsPerJump) {
    // The first frame takes her off the floor, so the attack pressed in the next one counts as a
    // jump attack and is kept in comboCounts[1].
    frame(JUMP);
    frame(JUMP | ATTACK);
    EXPECT_EQ(kaya().comboCounts[1], 1);
    EXPECT_EQ(lastSlash()->damage, 15);
    EXPECT_EQ(kaya().getSprite(), kaya().attackSprite(Kaya32::jumpAtk1));
    // Keeps jump down but releases attack, so the second step gets a fresh press.
    framesUntilFrozen(JUMP);
    frame(JUMP | ATTACK);
    EXPECT_EQ(kaya().comboCounts[1], 2);
    EXPECT_EQ(lastSlash()->damage, 20);
    framesUntilFrozen(JUMP);
    const int attacks = manager.playerAttacks.size();
    frame(ATTACK);
    EXPECT_EQ(manager.playerAttacks.size(), attacks) << "no third step";
    int airborne = 0;
    while (!kaya().hasFlags(MS_STAND) && airborne < 200) {
        frame(0);
        ++airborne;
    }
    EXPECT_EQ(kaya().comboCounts[1], 0) << "landing clears the counts";
    EXPECT_FALSE(kaya().hasFlags(MS_ATTACK));
}

TEST_F(PlayerTest, SkillCostsTwentyAndFiresTheSkillShot) {
    const struct {
        int skill;
        bool fires;
    } cases[] = {{19, false}, {20, true}, {100, true}};
    for (const auto& c : cases) {
        manager.playerAttacks.deleteAll();
        kaya().skill = c.skill;
        // The value -1 serves as a marker: a fired skill puts 0 in its place, while a refused one
        // must leave it alone.
        kaya().regenStep = -1;
        frame(SKILL);
        EXPECT_EQ(kaya().hasFlags(MS_SKILL), c.fires) << c.skill;
        EXPECT_EQ(kaya().skill, c.fires ? c.skill - 20 : c.skill);
        EXPECT_EQ(kaya().regenStep, c.fires ? 0 : -1) << "regeneration restarts from its delay";
        // A fired skill adds two attacks, its slash first and the shot second, which is why the
        // shot is read at index 1. With 19 points nothing is added and nothing is paid.
        ASSERT_EQ(manager.playerAttacks.size(), c.fires ? 2 : 0);
        if (c.fires) {
            auto* shot = dynamic_cast<Renshougeki*>(manager.playerAttacks[1]);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->damage, 50);
            EXPECT_EQ(shot->knockBackY, -1);
            EXPECT_EQ(shot->stun, 0);
            EXPECT_EQ(shot->getHitImage()->getTexture(), kaya().hitImage(Kaya32::slashSkill1)->getTexture());
            EXPECT_EQ(shot->hitSound, &sounds[3]);
            EXPECT_EQ(shot->x, 400 + 20) << "its first update flew 20 to the right";
            EXPECT_EQ(kaya().getSprite(), kaya().attackSprite(Kaya32::skill1));
        }
        int frameCount = 0;
        while (kaya().hasFlags(MS_SKILL) && frameCount < 200) {
            frame(0);
            ++frameCount;
        }
        EXPECT_FALSE(kaya().hasFlags(MS_SKILL)) << "the skill ends with its animation";
        // Idle frames between the cases let her settle before the next press; the list and the
        // skill points are set anew at the top of the loop.
        frames(40);
    }
}

TEST_F(PlayerTest, SkillCancelsTheGroundCombo) {
    frame(ATTACK);
    // The press comes in the very next frame, while the first step is still animating, so the
    // skill does not wait as a further combo step would.
    frame(SKILL);
    EXPECT_TRUE(kaya().hasFlags(MS_SKILL));
    EXPECT_FALSE(kaya().hasFlags(MS_ATTACK));
    EXPECT_EQ(kaya().comboCounts[0], 0);
}

TEST_F(PlayerTest, DamageKnocksBackAndTheHurtPlayerIgnoresInput) {
    kaya().damage(30, 5, -3, -1);
    EXPECT_EQ(kaya().life, 70);
    // Read before any frame runs: damage sets the flags itself, and MS_STAND stays on beside
    // MS_JUMP until an update sorts them out.
    EXPECT_EQ(kaya().flags, MS_STAND | MS_DAMAGE | MS_JUMP);
    const int before = kaya().x;
    frame(RIGHT | ATTACK);
    EXPECT_EQ(manager.playerAttacks.size(), 0);
    EXPECT_LT(kaya().x, before) << "knocked back against her facing";
}

TEST_F(PlayerTest, AfterTheDamageTimeSheIsInvincibleFor121Frames) {
    // No knock-back on either axis, so the counts below hold for a hit that does not throw her.
    kaya().damage(10, 0, 0, 1);
    int reeling = 0;
    while (kaya().hasFlags(MS_DAMAGE) && reeling < 200) {
        frame(0);
        ++reeling;
    }
    EXPECT_EQ(reeling, 32) << "the stun's frame, the landing that starts the damage time, then its 30 frames";
    int invincible = 0;
    // The loop can count only if invincibility is already on when the damage flag falls; a gap of
    // one frame would give 0. The 121 frames are her invincibleTime of 120 and one more.
    while (kaya().hasFlags(MS_INVINCIBLE) && invincible < 300) {
        frame(0);
        ++invincible;
    }
    EXPECT_EQ(invincible, 121);
}

TEST_F(PlayerTest, DiesOnlyOnLandingWithLifeZeroAndReportsSixtyOneFramesLater) {
    frame(JUMP);
    // Life reaches zero in the air. She must go on falling with no dead flag, and until then
    // hitTest refuses an enemy placed at her own x.
    kaya().life = 0;
    EXPECT_FALSE(kaya().hitTest(addEnemy(400, STANDING_Y)));
    int frameCount = 0;
    while (!kaya().hasFlags(MS_DEAD) && frameCount < 200) {
        frame(0);
        ++frameCount;
    }
    EXPECT_EQ(kaya().flags, MS_DEAD);
    EXPECT_EQ(kaya().y, STANDING_Y);
    EXPECT_EQ(kaya().getSprite(), kaya().motionSprite(Motion::dead));
    EXPECT_EQ(kaya().frameDelay, 30);
    // The frame in which she died is not counted. Sixty more return false and the next one true;
    // the keys held meanwhile would show in her x if she still obeyed them.
    for (int i = 1; i <= 60; ++i) {
        ASSERT_FALSE(frame(RIGHT | JUMP)) << i;
    }
    EXPECT_TRUE(frame(0));
    EXPECT_EQ(kaya().x, 400) << "the dead ignore input";
}

// The skill backgrounds a scene is asked to show.
class SkillBackgroundScene final : public SceneControl {
public:
    std::int32_t getPhase() const override { return PHASE_PLAY; }
    void setPhase(std::int32_t) override {}
    void startEffect(std::unique_ptr<kova::adv::effect::ShiftEffect>) override {}
    kova::adv::effect::ShiftEffect* currentEffect() const override { return nullptr; }
    void setCameraStageSize(std::int32_t, std::int32_t) override {}
    Camera* getCamera() const override { return nullptr; }
    void selectSkillBackground(std::int32_t index) override { selected.push_back(index); }

    std::vector<std::int32_t> selected;
};

TEST_F(PlayerTest, LiberationCountsDownOnTheGaugeAndRunsOutToTheFirstSkillBackground) {
    SkillBackgroundScene scene;
    SceneLink link{&scene};
    manager.sceneLink = &link;
    kaya().flags = MS_STAND | MS_LIBERATION;
    // The gauge takes the time before it is counted down: the first frame shows 3 and leaves 2.
    // The third leaves 0, clears the flag and asks for background 0.
    kaya().liberationTimer = 3;
    frame(0);
    EXPECT_EQ(manager.getReceiver()->soakGauge, 3) << "the gauge shows the time left";
    EXPECT_EQ(kaya().liberationTimer, 2);
    EXPECT_TRUE(kaya().hasFlags(MS_LIBERATION)) << "kept across landing";
    frame(0);
    EXPECT_TRUE(scene.selected.empty());
    frame(0);
    EXPECT_EQ(kaya().liberationTimer, 0);
    EXPECT_FALSE(kaya().hasFlags(MS_LIBERATION));
    EXPECT_EQ(scene.selected, std::vector<std::int32_t>{0});
    frames(3);
    EXPECT_EQ(scene.selected.size(), 1u) << "once, when the time runs out";
    // The link and the scene are locals and end before the manager does, so the manager must let
    // go of them here.
    manager.sceneLink = nullptr;
}

TEST_F(PlayerTest, LiberationStartShowsItsPictureAndEndsInStandingLiberation) {
    kaya().flags = MS_STAND | MS_LIBERATION_START;
    kaya().selectMotion();
    EXPECT_EQ(kaya().getSprite()->getTexture(), cache.find(u"image/kaya_liberate.ztx"));
    // Called by hand in place of playing the animation out; the change of flags is made in this
    // call and needs no frame.
    kaya().onAnimationEnd();
    EXPECT_EQ(kaya().flags, MS_STAND | MS_LIBERATION);
}

TEST_F(PlayerTest, NewAnimationsLetGoOfTheLiberationPictureShownAndShowTheNewOne) {
    kaya().flags = MS_STAND | MS_LIBERATION_START;
    kaya().selectMotion();
    // Kept only to compare addresses. After setupAnimations the state it points at is gone, so it
    // must not be dereferenced.
    const zolt::dxt::material::TextureState* shown = kaya().getSprite();
    kaya().setupAnimations();
    EXPECT_NE(kaya().getSprite(), shown) << "the state shown is gone with the old animations";
    kaya().selectMotion();
    ASSERT_NE(kaya().getSprite(), nullptr);
    EXPECT_EQ(kaya().getSprite()->getTexture(), cache.find(u"image/kaya_liberate.ztx"));
}

TEST_F(PlayerTest, NeedleIsDrawnRotatedByItsFlightAngleAndFlashesQueueMirrored) {
    zolt::dxt::DirectGraphics graphics{&device};
    // The flight goes from (100, 0) to (100, 300), straight down, which is an angle of 90 degrees.
    auto needle = Needle::shoot(100, 0, 100, 300, kaya().attackSprite(Kaya32::atkN1), nullptr);
    EXPECT_NE(needle->getSprite(), kaya().attackSprite(Kaya32::atkN1)) << "a private copy of the state";
    EXPECT_EQ(needle->getSprite()->getTexture(), kaya().attackSprite(Kaya32::atkN1)->getTexture());
    graphics.startSprite();
    EXPECT_TRUE(needle->draw(graphics));
    graphics.endSprite();
    graphics.startSprite();
    zolt::dxt::material::Texture* texture = needle->getSprite()->apply();
    // Draws the same texture at the needle's screen position with 90 degrees given outright. The
    // two recorded draws must then agree, which tests the angle without writing out a matrix.
    graphics.drawTexture(texture, 90, needle->screenX, needle->screenY, 1.0f, 1.0f, 64, 64, 0xFFFFFFFF);
    graphics.endSprite();
    ASSERT_EQ(device.spriteDraws().size(), 2u);
    EXPECT_EQ(device.spriteDraws()[0].rotation, device.spriteDraws()[1].rotation) << "turned by 90 degrees";
    EXPECT_EQ(device.spriteDraws()[0].translation.x, device.spriteDraws()[1].translation.x);

    ExpandEffect flash(255, 17, 1.0f, 0.13333334f);
    EXPECT_FALSE(flash.draw(graphics)) << "nothing without an image";
    flash.setImage(kaya().hitImage(Kaya32::slash));
    // Facing right sets the horizontal flip on the image, which the last check reads back.
    flash.facing = 1;
    EXPECT_TRUE(flash.draw(graphics));
    EXPECT_TRUE(flash.getImage()->isFlipH());
}

TEST_F(PlayerTest, ResetClearsTheTimersAndShowsTheWaitPicture) {
    frame(ATTACK);
    // Set by hand, so reset has a running death timer to clear as well as the attack that was just
    // started.
    kaya().deathTimer = 5;
    kaya().reset();
    EXPECT_EQ(kaya().attackTimer, -1);
    EXPECT_EQ(kaya().deathTimer, -1);
    EXPECT_EQ(kaya().jumpLatch, 0);
    EXPECT_EQ(kaya().getSprite(), kaya().motionSprite(Motion::wait));
}

} // namespace
} // namespace vesk::action::obj::test
