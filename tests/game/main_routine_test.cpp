/*
 * Runs the game's main routine on recording, scripted and offline backends and checks scene
 * switches, frame pacing, saving of the settings and the exit status. Most tests fill one queue of
 * steps before the run; the scene that is current takes a step from it in each update, and the
 * scenes note their lifecycle calls in a common log. A run ends when the queue is empty and the
 * scene asks to quit, or sooner through a fatal error, an answered close prompt or a signal. The
 * tests then compare the log, the message boxes, the sleeps and the settings file with what the
 * script should have caused.
 */
#include "game/app/main_routine.h"

#include "adventure/adventure_scene.h"
#include "foundation/byte_file_writer.h"
#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "game/action/action_scene.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "game/config/easy_config_scene.h"
#include "game/menu/easy_menu_scene.h"
#include "graphics/scene/logo_scene.h"
#include "graphics/scene/scene.h"
#include "graphics/scene/scene_manager.h"
#include "graphics/window/dx_frame.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/failing_file_system.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/input/test/scripted_input.h"
#include "platform/system/posix/end_signals.h"
#include "platform/system/test/manual_clock.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk {
namespace {

using Log = std::vector<std::string>;
using zolt::dxt::Scene;
namespace window = platform::window;

// What a scene does in one frame of its update.
struct Step {
    // Not explicit, so that a script can list steps as {Scene::REQUEST_NEXT} or
    // {Scene::REQUEST_BY_ID, 3}; Step{} is a frame that just stays.
    Step(int request = Scene::REQUEST_STAY, int targetId = 0, std::function<void(Scene&)> action = {})
        : request(request), targetId(targetId), action(std::move(action)) {}

    int request;
    // Read only with REQUEST_BY_ID; it is the id given to addScene, not an index.
    int targetId;
    // Runs before the request is set, within the same update.
    std::function<void(Scene&)> action;
};

// A scene that logs its lifecycle and plays the steps of a shared script, one a frame; with the script
// used up it asks to quit.
class ScriptedScene final : public Scene {
public:
    // The log and the script are held by reference and shared by the scripted scenes, so a step
    // belongs to whichever scene is current, not to a particular one. Both must outlive the
    // scenes.
    ScriptedScene(zolt::dxt::SceneManager* manager, std::string name, Log& log, std::deque<Step>& script)
        : Scene(manager), name(std::move(name)), log(log), script(script) {}

    void init() override { log.push_back(name + ".init"); }
    void bindInput(zolt::dxt::event::InputInterface*) override { log.push_back(name + ".bindInput"); }
    bool create(window::WindowHandle*, platform::gfx::Device*) override {
        // Logged before the result is known, so a create that fails still shows up as a visit.
        log.push_back(name + ".create");
        return creates;
    }
    void update(zolt::dxt::event::InputInterface*) override {
        // The quit keeps a run from going on forever once the test's steps are used up.
        if (script.empty()) {
            setRequest(REQUEST_QUIT);
            return;
        }
        // The step is copied and taken off the queue before its action runs, so what is left in
        // the script afterwards counts just the frames not yet played.
        Step step = script.front();
        script.pop_front();
        if (step.action) {
            step.action(*this);
        }
        // A switch by id needs its target too and goes through requestScene. Other codes are
        // passed on unchanged, even one the main routine does not know, such as 7.
        if (step.request == REQUEST_BY_ID) {
            requestScene(step.targetId);
        } else {
            setRequest(step.request);
        }
    }
    void draw(zolt::dxt::DirectGraphics*) override {}
    void release() override {}

    // Cleared by a test right after registration, before the scene is first created, to make its
    // create report a failure.
    bool creates = true;

private:
    std::string name;
    Log& log;
    std::deque<Step>& script;
};

class MainRoutineTest : public ::testing::Test {
protected:
    // An end signal that an earlier test raised stays noted, and would end runGame's loop before its
    // first frame. Installing the handlers clears it; they are taken down again at once.
    void SetUp() override { const platform::system::EndSignals clearedRequest; }

    // Returns a callable, since the manager exists only once the run has begun. The manager owns
    // the scenes; the fixture's list merely points to them, so that a test can still alter one
    // during registration.
    SceneRegistration threeScenes() {
        return [this](zolt::dxt::SceneManager& manager, GameSettings&, action::data::PlayerData&) {
            for (const char* name : {"a", "b", "c"}) {
                auto scene = std::make_unique<ScriptedScene>(&manager, name, log, script);
                scenes.push_back(scene.get());
                // The size is read after the push, so a, b and c get the ids 1, 2 and 3. This
                // relies on the list being empty when registration starts.
                manager.addScene(static_cast<int>(scenes.size()), std::move(scene));
            }
        };
    }

    // The scenes' lifecycle calls without their bindInput calls.
    Log visits() const {
        Log result;
        for (const auto& entry : log) {
            // Input is bound during a switch and again after it, which would clutter the visit
            // lists; the one test about binding compares the full log instead.
            if (entry.find("bindInput") == std::string::npos) {
                result.push_back(entry);
            }
        }
        return result;
    }

    bool settingsSaved() const {
        // That setting.env exists proves nothing, because start-up makes an empty one. The SCREEN
        // key is there only after the settings were really written.
        const zolt::io::SettingStore saved(u"setting.env");
        return saved.contains(u"SCREEN");
    }

    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : boxes.shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    platform::files::test::TemporaryDirectory directory;
    // Each backend guard below is declared after the double it installs. Members are destroyed in
    // reverse order, so a guard ends while its double is still alive; keep the pairs in this
    // order.
    platform::system::test::ManualClock clock;
    platform::ScopedBackend<platform::system::Clock> clockBackend{clock};
    window::test::RecordingWindowSystem windows;
    platform::ScopedBackend<window::WindowSystem> windowBackend{windows};
    window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<window::MessageBoxService> boxBackend{boxes};
    platform::gfx::test::GfxScript gfx;
    platform::gfx::test::RecordingGraphicsSystem graphics{gfx};
    platform::ScopedBackend<platform::gfx::GraphicsSystem> graphicsBackend{graphics};
    platform::audio::test::OfflineAudio audio;
    platform::ScopedBackend<platform::audio::AudioSystem> audioBackend{audio};
    platform::input::test::ScriptedInput input;
    platform::ScopedBackend<platform::input::InputService> inputBackend{input};

    // A scene that asks for the next one, then an adventure scene of the given class playing a script
    // that ends in its second frame; the run quits when it is back at the first scene.
    template <class Adventure> SceneRegistration sceneThenAdventure() {
        constexpr std::uint32_t key = 0x5A17;
        // Both passwords have to match the key that the picture and the script are written with
        // below, or the adventure scene could not read them.
        zolt::security::PasswordStore::setPassword("ztx", key);
        zolt::security::PasswordStore::setPassword("dat", key);
        std::filesystem::create_directories("image");
        directory.writeFile("image/talk_area.ztx",
                            zolt::dxt::test::packImage(zolt::dxt::test::makeSolidPng(8, 8, 0xFF000000u),
                                                       {1, 0, 8, 8, std::nullopt}, key));
        std::filesystem::create_directories("script");
        zolt::io::ByteFileWriter writer{zolt::io::ZFile(u"script/prolog.dat")};
        // The script's strings take only the low byte of the key: 0x5A17 & 0xFF = 0x17.
        writer.setStringKey(key & 0xFF);
        writer.writeString(zolt::ZString(u"end"));
        writer.close();
        // One step is enough: the first visit to scene a uses it up to move on, and the second
        // finds the queue empty and quits.
        script = {{Scene::REQUEST_NEXT}};
        return [this](zolt::dxt::SceneManager& manager, GameSettings&, action::data::PlayerData&) {
            auto first = std::make_unique<ScriptedScene>(&manager, "a", log, script);
            scenes.push_back(first.get());
            manager.addScene(1, std::move(first));
            // The ids 1 and 4 leave a gap, which a request for the next scene steps over.
            manager.addScene(4, std::make_unique<Adventure>(&manager, u"script/prolog.dat"));
        };
    }

    std::uint32_t longestSleep() const {
        const std::vector<std::uint32_t> sleeps = clock.sleeps();
        // Without a sleep the result is 0, as max_element on an empty range gives the end
        // iterator, which must not be dereferenced. The longest sleep is taken because scene a
        // runs at the normal rate in the same run, and its shorter sleeps must not hide the
        // adventure's.
        return sleeps.empty() ? 0 : *std::max_element(sleeps.begin(), sleeps.end());
    }

    Log log;
    std::deque<Step> script;
    std::vector<ScriptedScene*> scenes;
};

// Not the adventure scene class itself, so it runs at the normal rate.
class DerivedAdventureScene final : public kova::adv::AdventureScene {
public:
    using AdventureScene::AdventureScene;
};

TEST_F(MainRoutineTest, AQuitRequestEndsTheRunWithTheSettingsSaved) {
    // No script is set, so scene a finds the queue empty in its first update and quits after a
    // single visit.
    EXPECT_EQ(runProgram(threeScenes()), 0);
    EXPECT_EQ(visits(), (Log{"a.init", "a.create"}));
    EXPECT_TRUE(settingsSaved());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainRoutineTest, RequestCodesSwitchScenesAndAnUnknownCodeIsReportedOnce) {
    // Traced step by step: next goes from a to b, previous back to a, id 3 to c, next wraps round
    // to a, and three times previous enters a anew. That makes eight visits with the first. Code 7
    // adds a box but no visit, and the stay after it gives a repeated report a frame to appear in.
    script = {{Scene::REQUEST_NEXT},     {Scene::REQUEST_PREVIOUS},
              {Scene::REQUEST_BY_ID, 3}, {Scene::REQUEST_NEXT},
              {Scene::REQUEST_PREVIOUS}, {Scene::REQUEST_PREVIOUS},
              {Scene::REQUEST_PREVIOUS}, {7},
              {Scene::REQUEST_STAY}};
    runProgram(threeScenes());
    EXPECT_EQ(visits(),
              (Log{"a.init", "a.create", "b.init", "b.create", "a.init", "a.create", "c.init", "c.create",
                   "a.init", "a.create", "a.init", "a.create", "a.init", "a.create", "a.init", "a.create"}))
        << "next wraps from the last scene; previous stays on the first";
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{u"通っちゃいけないところを通ってるよ！"}));
    EXPECT_TRUE(settingsSaved());
}

TEST_F(MainRoutineTest, EverySwitchBindsTheInputOnceMoreAfterTheSwitchItself) {
    script = {{Scene::REQUEST_NEXT}};
    runProgram(threeScenes());
    // Scene a is bound once, between its init and create; b is bound there too and a second time
    // after its create.
    EXPECT_EQ(log,
              (Log{"a.init", "a.bindInput", "a.create", "b.init", "b.bindInput", "b.create", "b.bindInput"}));
}

TEST_F(MainRoutineTest, AFailedCreateEndsInTheFatalBoxWithoutSavingTheSettings) {
    script = {{Scene::REQUEST_NEXT}};
    runProgram([this](zolt::dxt::SceneManager& manager, GameSettings& settings,
                      action::data::PlayerData& playerData) {
        // The scenes have to be registered first, since this call fills the list. Entry 1 is scene
        // b, the one the script's next leads to.
        threeScenes()(manager, settings, playerData);
        scenes[1]->creates = false;
    });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"致命的なエラーが発生しました。");
    EXPECT_EQ(boxes.shown()[0].text, u"Scene作成中に問題が起こりました。");
    EXPECT_FALSE(settingsSaved()) << "the file made empty at start-up is not written";
}

TEST_F(MainRoutineTest, AnUnknownSceneIdIsFatal) {
    // Only the ids 1 to 3 are registered.
    script = {{Scene::REQUEST_BY_ID, 9}};
    runProgram(threeScenes());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"致命的なエラーが発生しました。");
}

TEST_F(MainRoutineTest, ClosingTheWindowAsksAndAYesEndsTheRun) {
    // Queued before the run, because the prompt opens in the middle of it.
    boxes.answerNext(window::IDYES);
    std::deque<Step> frames;
    frames.push_back({Scene::REQUEST_STAY, 0, [this](Scene& scene) {
                          windows.queueSystemMessage(
                              {scene.getManager()->getFrame()->getWindow(), window::WM_CLOSE, 0, 0});
                      }});
    // An empty script would also end the run with the settings saved. The large reserve of steps
    // is what tells the two endings apart: some must be left over.
    frames.insert(frames.end(), 10000, Step{});
    script = frames;
    runProgram(threeScenes());
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].caption, u"終了確認");
    EXPECT_EQ(boxes.shown()[0].text, u"「Vesk－Halvek－」を終了しますか？");
    EXPECT_FALSE(script.empty()) << "the run ended on the answer, not on the scene's quit";
    EXPECT_TRUE(settingsSaved());
}

TEST_F(MainRoutineTest, AnAdventureSceneRunsAtThirtyFramesASecond) {
    runGame(sceneThenAdventure<kova::adv::AdventureScene>());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(visits(), (Log{"a.init", "a.create", "a.init", "a.create"}))
        << "the adventure ran and asked for the next";
    // A thirtieth of a second is 1000 / 30 = 33.3 ms, so in whole milliseconds the longest sleep
    // is 33 or 34.
    EXPECT_GE(longestSleep(), 33u);
    EXPECT_LE(longestSleep(), 34u);
}

TEST_F(MainRoutineTest, EveryOtherSceneRunsAtSixty) {
    runGame(sceneThenAdventure<DerivedAdventureScene>());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(visits(), (Log{"a.init", "a.create", "a.init", "a.create"}));
    // longestSleep() gives 0 when nothing slept, which would pass the upper bound alone. That
    // bound is 1000 / 60 = 16.7 ms, rounded up to 17.
    EXPECT_GT(longestSleep(), 0u);
    EXPECT_LE(longestSleep(), 17u);
}

TEST_F(MainRoutineTest, TheGameRegistersItsSixScenesWithTheStoryAroundTheStage) {
    platform::gfx::test::RecordingDevice device{gfx};
    zolt::dxt::SceneManager manager;
    manager.setDevice(&device);
    GameSettings settings;
    action::data::PlayerData playerData;
    registerGameScenes(manager, settings, playerData);
    EXPECT_EQ(manager.getSceneCount(), 6);
    // The scene a switch by id makes current; a scene whose create fails here stays current.
    const auto sceneOf = [&](int id) {
        // The exception is swallowed because here only the class of the current scene matters. The
        // switch has already happened when create throws, so the index and the current scene can
        // still be checked.
        try {
            manager.setSceneById(id);
        } catch (const zolt::excp::Exception&) {
        }
        // Ids count from 1 and the manager's index from 0, so scene 3 is at index 2.
        EXPECT_EQ(manager.getIndex(), id - 1) << "scene " << id;
        return manager.getCurrent();
    };
    EXPECT_NE(dynamic_cast<zolt::dxt::scene::LogoScene*>(sceneOf(1)), nullptr);
    EXPECT_NE(dynamic_cast<menu::EasyMenuScene*>(sceneOf(2)), nullptr);
    EXPECT_NE(dynamic_cast<config::EasyConfigScene*>(sceneOf(3)), nullptr);
    // Scene 4 reads the prologue's script, which this folder does not have.
    EXPECT_THROW(manager.setSceneById(4), zolt::excp::Exception);
    EXPECT_NE(dynamic_cast<kova::adv::AdventureScene*>(manager.getCurrent()), nullptr);
    // The newest box is read, as scenes switched to earlier may have left boxes of their own.
    EXPECT_EQ(boxes.shown().back().caption, u"AdventureScene::create()");
    EXPECT_EQ(
        boxes.shown().back().text,
        u"FileNotFoundException::ファイルが見つかりませんでした。\n：ファイルが存在しません。：prolog.dat");
    // Scene 5 is the herb stage, which finds none of its pictures and maps here.
    EXPECT_THROW(manager.setSceneById(5), zolt::excp::Exception);
    EXPECT_NE(dynamic_cast<action::ActionSceneHerb*>(manager.getCurrent()), nullptr);
    EXPECT_EQ(boxes.shown().back().caption, u"ActionScene::create()");
    // Scene 6 reads the epilogue's script.
    EXPECT_THROW(manager.setSceneById(6), zolt::excp::Exception);
    EXPECT_NE(dynamic_cast<kova::adv::AdventureScene*>(manager.getCurrent()), nullptr);
    EXPECT_EQ(
        boxes.shown().back().text,
        u"FileNotFoundException::ファイルが見つかりませんでした。\n：ファイルが存在しません。：epilogue.dat");
}

TEST_F(MainRoutineTest, AWindowThatCannotBeMadeEndsTheRunInOrderWithAFailureStatus) {
    // The display is still connected here, so the run gets as far as reading its settings and
    // writes them on the way out, unlike a run whose connection to the display fails.
    windows.setFailing(window::test::WindowOperation::createWindow, true);
    EXPECT_NE(runProgram(threeScenes()), 0);
    EXPECT_TRUE(visits().empty()) << "no scene starts without a window";
    EXPECT_TRUE(settingsSaved());
}

TEST_F(MainRoutineTest, WithoutADisplayNothingRunsAndTheStatusIsAFailure) {
    windows.setFailing(window::test::WindowOperation::connectDisplay, true);
    testing::internal::CaptureStderr();
    const int status = runProgram(threeScenes());
    // The capture ends before the first check, so that it holds the run's own words only. They go
    // to the error stream because no message box is shown in this case.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("no display (test)"), std::string::npos) << "the window system's reason: " << said;
    EXPECT_TRUE(visits().empty());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(std::filesystem::exists("setting.env")) << "the settings are not even read";
}

// A run that ends in the fatal box is a failure, whatever made it fatal.
enum class FatalCause { failedCreate, unknownSceneId, failedSave };

class MainRoutineFatalTest : public MainRoutineTest, public testing::WithParamInterface<FatalCause> {};

TEST_P(MainRoutineFatalTest, TheFatalBoxEndsTheProgramWithAFailureStatus) {
    const FatalCause cause = GetParam();
    // The step for next serves two causes. With failedCreate it leads to b, whose create fails;
    // with failedSave b is created, finds the script used up and quits, so the run gets as far as
    // saving.
    script = {
        {cause == FatalCause::unknownSceneId ? Step{Scene::REQUEST_BY_ID, 9} : Step{Scene::REQUEST_NEXT}}};
    // Local to the test, so the failing file system is gone again before the fixture's temporary
    // directory is destroyed.
    platform::files::test::FailingFileSystem files;
    const platform::ScopedBackend<platform::files::FileSystem> filesBackend{files};
    if (cause == FatalCause::failedSave) {
        // Only renaming fails, which is enough to break the save while start-up can still work
        // with its files.
        files.fail(platform::files::test::Operation::rename);
    }
    const int status = runProgram(
        [&](zolt::dxt::SceneManager& manager, GameSettings& settings, action::data::PlayerData& playerData) {
            threeScenes()(manager, settings, playerData);
            // Scene b stays able to be created for the other causes, so each case fails in one
            // place only.
            scenes[1]->creates = cause != FatalCause::failedCreate;
        });
    EXPECT_NE(status, 0);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().caption, u"致命的なエラーが発生しました。");
}

// GoogleTest appends this to the test's name, so it has to be unique and made of letters, digits
// or underscores.
std::string causeName(const testing::TestParamInfo<FatalCause>& info) {
    switch (info.param) {
    case FatalCause::failedCreate:
        return "FailedCreate";
    case FatalCause::unknownSceneId:
        return "UnknownSceneId";
    case FatalCause::failedSave:
        return "FailedSave";
    }
    // Reached only by a value outside the enumeration; without it the function could end without a
    // return value.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Causes, MainRoutineFatalTest,
                         testing::Values(FatalCause::failedCreate, FatalCause::unknownSceneId,
                                         FatalCause::failedSave),
                         causeName);

// The signals that ask the program to end: a desktop's log-out, Ctrl+C, a closed terminal.
class MainRoutineSignalTest : public MainRoutineTest, public testing::WithParamInterface<int> {};

TEST_P(MainRoutineSignalTest, EndsTheRunAsANormalExitSavingTheSettingsChangedInIt) {
    // Set during registration and used by the step inside the run; the settings it points to
    // belong to the run.
    GameSettings* played = nullptr;
    std::deque<Step> frames;
    frames.push_back({Scene::REQUEST_STAY, 0, [&](Scene&) {
                          // Changed before the signal, so the new value can reach the file only
                          // through the save at the end of the run.
                          played->seVolume = 40;
                          // raise() returns once the handler has run. The run must have its
                          // handlers installed by now, since the default action of these signals
                          // would end the test process.
                          std::raise(GetParam());
                      }});
    frames.insert(frames.end(), 10000, Step{});
    script = frames;
    const int status = runProgram(
        [&](zolt::dxt::SceneManager& manager, GameSettings& settings, action::data::PlayerData& playerData) {
            played = &settings;
            threeScenes()(manager, settings, playerData);
        });
    EXPECT_EQ(status, 0);
    // Of the 10001 steps, one was taken; a second frame would have left 9999.
    EXPECT_EQ(script.size(), 10000u) << "the run ended in the turn after the signal";
    EXPECT_TRUE(boxes.shown().empty()) << "no close prompt";
    // A newly made GameSettings reads setting.env again, so the 40 comes from the file and not
    // from the run's own object.
    EXPECT_EQ(GameSettings().seVolume, 40);
    EXPECT_EQ(windows.callsOf("unregisterClass").size(), 1u) << "the window was disposed of";
}

INSTANTIATE_TEST_SUITE_P(EndSignals, MainRoutineSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             // The GNU C library gives the short names TERM, INT and HUP, which
                             // are valid in a test's name.
                             return std::string(sigabbrev_np(info.param));
                         });

} // namespace
} // namespace vesk
