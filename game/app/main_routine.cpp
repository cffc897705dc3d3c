#include "game/app/main_routine.h"

#include "adventure/adventure_scene.h"
#include "foundation/exceptions.h"
#include "foundation/global_object.h"
#include "foundation/password_store.h"
#include "foundation/zmessage_box.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "game/app/vframe.h"
#include "graphics/input/direct_input_factory.h"
#include "graphics/scene/frame_rate_timer.h"
#include "graphics/scene/scene_manager.h"
#include "graphics/window/close_dialog_manager.h"
#include "platform/system/posix/end_signals.h"
#include "platform/window/window.h"
#include "sound/sound_manager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <typeinfo>

namespace vesk {
namespace {

using zolt::dxt::Scene;

constexpr int FRAMES_PER_SECOND = 60;
constexpr int ADVENTURE_FRAMES_PER_SECOND = 30;

// The objects that the frame loop drives, all owned by runGame.
struct Run {
    zolt::dxt::FrameRateTimer& timer;
    widget::VFrame& frame;
    zolt::dxt::SceneManager& scenes;
    zolt::dxt::event::InputInterface* input;
};

// Adventure scenes run at half the rate; a class derived from the adventure scene is not one of them.
int framesPerSecondOf(const Scene& scene) {
    return typeid(scene) == typeid(kova::adv::AdventureScene) ? ADVENTURE_FRAMES_PER_SECOND
                                                              : FRAMES_PER_SECOND;
}

// Acts on the current scene's request code; false when the program is to end.
bool actOnRequest(Run& run) {
    Scene* scene = run.scenes.getCurrent();
    switch (scene->getRequest()) {
    case Scene::REQUEST_STAY:
        return true;
    case Scene::REQUEST_QUIT:
        run.frame.closeApproved = true;
        run.frame.dispose();
        return false;
    case Scene::REQUEST_NEXT:
        scene = run.scenes.next();
        break;
    case Scene::REQUEST_PREVIOUS:
        scene = run.scenes.previous();
        break;
    case Scene::REQUEST_BY_ID:
        scene = run.scenes.setSceneById(scene->takeTargetId());
        break;
    default:
        // Shown once: the code is taken back, so the box does not come again every frame.
        zolt::util::ZMessageBox::error(u"エラー", u"通っちゃいけないところを通ってるよ！");
        scene->setRequest(Scene::REQUEST_STAY);
        break;
    }
    run.timer.setFps(framesPerSecondOf(*scene));
    scene->bindInput(run.input);
    return true;
}

// One turn of the loop after its message; false when the program is to end.
bool playFrame(Run& run) {
    Scene* scene = run.scenes.getCurrent();
    if (scene == nullptr) {
        zolt::util::ZMessageBox::info(u"シーンが設定されていません。終了します。");
        run.frame.dispose();
        return false;
    }
    run.timer.begin();
    auto* dialogs = zolt::dialog::CloseDialogManager::getInstance();
    if (dialogs->isShowing()) {
        dialogs->updateImageDialog(run.input);
    } else {
        run.input->update();
        scene->update(run.input);
    }
    run.frame.getRenderer()->draw(scene);
    if (dialogs->isConfirmed()) {
        run.frame.dispose();
        return false;
    }
    if (!actOnRequest(run)) {
        return false;
    }
    run.timer.wait();
    return true;
}

// The signal has ended the prompt's box; its thread lets go of the window soon after, and the window
// must not go before (SDL goes back to the window that had the focus when a box ends). The wait is in
// real time, not on the game's clock, which tests drive by hand.
void awaitPromptEnd() {
    constexpr auto pollLimit = 200;
    const auto* dialogs = zolt::dialog::CloseDialogManager::getInstance();
    for (int poll = 0; poll < pollLimit && dialogs->isShowing(); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A signal that asks the program to end closes the window as the title menu's quit does, without the
// prompt; the shutdown then saves the settings.
bool endRequested(Run& run) {
    if (!platform::system::EndSignals::received()) {
        return false;
    }
    awaitPromptEnd();
    run.frame.closeApproved = true;
    run.frame.dispose();
    return true;
}

void runFrameLoop(Run& run) {
    while (!endRequested(run) && run.frame.pumpMessage()) {
        if (!playFrame(run)) {
            return;
        }
    }
}

// A window or device that could not be made has been reported where it failed; the game cannot run
// without them.
bool canPlay(widget::VFrame& frame) {
    return frame.getWindow() != nullptr && frame.getRenderer()->getDevice() != nullptr;
}

} // namespace

bool runGame(const SceneRegistration& registerScenes) {
    zolt::dxt::FrameRateTimer timer;
    zolt::sound::SoundManager sounds;
    action::data::PlayerData playerData;
    GameSettings settings;
    widget::VFrame frame(settings.fullScreen);
    zolt::dxt::SceneManager scenes;
    zolt::dxt::event::DirectInputFactory inputFactory;

    frame.setIconName();
    frame.setSmallIconName();
    frame.setClearColor(0, 0, 0, 255);
    frame.setDefaultSize();
    frame.createWindow();
    const bool playable = canPlay(frame);
    if (playable) {
        sounds.getDevice().create(frame.getWindowHandle());
        inputFactory.setup();
        Run run{timer, frame, scenes, inputFactory.createInputInterface(frame.getWindowHandle())};
        scenes.setFrame(&frame);
        scenes.setWindowHandle(frame.getWindowHandle());
        scenes.setDevice(frame.getRenderer()->getDevice());
        scenes.setSoundManager(&sounds);
        scenes.setInput(run.input);
        registerScenes(scenes, settings, playerData);
        scenes.first();
        frame.setVisible(true);
        timer.restart();
        runFrameLoop(run);
    } else {
        frame.dispose();
    }
    settings.save();
    return playable;
}

int runProgram(const SceneRegistration& registerScenes) {
    if (const auto problem = platform::window::windowSystem().displayProblem()) {
        std::fprintf(stderr, "vesk: no display to show the game on (%s)\n", problem->c_str());
        return EXIT_FAILURE;
    }
    const platform::system::EndSignals endSignals;
    for (const char* extension : {"ztx", "zsf", "dat"}) {
        zolt::security::PasswordStore::setPassword(extension, VESK_DATA_KEY);
    }
    bool played = false;
    try {
        played = runGame(registerScenes);
    } catch (const zolt::excp::Exception& failure) {
        zolt::util::ZMessageBox::error(u"致命的なエラーが発生しました。", failure.getMessage());
        return EXIT_FAILURE;
    }
    zolt::manager::GlobalObjectManager::getInstance()->releaseAll();
    zolt::manager::GlobalObjectManager::destroyInstance();
    return played ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace vesk
