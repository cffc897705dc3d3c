#include "game/action/action_scene.h"

#include "foundation/exceptions.h"
#include "game/action/player_data.h"
#include "game/objects/item.h"
#include "game/stage/shift/effect_map_shifter.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_word.h"
#include "tests/game/scene_fixture.h"
#include "tests/game/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vesk::action {
namespace {

using stage::test::mapLines;
using stage::test::MapSpec;
using stage::test::mapSpec;

// What the scene did with its objects, display and banners, kept by the test after the scene's release.
struct PartsLog {
    int objectUpdates = 0;
    int restartsCleared = 0;
    int hudFills = 0;
    std::vector<std::int32_t> skillBackgrounds;
    std::vector<std::pair<std::int32_t, std::int32_t>> playerResets;
    std::vector<PlayerState> restoredPlayers;
    // Returned by each object update, so it stays in force until the test clears it.
    bool missed = false;
    // True by default, so a miss starts its fade out at once; a test sets it to false to keep the
    // scene in play while the gauge would still be running down.
    bool lifeShownEmpty = true;
    // The player's position as the stage asks for it; an exit is taken in the next object update.
    std::int32_t playerX = 32;
    std::int32_t playerY = 526;
    // LoggedObjects::update clears this as it takes the exit, so setting it once starts one map
    // change.
    bool walkToExit = false;
};

// Keeps the player's position in the log alone: the stage reads it from there and placePlayer
// writes it back. A test can therefore put the player at an exit and later see where the map
// change left them.
class LoggedObjects final : public SceneObjects {
public:
    LoggedObjects(PartsLog& log, const ObjectsContext& context) : log(log), context(context) {}
    obj::ObjectManager* getManager() const override { return nullptr; }
    void preloadEnemyKinds() override {}
    void clearMapObjects() override {}
    void spawnEnemy(std::int32_t, std::int32_t, std::int32_t) override {}
    void addSpecialItem(obj::SpecialItem*) override {}
    void shiftAll(std::int32_t, std::int32_t) override {}
    void updateWithoutInput() override {}
    void placePlayer(std::int32_t x, std::int32_t y) override {
        log.playerX = x;
        log.playerY = y;
    }
    std::int32_t getPlayerX() const override { return log.playerX; }
    std::int32_t getPlayerY() const override { return log.playerY; }
    std::uint8_t getPlayerFacing() const override { return 1; }
    void createPlayerAndLoad(platform::gfx::Device&) override {}
    bool update(zolt::dxt::event::InputInterface*) override {
        ++log.objectUpdates;
        // The change begins inside the object update, after the update was counted. Tests
        // therefore read objectUpdates after the exit frame when they check that the objects stand
        // still during a change.
        if (log.walkToExit) {
            log.walkToExit = false;
            context.stage->checkHitMoveEvent(log.playerX, log.playerY, false);
        }
        return log.missed;
    }
    void draw(zolt::dxt::DirectGraphics&) override {}
    // Only records the call. playerX and playerY keep their values here, whereas restorePlayer
    // both records and moves the player.
    void resetPlayer(std::int32_t x, std::int32_t y) override { log.playerResets.emplace_back(x, y); }
    void restorePlayer(const PlayerState& state) override {
        log.restoredPlayers.push_back(state);
        placePlayer(state.x, state.y);
    }
    void clearForRestart() override { ++log.restartsCleared; }
    void setCameraStageSize(std::int32_t, std::int32_t) override {}
    std::int32_t getPlayerLife() const override { return 100; }
    std::int32_t getPlayerSkill() const override { return 0; }
    std::int32_t getSoakGauge() const override { return 0; }
    std::int32_t updateCombo() override { return 0; }

private:
    PartsLog& log;
    ObjectsContext context;
};

class LoggedHud final : public SceneHud {
public:
    explicit LoggedHud(PartsLog& log) : log(log) {}
    void load(platform::gfx::Device&) override {}
    void update(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    bool isLifeShownEmpty() const override { return log.lifeShownEmpty; }
    void fill() override { ++log.hudFills; }
    void drawBackground(zolt::dxt::DirectGraphics&) override {}
    void draw(zolt::dxt::DirectGraphics&) override {}
    void selectSkillBackground(std::int32_t index) override { log.skillBackgrounds.push_back(index); }

private:
    PartsLog& log;
};

// Fades in by its step, holds, is shown, and fades out by its step once asked.
class StepBanner final : public SceneBanner {
public:
    static constexpr int IDLE = 1;
    static constexpr int FADING_IN = 2;
    static constexpr int SHOWN = 3;
    static constexpr int HOLDING = 4;
    static constexpr int FADING_OUT = 5;

    explicit StepBanner(const BannerSpec& spec) : spec(spec) {}
    void load(platform::gfx::Device&) override {}
    // The counter must go back to 0 so that a second showing holds for its full time. Alpha is
    // left alone: it is already 0 when the banner is idle, and a banner restarted before that
    // would fade in from where it stood.
    void start() override {
        state = FADING_IN;
        counter = 0;
    }
    void startFadeOut() override {
        state = FADING_OUT;
        counter = 0;
    }
    // Returns true in each frame while the banner is shown, first in the last held frame. With a
    // step of 8 and 30 held frames, alpha is 248 after 31 frames and 255 after 32, and the counter
    // reaches 30 in frame 62, the first to return true.
    bool update() override {
        switch (state) {
        case FADING_IN:
            // The clamp is what lets the test for exactly 255 succeed with a step that does not
            // divide it: 26 steps of 10 would give 260. The fade out clamps at 0 for the same
            // reason.
            alpha = std::min(255, alpha + spec.fadeInStep);
            state = alpha == 255 ? HOLDING : state;
            break;
        case HOLDING:
            // The counter rises before it is compared, so the banner holds for at least one frame
            // even if holdFrames is 0.
            state = ++counter >= spec.holdFrames ? SHOWN : state;
            break;
        case FADING_OUT:
            alpha = std::max(0, alpha - spec.fadeOutStep);
            state = alpha == 0 ? IDLE : state;
            break;
        default:
            break;
        }
        return state == SHOWN;
    }
    bool isIdle() const override { return state == IDLE; }
    void draw(zolt::dxt::DirectGraphics&) override {}

    BannerSpec spec;
    int state = IDLE;
    int counter = 0;
    int alpha = 0;
};

class LoggedParts : public ActionParts {
public:
    explicit LoggedParts(PartsLog& log) : log(log) {}
    std::unique_ptr<SceneObjects> createObjects(const ObjectsContext& context) override {
        return std::make_unique<LoggedObjects>(log, context);
    }
    std::unique_ptr<SceneHud> createHud(SceneObjects&) override { return std::make_unique<LoggedHud>(log); }
    std::unique_ptr<SceneBanner> createBanner(const BannerSpec& spec) override {
        return std::make_unique<StepBanner>(spec);
    }

private:
    PartsLog& log;
};

// The objects alone, as the game runs the stage before its gauges and banners exist.
class ObjectsOnlyParts final : public LoggedParts {
public:
    using LoggedParts::LoggedParts;
    // With null for the gauge and the banners the scene has nothing to wait for, so a miss or a
    // clear moves on as soon as its fade is done.
    std::unique_ptr<SceneHud> createHud(SceneObjects&) override { return nullptr; }
    std::unique_ptr<SceneBanner> createBanner(const BannerSpec&) override { return nullptr; }
};

class ActionSceneTest : public testing::SceneFixture {
protected:
    // Sets up the usual two maps and the logging parts. Tests that need others replace them before
    // they enter the scene.
    ActionSceneTest() {
        for (const char* picture : {"image/pause.ztx", "image/return_menu.ztx", "image/chips.ztx"}) {
            writePackedPicture(picture, 32, 32);
        }
        writeMidi("sound/herb_stage.mid");
        // Map 1 leads right to map 2 from its rows 10 to 19; map 2 leads back from the same rows.
        MapSpec first = mapSpec(1, 30, 20);
        MapSpec second = mapSpec(2, 30, 20);
        for (int row = 10; row < 20; ++row) {
            first.moveEvents[{29, row}] = 2;
            second.moveEvents[{0, row}] = 1;
        }
        writeStage({first, second});
        scene.setParts(std::make_unique<LoggedParts>(log));
    }

    // Takes the maps by value because it fills in their chip picture. Files are named by map id,
    // so two maps with one id would overwrite each other. A second call replaces the stage list,
    // and it has to come before the scene is created to have any effect.
    void writeStage(std::vector<MapSpec> maps) const {
        std::filesystem::create_directories(directory.path() / "data");
        std::vector<std::string> list;
        for (MapSpec& map : maps) {
            map.chips = "image/chips.ztx";
            const std::string path = "data/map" + std::to_string(map.id) + ".txt";
            std::string text;
            for (const std::string& line : mapLines(map)) {
                text += line + "\n";
            }
            directory.writeFile(path, text);
            list.push_back(path);
        }
        directory.writeFile("data/herb_stage.dat", stage::test::byteFileOfLines(list));
    }

    // The full entry, with init before create. Tests of a device reset call create directly
    // instead, because init would throw away the progress they check.
    bool enter() {
        scene.init();
        scene.bindInput(&input);
        return scene.create(nullptr, &device);
    }
    // The fade in adds 5 a frame, so 51 frames bring it to 255 and end it. The function is void
    // because the ASSERT macros return without a value.
    void enterAndPlay() {
        ASSERT_TRUE(enter());
        frames(scene, 51);
        ASSERT_EQ(scene.getPhase(), PHASE_PLAY);
    }
    int pause() const { return settings->pauseKey; }
    // An unchecked cast: it holds only while the scene's parts are LoggedParts, whose banners are
    // StepBanners. Under ObjectsOnlyParts there is no banner to refer to.
    StepBanner& banner(SceneBanner* shown) { return static_cast<StepBanner&>(*shown); }
    // Replaces the whole item list, so the player then holds this many herbs and nothing else.
    void collectHerbs(int count) { playerData.items.assign(static_cast<std::size_t>(count), obj::ITEM_HERB); }

    // The player data and the log are declared before the scene because it keeps a pointer to the
    // one and its parts refer to the other; members are destroyed in reverse order, so both
    // outlive it.
    data::PlayerData playerData;
    PartsLog log;
    ActionSceneHerb scene{&manager, settings.get(), &playerData};
};

// The cover's alpha is 255 less the counter: after 50 frames the counter is 250 and alpha 5. Frame
// 51 reaches 255, which ends the fade, resets the counter and starts the banner and the music; the
// objects first run in the frame after that.
TEST_F(ActionSceneTest, FadeInCountsFiftyOneFramesThenPlaysWithTheMissionBannerAndMusic) {
    ASSERT_TRUE(enter());
    EXPECT_EQ(scene.getPhase(), PHASE_FADE_IN | PHASE_PLAY);
    EXPECT_EQ(log.playerResets, (std::vector<std::pair<int, int>>{{32, 526}}));
    frames(scene, 50);
    EXPECT_EQ(scene.getFadeCounter(), 250);
    EXPECT_EQ(scene.getFadeTexture()->getAlpha(), 5);
    EXPECT_EQ(log.objectUpdates, 0) << "the objects wait for the fade";
    EXPECT_TRUE(banner(scene.getMissionBanner()).isIdle());
    frame(scene);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(scene.getFadeCounter(), 0);
    EXPECT_EQ(scene.getFadeTexture()->getAlpha(), 255);
    EXPECT_EQ(banner(scene.getMissionBanner()).state, StepBanner::FADING_IN);
    ASSERT_NE(scene.getBgm(), nullptr);
    EXPECT_TRUE(scene.getBgm()->isPlaying());
    frame(scene);
    EXPECT_EQ(log.objectUpdates, 1);
}

TEST_F(ActionSceneTest, TheSkillBackgroundChosenForTheSceneIsTheDisplays) {
    enterAndPlay();
    scene.selectSkillBackground(0);
    EXPECT_EQ(log.skillBackgrounds, std::vector<std::int32_t>{0});
}

// The mission banner's end of hold starts the start banner, and the end of that one's hold sends
// both out.
TEST_F(ActionSceneTest, BannersFollowEachOtherAndLeaveTogether) {
    enterAndPlay();
    StepBanner& mission = banner(scene.getMissionBanner());
    StepBanner& start = banner(scene.getStartBanner());
    EXPECT_EQ(mission.spec.y, 300 - 80);
    EXPECT_EQ(start.spec.holdFrames, 90);
    // 32 frames to fade in by 8, then 30 held frames.
    frames(scene, 32 + 30 - 1);
    // After 61 frames the mission banner has held for 29 of its 30, so the next frame is the one
    // that must start its follower.
    EXPECT_TRUE(start.isIdle());
    frame(scene);
    EXPECT_EQ(start.state, StepBanner::FADING_IN);
    // The start banner's own 32 frames of fade in and 90 of hold; the mission banner stays shown
    // all that time.
    frames(scene, 32 + 90);
    EXPECT_EQ(mission.state, StepBanner::FADING_OUT);
    EXPECT_EQ(start.state, StepBanner::FADING_OUT);
}

TEST_F(ActionSceneTest, PauseStopsTheObjectsAndDimsUntilThePauseKeyFiresAgain) {
    enterAndPlay();
    frame(scene, pause());
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_PAUSE);
    EXPECT_EQ(scene.getFadeTexture()->getAlpha(), 170);
    const int updates = log.objectUpdates;
    frames(scene, 5, pause());
    EXPECT_EQ(log.objectUpdates, updates) << "a held key fires once";
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_PAUSE);
    // A frame without the key, so that the next press counts as a new one.
    frame(scene);
    frame(scene, pause());
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(scene.getFadeTexture()->getAlpha(), 255);
    EXPECT_EQ(scene.getRequest(), zolt::dxt::Scene::REQUEST_STAY);
}

// The play bit is already set during the fade in, so testing that bit alone would not be enough to
// refuse the pause.
TEST_F(ActionSceneTest, PauseIsRefusedOutsidePlainPlay) {
    ASSERT_TRUE(enter());
    frame(scene, pause());
    EXPECT_EQ(scene.getPhase() & PHASE_PAUSE, 0) << "not during the fade in";
}

TEST_F(ActionSceneTest, JumpAndSkillWhilePausedReturnToTheMenuEvenWhenPauseFires) {
    enterAndPlay();
    frame(scene, pause());
    // Releasing the key lets pause fire again in the next frame. That press alone would resume
    // play, and the test shows that the return to the menu wins over it.
    frame(scene);
    frame(scene, pause() | settings->jumpKey | settings->skillKey);
    EXPECT_EQ(scene.getRequest(), zolt::dxt::Scene::REQUEST_BY_ID);
    EXPECT_EQ(scene.getTargetId(), 2);
}

// The herbs are checked before the objects run, so the frame that finds five starts the fade out
// and skips the object update. Four or six leave play as it was.
TEST_F(ActionSceneTest, OnlyExactlyFiveHerbsClearTheStage) {
    for (const int herbs : {4, 5, 6}) {
        enterAndPlay();
        collectHerbs(herbs);
        const int updates = log.objectUpdates;
        frame(scene);
        EXPECT_EQ((scene.getPhase() & PHASE_FADE_OUT) != 0, herbs == 5) << herbs;
        EXPECT_EQ(log.objectUpdates, updates + (herbs == 5 ? 0 : 1)) << herbs;
        // Each round enters afresh, and init drops the herbs of the round before.
        scene.release();
    }
}

// Only init is called, which shows that the herbs are removed there and not in create. Other items
// stay: herb, 7, herb becomes just 7.
TEST_F(ActionSceneTest, EnteringTheSceneForgetsTheHerbsOfAnEarlierVisit) {
    playerData.items = {obj::ITEM_HERB, 7, obj::ITEM_HERB};
    scene.init();
    EXPECT_EQ(playerData.getItems(), std::vector<std::int32_t>{7});
}

// The fade out takes 51 frames of 5 to reach 255 and only then starts the clear banner. The
// request waits for that banner to be idle again, not merely for its fade out to begin.
TEST_F(ActionSceneTest, ClearFadesOutShowsTheClearBannerThenStopsTheMusicAndRequestsTheNextScene) {
    enterAndPlay();
    collectHerbs(5);
    frames(scene, 51);
    EXPECT_EQ(scene.getFadeCounter(), 255);
    StepBanner& clear = banner(scene.getClearBanner());
    EXPECT_EQ(clear.state, StepBanner::FADING_IN);
    // 26 frames to fade in by 10, 60 held frames, then the fade out by 3.
    frames(scene, 26 + 60);
    EXPECT_EQ(scene.getFadeCounter(), -1);
    EXPECT_EQ(clear.state, StepBanner::FADING_OUT);
    // Alpha is 255 less 84 times 3, which is 3, so one more frame makes the banner idle and lets
    // the scene move on.
    frames(scene, 84);
    EXPECT_EQ(scene.getRequest(), zolt::dxt::Scene::REQUEST_STAY);
    EXPECT_TRUE(scene.getBgm()->isPlaying());
    frame(scene);
    EXPECT_EQ(scene.getRequest(), zolt::dxt::Scene::REQUEST_NEXT);
    EXPECT_FALSE(scene.getBgm()->isPlaying());
}

TEST_F(ActionSceneTest, WithoutGaugesAndBannersAClearStillLeadsToTheNextSceneAndAMissRestarts) {
    scene.setParts(std::make_unique<ObjectsOnlyParts>(log));
    enterAndPlay();
    log.missed = true;
    // Long enough for the whole fade out: its first step falls in the frame that sees the miss,
    // and the 51st restarts the stage.
    frames(scene, 51);
    EXPECT_EQ(scene.getPhase(), PHASE_FADE_IN | PHASE_PLAY) << "no gauge to wait for";
    log.missed = false;
    frames(scene, 51);
    collectHerbs(5);
    frames(scene, 51 + 3);
    EXPECT_EQ(scene.getRequest(), zolt::dxt::Scene::REQUEST_NEXT);
}

TEST_F(ActionSceneTest, MissWaitsForTheEmptyGaugeThenRestartsAtTheStartMapAfterASecond) {
    enterAndPlay();
    collectHerbs(2);
    log.missed = true;
    log.lifeShownEmpty = false;
    frames(scene, 3);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY) << "the life gauge still runs down";
    log.lifeShownEmpty = true;
    frame(scene);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_FADE_OUT);
    // One frame that started the fade, these 49 and the one below make 51 steps of 5, so the
    // restart falls exactly in the last.
    frames(scene, 49);
    // Copied before the restart frame, so the comparison pins down the single sleep of 1000
    // milliseconds which that frame adds.
    const std::vector<std::uint32_t> before = clock.sleeps();
    frame(scene);
    std::vector<std::uint32_t> expected = before;
    expected.push_back(1000);
    EXPECT_EQ(clock.sleeps(), expected);
    EXPECT_EQ(scene.getPhase(), PHASE_FADE_IN | PHASE_PLAY);
    EXPECT_EQ(log.restartsCleared, 1);
    EXPECT_EQ(log.hudFills, 1);
    EXPECT_EQ(log.playerResets.size(), 2u);
    EXPECT_EQ(scene.getStage()->getCurrentMap()->getId(), 1);
    EXPECT_FALSE(scene.getBgm()->isPlaying());
    EXPECT_EQ(playerData.countItem(obj::ITEM_HERB), 2) << "collected herbs stay collected";
    // Cleared before play resumes, since the first object update would otherwise report another
    // miss.
    log.missed = false;
    frames(scene, 51);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(banner(scene.getMissionBanner()).state, StepBanner::FADING_IN) << "the banners come again";
}

TEST_F(ActionSceneTest, ScrollingMapChangeStopsTheObjectsForTwentyFrames) {
    enterAndPlay();
    // One pixel beyond the right edge of a map 30 cells of 32 wide, at row 15, which is among the
    // exit rows 10 to 19. The player comes in at x = 961 - 960 = 1 on map 2.
    log.playerX = 30 * 32 + 1;
    log.playerY = 15 * 32;
    log.walkToExit = true;
    frame(scene);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_MAP_SHIFT);
    ASSERT_NE(scene.getStage()->getScrollingShifter(), nullptr);
    EXPECT_EQ(scene.getStage()->getScrollingShifter()->getFrameCounter(), 1)
        << "the first step comes at once";
    const int updates = log.objectUpdates;
    // The exit frame made step 1, so these bring the change to step 19 and the frame after them
    // completes it with step 20.
    frames(scene, 18);
    EXPECT_EQ(log.objectUpdates, updates);
    frame(scene);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(scene.getStage()->getCurrentMap()->getId(), 2);
    EXPECT_EQ(log.playerX, 1);
}

// Rows 0 to 9 of map 1 face rows 25 to 34 of a map twice as tall, and this change is played as a
// cover and a reveal instead of a scroll. The effect-out bit falls away when the maps switch; the
// effect-in bit lasts until the reveal ends.
TEST_F(ActionSceneTest, EffectMapChangeHoldsTheCoverColourAcrossTheSwitch) {
    MapSpec first = mapSpec(1, 30, 20);
    MapSpec second = mapSpec(2, 30, 40);
    for (int row = 0; row < 10; ++row) {
        first.moveEvents[{29, row}] = 2;
        second.moveEvents[{0, row + 25}] = 1;
    }
    writeStage({first, second});
    enterAndPlay();
    log.playerX = 30 * 32 + 1;
    log.playerY = 2 * 32;
    log.walkToExit = true;
    frame(scene);
    ASSERT_NE(dynamic_cast<stage::shift::EffectMapShifter*>(scene.getStage()->getShifter()), nullptr);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_EFFECT_IN | PHASE_EFFECT_OUT);
    const int updates = log.objectUpdates;
    int frame_count = 0;
    // The bound ends the loop if the switch never comes. The same counter runs on in the loop
    // below, so 200 limits both together.
    while (scene.getStage()->getCurrentMap()->getId() == 1 && frame_count++ < 100) {
        frame(scene);
    }
    EXPECT_EQ(log.objectUpdates, updates) << "no object moves before the switch";
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_EFFECT_IN);
    EXPECT_FALSE(scene.isHoldColourActive()) << "the reveal's first frame is drawn instead";
    EXPECT_EQ(scene.getHoldColour().toARGB(), 0xFF000000u);
    EXPECT_EQ(log.playerX, 1);
    while (scene.getPhase() != PHASE_PLAY && frame_count++ < 200) {
        frame(scene);
    }
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(scene.getStage()->getShifter(), nullptr);
    EXPECT_EQ(log.objectUpdates, updates + 1) << "the objects run in the frame the reveal ends";
}

// A map change that a device reset comes into, the given number of frames after it began.
struct MapChangeCase {
    const char* name;
    // The first of map 1's ten rows that lead right to map 2, and of map 2's rows that lead back.
    int firstRow;
    int secondRow;
    // The height of map 2 in rows, which with the row offset decides whether the change scrolls or
    // fades.
    int secondRows;
    // Counted from the frame after the exit was taken: 9 means ten frames run in all, which is
    // step 10 of the 20 a scroll takes.
    int frames;
    int mapShown;
};

// The device resets below are made as the renderer makes them: release, then create without init.

TEST_F(ActionSceneTest, ADeviceResetDuringAMapChangeEndsItOnTheMapItLedToAndPlayGoesOn) {
    const MapChangeCase cases[] = {{"scrolling, halfway", 10, 10, 20, 9, 1},
                                   {"covering fade, under way", 0, 25, 40, 15, 1},
                                   {"revealing fade, after the switch", 0, 25, 40, 45, 2}};
    for (const MapChangeCase& change : cases) {
        SCOPED_TRACE(change.name);
        MapSpec first = mapSpec(1, 30, 20);
        MapSpec second = mapSpec(2, 30, change.secondRows);
        for (int row = 0; row < 10; ++row) {
            first.moveEvents[{29, row + change.firstRow}] = 2;
            second.moveEvents[{0, row + change.secondRow}] = 1;
        }
        writeStage({first, second});
        // Assigned in place, because the parts given to the scene in the constructor keep a
        // reference to this very object.
        log = PartsLog{};
        enterAndPlay();
        log.playerX = 30 * 32 + 1;
        // Two rows below the first exit row, row 12 or row 2, so well inside the ten rows that
        // lead on.
        log.playerY = (change.firstRow + 2) * 32;
        log.walkToExit = true;
        frames(scene, change.frames + 1);
        ASSERT_NE(scene.getStage()->getShifter(), nullptr);
        ASSERT_NE(scene.getPhase(), PHASE_PLAY);
        ASSERT_EQ(scene.getStage()->getCurrentMap()->getId(), change.mapShown);
        scene.release();
        ASSERT_TRUE(scene.create(nullptr, &device));
        EXPECT_EQ(scene.getStage()->getCurrentMap()->getId(), 2);
        EXPECT_EQ(scene.getStage()->getShifter(), nullptr);
        EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
        EXPECT_FALSE(scene.isHoldColourActive());
        ASSERT_EQ(log.restoredPlayers.size(), 1u);
        EXPECT_EQ(log.restoredPlayers[0].x, 1) << "at the entry point";
        EXPECT_EQ(log.playerX, 1);
        const int updates = log.objectUpdates;
        frame(scene);
        EXPECT_EQ(log.objectUpdates, updates + 1);
        scene.release();
    }
}

// 20 frames before the reset and 30 after it make 250, so the reset neither loses nor adds a fade
// step. The pause and its dimming survive in the same way.
TEST_F(ActionSceneTest, ADeviceResetKeepsTheFadeAndThePauseGoing) {
    ASSERT_TRUE(enter());
    frames(scene, 20);
    scene.release();
    ASSERT_TRUE(scene.create(nullptr, &device));
    EXPECT_EQ(scene.getPhase(), PHASE_FADE_IN | PHASE_PLAY);
    frames(scene, 30);
    EXPECT_EQ(scene.getFadeCounter(), 250) << "the fade goes on where it was";
    frame(scene);
    ASSERT_EQ(scene.getPhase(), PHASE_PLAY);

    frame(scene, pause());
    scene.release();
    ASSERT_TRUE(scene.create(nullptr, &device));
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY | PHASE_PAUSE);
    EXPECT_EQ(scene.getFadeTexture()->getAlpha(), 170) << "still dimmed";
    frame(scene);
    frame(scene, pause());
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(scene.getFadeTexture()->getAlpha(), 255);
}

// Unlike a device reset, this entry runs init, so the stage starts on map 1 and the player is
// reset to the start point instead of being restored.
TEST_F(ActionSceneTest, AnEntryAfterAReleaseStartsTheStageAfresh) {
    enterAndPlay();
    log.playerX = 30 * 32 + 1;
    log.playerY = 15 * 32;
    log.walkToExit = true;
    // The exit frame and the 19 steps after it finish the scroll; one frame of play follows.
    frames(scene, 21);
    ASSERT_EQ(scene.getStage()->getCurrentMap()->getId(), 2);
    scene.release();
    ASSERT_TRUE(enter());
    EXPECT_EQ(scene.getStage()->getCurrentMap()->getId(), 1);
    EXPECT_EQ(scene.getPhase(), PHASE_FADE_IN | PHASE_PLAY);
    EXPECT_TRUE(log.restoredPlayers.empty());
    EXPECT_EQ(log.playerResets.back(), (std::pair<std::int32_t, std::int32_t>{32, 526}));
}

// Row 15 leads to map 9, which the stage list does not hold. The exit is tried once, so one box
// appears, ending in the missing id, and no map change begins.
TEST_F(ActionSceneTest, ExitToAMissingMapIsShownAndPlayGoesOn) {
    writeStage({mapSpec(1, 30, 20, {{{29, 15}, 9}})});
    enterAndPlay();
    log.playerX = 30 * 32 + 1;
    log.playerY = 15 * 32;
    log.walkToExit = true;
    frame(scene);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"エラー");
    EXPECT_EQ(boxes.shown()[0].text, u"指定されたマップIDのマップが見つかりませんでした。：9");
    frame(scene);
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
}

TEST_F(ActionSceneTest, MissingStageListOrPictureFailsCreateWithABox) {
    for (const char* missing : {"data/herb_stage.dat", "image/pause.ztx"}) {
        // The path is relative, so the working directory has to be the fixture's folder. The file
        // is moved back at the end of the round, so that just one is missing at a time.
        std::filesystem::rename(missing, "moved");
        EXPECT_FALSE(enter()) << missing;
        ASSERT_FALSE(boxes.shown().empty());
        // The last box is the one to check, as those of the round before are still in the list.
        EXPECT_EQ(boxes.shown().back().caption, u"ActionScene::create()");
        std::filesystem::rename("moved", missing);
        scene.release();
    }
}

// A stage list naming a map of a huge grid again and again: the scene's creation ends with the one
// error naming the map, raised at its header, and no box is shown for the rows the map lacks.
TEST_F(ActionSceneTest, AnOversizedMapEndsCreateWithOneErrorNamingIt) {
    directory.writeFile("data/huge.txt",
                        "1024,1024,32,32,0,0\nID:1\nlayer:asiba,1,image/chips.ztx\n"
                        "layer:enemy,1,image/chips.ztx\nlayer:move_event,1,image/chips.ztx\n");
    // The list names the same map three times, so an error handled entry by entry would show up
    // more than once.
    directory.writeFile("data/herb_stage.dat",
                        stage::test::byteFileOfLines(std::vector<std::string>(3, "data/huge.txt")));
    // Stays empty if nothing is thrown, which fails the comparison below. A missing file makes
    // create return false, but this error has to leave it as an exception.
    std::u16string raised;
    try {
        enter();
    } catch (const zolt::excp::IOException& error) {
        raised = error.getMessage();
    }
    EXPECT_EQ(raised, u"マップが大きすぎます。：data/huge.txt");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().size() << " boxes";
    scene.release();
}

// Drawing must leave no sprite batch open and the origin setting off, or later drawing with the
// same graphics object would be affected.
TEST_F(ActionSceneTest, DrawsTheDimmedPauseScreenWithoutFlushingQuads) {
    enterAndPlay();
    zolt::dxt::DirectGraphics graphics(&device);
    frame(scene, pause());
    scene.draw(&graphics);
    EXPECT_FALSE(graphics.isSpriteBegun());
    EXPECT_FALSE(graphics.centerOrigin);
    // A second release has to do no harm, and drawing a released scene must not touch the
    // resources it gave up.
    scene.release();
    scene.release();
    scene.draw(&graphics);
}

} // namespace
} // namespace vesk::action
