#include "game/app/main_routine.h"

#include "game/app/game_settings.h"
#include "graphics/scene/scene.h"
#include "graphics/scene/scene_manager.h"
#include "graphics/window/dx_frame.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/input/test/scripted_input.h"
#include "platform/system/test/manual_clock.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"

#include <gtest/gtest.h>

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
    Step(int request = Scene::REQUEST_STAY, int targetId = 0, std::function<void(Scene&)> action = {})
        : request(request), targetId(targetId), action(std::move(action)) {}

    int request;
    int targetId;
    std::function<void(Scene&)> action;
};

// A scene that logs its lifecycle and plays the steps of a shared script, one a frame; with the script
// used up it asks to quit.
class ScriptedScene final : public Scene {
public:
    ScriptedScene(zolt::dxt::SceneManager* manager, std::string name, Log& log, std::deque<Step>& script)
        : Scene(manager), name(std::move(name)), log(log), script(script) {}

    void init() override { log.push_back(name + ".init"); }
    void bindInput(zolt::dxt::event::InputInterface*) override { log.push_back(name + ".bindInput"); }
    bool create(window::WindowHandle*, platform::gfx::Device*) override {
        log.push_back(name + ".create");
        return creates;
    }
    void update(zolt::dxt::event::InputInterface*) override {
        if (script.empty()) {
            setRequest(REQUEST_QUIT);
            return;
        }
        Step step = script.front();
        script.pop_front();
        if (step.action) {
            step.action(*this);
        }
        if (step.request == REQUEST_BY_ID) {
            requestScene(step.targetId);
        } else {
            setRequest(step.request);
        }
    }
    void draw(zolt::dxt::DirectGraphics*) override {}
    void release() override {}

    bool creates = true;

private:
    std::string name;
    Log& log;
    std::deque<Step>& script;
};

class MainRoutineTest : public ::testing::Test {
protected:
    SceneRegistration threeScenes() {
        return [this](zolt::dxt::SceneManager& manager, GameSettings&) {
            for (const char* name : {"a", "b", "c"}) {
                auto scene = std::make_unique<ScriptedScene>(&manager, name, log, script);
                scenes.push_back(scene.get());
                manager.addScene(static_cast<int>(scenes.size()), std::move(scene));
            }
        };
    }

    // The scenes' lifecycle calls without their bindInput calls.
    Log visits() const {
        Log result;
        for (const auto& entry : log) {
            if (entry.find("bindInput") == std::string::npos) {
                result.push_back(entry);
            }
        }
        return result;
    }

    bool settingsSaved() const {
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

    Log log;
    std::deque<Step> script;
    std::vector<ScriptedScene*> scenes;
};

TEST_F(MainRoutineTest, AQuitRequestEndsTheRunWithTheSettingsSaved) {
    EXPECT_EQ(runProgram(threeScenes()), 0);
    EXPECT_EQ(visits(), (Log{"a.init", "a.create"}));
    EXPECT_TRUE(settingsSaved());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainRoutineTest, RequestCodesSwitchScenesAndAnUnknownCodeIsReportedOnce) {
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
    EXPECT_EQ(log,
              (Log{"a.init", "a.bindInput", "a.create", "b.init", "b.bindInput", "b.create", "b.bindInput"}));
}

TEST_F(MainRoutineTest, AFailedCreateEndsInTheFatalBoxWithoutSavingTheSettings) {
    script = {{Scene::REQUEST_NEXT}};
    runProgram([this](zolt::dxt::SceneManager& manager, GameSettings& settings) {
        threeScenes()(manager, settings);
        scenes[1]->creates = false;
    });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"致命的なエラーが発生しました。");
    EXPECT_EQ(boxes.shown()[0].text, u"Scene作成中に問題が起こりました。");
    EXPECT_FALSE(settingsSaved()) << "the file made empty at start-up is not written";
}

TEST_F(MainRoutineTest, AnUnknownSceneIdIsFatal) {
    script = {{Scene::REQUEST_BY_ID, 9}};
    runProgram(threeScenes());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"致命的なエラーが発生しました。");
}

TEST_F(MainRoutineTest, ClosingTheWindowAsksAndAYesEndsTheRun) {
    boxes.answerNext(window::IDYES);
    std::deque<Step> frames;
    frames.push_back({Scene::REQUEST_STAY, 0, [this](Scene& scene) {
                          windows.queueSystemMessage(
                              {scene.getManager()->getFrame()->getWindow(), window::WM_CLOSE, 0, 0});
                      }});
    frames.insert(frames.end(), 10000, Step{});
    script = frames;
    runProgram(threeScenes());
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].caption, u"終了確認");
    EXPECT_EQ(boxes.shown()[0].text, u"「Vesk－Halvek－」を終了しますか？");
    EXPECT_FALSE(script.empty()) << "the run ended on the answer, not on the scene's quit";
    EXPECT_TRUE(settingsSaved());
}

TEST_F(MainRoutineTest, AWindowThatCannotBeMadeEndsTheRunInOrder) {
    windows.setFailing(window::test::WindowOperation::createWindow, true);
    runProgram(threeScenes());
    EXPECT_TRUE(visits().empty()) << "no scene starts without a window";
    EXPECT_TRUE(settingsSaved());
}

} // namespace
} // namespace vesk
