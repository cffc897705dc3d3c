/*
 * Runs the configuration screen one frame at a time on recording backends and checks what its
 * phases, menus, settings and sounds have become. A test starts with writeData and manager.first,
 * which creates the scene; enterScreen adds the fade, after which input counts, and openKeyView
 * goes on to the view where buttons are assigned. Tests and scene share the fixture's settings
 * object and the ButtonData singleton, so a value set before the switch is what the scene starts
 * from. A second fixture puts the same scene under a real frame to follow device resets when the
 * screen mode changes.
 */
#include "game/config/easy_config_scene.h"

#include "foundation/exceptions.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/button_data.h"
#include "graphics/input/input_word.h"
#include "graphics/window/dx_frame.h"
#include "platform/audio/audio_call.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/window/test/recording_window_system.h"
#include "tests/game/scene_fixture.h"

#include <gtest/gtest.h>

namespace vesk::config {
namespace {

using zolt::dxt::Scene;
using namespace zolt::dxt::event;
using Binding = EasyConfigScene::Binding;

// A fade started by a press counts the frame after that press as its first. A helper that has
// already run the release frame therefore runs one less: 26 - 1 = 25.
constexpr int FADE_FRAMES = 26;
// Frames between the fourth assignment and the crossfade back. With the fade, the menu view
// returns 52 + 26 = 78 frames after that assignment.
constexpr int HOLD_FRAMES = 52;
constexpr int B1 = INPUT_BUTTON1;
constexpr int B2 = INPUT_BUTTON2;
constexpr int B3 = INPUT_BUTTON3;
constexpr int B4 = INPUT_BUTTON4;
constexpr int B5 = INPUT_BUTTON5;
constexpr int B6 = INPUT_BUTTON6;

class EasyConfigSceneTest : public testing::SceneFixture {
protected:
    // Entry 1 of ButtonData has to hold B1 before the scene's init runs, because the scene takes
    // its decide button from there. The attack key in the settings is still 0 at this point.
    EasyConfigSceneTest() {
        ButtonData::getInstance()->set(1, B1);
        auto owned = std::make_unique<EasyConfigScene>(&manager, settings.get());
        scene = owned.get();
        manager.addScene(3, std::move(owned));
    }
    // Switches to the screen and runs its fade-in.
    void enterScreen() {
        // The pictures have to be on disk before the switch: create loads them, and one that is
        // missing makes manager.first throw.
        writeData();
        manager.first();
        // An ASSERT in a helper returns from the helper alone; the calling test carries on with
        // the failure recorded.
        ASSERT_TRUE(boxes.shown().empty());
        frames(*scene, FADE_FRAMES);
        ASSERT_EQ(scene->getPhase(), EasyConfigScene::PHASE_MENU_VIEW);
    }
    // One frame down, one frame up. Without the release, the same bits in the next press would
    // count as still held and do nothing. Tests that count frames have to reckon with both.
    void press(int bits) {
        frame(*scene, bits);
        frame(*scene, 0);
    }
    // Goes down only and has no limit, so the row must be reachable downwards while the menu view
    // reads input. No frame runs when the row is already the current one.
    void moveToRow(int row) {
        while (scene->getMainMenu().getIndex() != row) {
            press(INPUT_DOWN);
        }
    }
    // Opens the key view and runs its crossfade.
    void openKeyView() {
        moveToRow(EasyConfigScene::ROW_KEY);
        press(B1);
        ASSERT_EQ(scene->getPhase(), EasyConfigScene::PHASE_KEY_VIEW | EasyConfigScene::PHASE_FADE_IN);
        frames(*scene, FADE_FRAMES - 1);
        ASSERT_EQ(scene->getPhase(), EasyConfigScene::PHASE_KEY_VIEW);
    }
    // Counts the Play calls recorded so far, not those of the last step, so a test compares it
    // with an earlier reading.
    int plays() { return audio.calls().count(platform::audio::AudioCall::Play); }
    // The order matches the Binding values, which lets a case use its Binding as an index. Soak
    // and help are left out because the key view does not assign them.
    std::array<int, 4> bindings() const {
        return {settings->attackKey, settings->jumpKey, settings->skillKey, settings->pauseKey};
    }

    // Owned by the manager. The pointer is taken before the move, which leaves the unique_ptr
    // empty.
    EasyConfigScene* scene = nullptr;
};

TEST_F(EasyConfigSceneTest, CreatePlacesTheRowsTheModeItemsAndTheKeyItems) {
    // Set before the switch, since create picks the selected mode item from it.
    settings->fullScreen = true;
    writeData();
    manager.first();
    ASSERT_TRUE(boxes.shown().empty());
    const auto& rows = scene->getMainMenu();
    ASSERT_EQ(rows.size(), 5);
    // The first four rows are 75 apart; the last stands 131 below the fourth.
    const std::pair<int, int> rowPlaces[] = {{30, 150}, {30, 225}, {30, 300}, {30, 375}, {30, 506}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((std::pair{rows.getItem(i)->x, rows.getItem(i)->y}), rowPlaces[i]) << "row " << i;
    }
    const auto& modes = scene->getModeMenu();
    ASSERT_EQ(modes.size(), 2);
    // Item order and screen order differ: item 0 is on the right at x 544 and item 1 on the left
    // at 386. That is why INPUT_LEFT leads to full screen in the mode tests.
    EXPECT_EQ((std::pair{modes.getItem(0)->x, modes.getItem(0)->y}), (std::pair{544, 166})) << "window";
    EXPECT_EQ((std::pair{modes.getItem(1)->x, modes.getItem(1)->y}), (std::pair{386, 166})) << "full screen";
    EXPECT_EQ(modes.getIndex(), EasyConfigScene::MODE_FULL_SCREEN);
    EXPECT_TRUE(rows.getItem(0)->isSelected());
    const int keyYs[] = {250, 304, 358, 412};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene->getKeyItem(static_cast<Binding>(i))->y, keyYs[i]);
        EXPECT_EQ(scene->getKeyItem(static_cast<Binding>(i))->getAlpha(), 0) << "the key view is hidden";
    }
    EXPECT_EQ(scene->getKeyPanel()->getFrame(), 1);
    EXPECT_EQ(scene->getKeyPanel()->getSourceRect().top, 64);
    EXPECT_EQ(rows.getItem(0)->getAlpha(), 255);
    // The number pictures cover the volume range with both its ends. One past it gives null, and
    // so does a direction bit asked for as a button label.
    EXPECT_NE(scene->numberTexture(0), nullptr);
    EXPECT_NE(scene->numberTexture(100), nullptr);
    EXPECT_EQ(scene->numberTexture(101), nullptr);
    EXPECT_NE(scene->buttonLabel(INPUT_BUTTON10), nullptr);
    EXPECT_EQ(scene->buttonLabel(INPUT_RIGHT), nullptr);
}

TEST_F(EasyConfigSceneTest, TheFadeInTakesTwentySixFramesAndIgnoresInput) {
    writeData();
    manager.first();
    // The direction is down from the first frame, yet the 26th still moves the row: frames spent
    // in the fade do not turn the press into a held one.
    frames(*scene, FADE_FRAMES - 1, INPUT_DOWN);
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_MENU_VIEW | EasyConfigScene::PHASE_FADE_IN);
    EXPECT_EQ(scene->getMainMenu().getIndex(), 0);
    // The frame that ends the fade already reads the menu.
    frame(*scene, INPUT_DOWN);
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_MENU_VIEW);
    EXPECT_EQ(scene->getMainMenu().getIndex(), 1);
}

TEST_F(EasyConfigSceneTest, MusicVolumeStepsByFiveWithinZeroToAHundred) {
    settings->bgmVolume = 10;
    enterScreen();
    moveToRow(EasyConfigScene::ROW_MUSIC);
    struct Step {
        int bits;
        int volume;
    };
    // From 10 the volume goes to 5, then 0, stays at 0 for the third step instead of reaching -5,
    // and comes back up to 5.
    const Step steps[] = {{INPUT_LEFT, 5}, {INPUT_LEFT, 0}, {INPUT_LEFT, 0}, {INPUT_RIGHT, 5}};
    for (const Step& step : steps) {
        press(step.bits);
        EXPECT_EQ(settings->bgmVolume, step.volume);
        EXPECT_EQ(sounds->getBGMVolume(), step.volume);
    }
    // At the edges the sound manager is not called: a level it holds from elsewhere stays.
    settings->bgmVolume = 100;
    // 77 is no value the scene would set here, so a call at the upper edge would show as 100 in
    // its place.
    sounds->setBGMVolume(77);
    press(INPUT_RIGHT);
    EXPECT_EQ(settings->bgmVolume, 100);
    EXPECT_EQ(sounds->getBGMVolume(), 77);
    settings->bgmVolume = 0;
    press(INPUT_LEFT);
    EXPECT_EQ(sounds->getBGMVolume(), 77);
}

TEST_F(EasyConfigSceneTest, EveryEffectVolumeStepPlaysTheDecideSoundOnceAtTheNewLevel) {
    settings->seVolume = 50;
    enterScreen();
    moveToRow(EasyConfigScene::ROW_EFFECTS);
    // Read after the move to the row, so that sounds from the way there do not count.
    const int before = plays();
    press(INPUT_RIGHT);
    EXPECT_EQ(settings->seVolume, 55);
    EXPECT_EQ(decideSound()->getVolume(), 55);
    EXPECT_EQ(plays(), before + 1);
    // Ten frames without a release are one press: 55 goes to 60, where ten steps would have run
    // into the limit of 100.
    frames(*scene, 10, INPUT_RIGHT);
    EXPECT_EQ(settings->seVolume, 60) << "a held direction steps once";
    EXPECT_EQ(plays(), before + 2);
    EXPECT_TRUE(decideSound()->isPlaying());
}

TEST_F(EasyConfigSceneTest, TheKeyViewTakesFourPressesAndHandsTheBindingsToButtonData) {
    enterScreen();
    openKeyView();
    // Zeros here show that the B1 press that opened the view was not taken as an assignment.
    EXPECT_EQ(bindings(), (std::array{0, 0, 0, 0}));
    EXPECT_TRUE(scene->getKeyItem(EasyConfigScene::KEY_ATTACK)->isSelected());
    EXPECT_EQ(scene->getKeyItem(EasyConfigScene::KEY_ATTACK)->getAlpha(), 255);
    EXPECT_EQ(scene->getMainMenu().getItem(0)->getAlpha(), 0);
    frame(*scene, 0);
    // The presses fill attack, jump, skill and pause in turn. All four buttons differ, so no clash
    // moves an earlier binding.
    for (const int bit : {B4, B3, B6, B5}) {
        press(bit);
    }
    EXPECT_EQ(bindings(), (std::array{B4, B3, B6, B5}));
    // ButtonData has soak and help between skill and pause, so the fourth press of the key view
    // ends up in entry 6.
    const int expected[] = {B4, B3, B6, settings->soakKey, settings->helpKey, B5};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(ButtonData::getInstance()->get(n), expected[n - 1]) << "entry " << n;
    }
    // The fourth assignment starts the hold by itself, with no further press, and takes the
    // selection off all four items.
    EXPECT_EQ(scene->getPhase(), (EasyConfigScene::PHASE_KEY_VIEW | EasyConfigScene::PHASE_HOLD));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(scene->getKeyItem(static_cast<Binding>(i))->isSelected());
    }
    // The hold (its first frame was the release above), the crossfade back, then the menu view.
    frames(*scene, HOLD_FRAMES - 1);
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_KEY_VIEW | EasyConfigScene::PHASE_FADE_BACK);
    frames(*scene, FADE_FRAMES);
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_MENU_VIEW);
    EXPECT_EQ(scene->getMainMenu().getItem(0)->getAlpha(), 255);
    EXPECT_EQ(scene->getDecideMask(), B1) << "this visit still decides with the old attack button";
    // The decide button is read from ButtonData in init only. Changing it in the middle of a visit
    // would alter which button works the menu the player is still in.
    scene->init();
    EXPECT_EQ(scene->getDecideMask(), B4);
}

TEST_F(EasyConfigSceneTest, TwoButtonsADirectionOrNothingAssignNothingAndAHeldButtonAssignsOnce) {
    enterScreen();
    moveToRow(EasyConfigScene::ROW_KEY);
    // B1 stays down for 36 frames: the first opens the view, the next 26 are the fade, and nine
    // more run in the key view without assigning the held button.
    frames(*scene, FADE_FRAMES + 10, B1);
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_KEY_VIEW);
    EXPECT_EQ(settings->attackKey, 0) << "the decide press that opened the view is not taken";
    frame(*scene, 0);
    // An assignment needs exactly one button bit: this tries two buttons, a direction, no bits and
    // all bits. Attack stays 0 and remains the binding waiting for a button.
    for (const int bits : {B2 | B3, INPUT_UP, 0, -1}) {
        press(bits);
        EXPECT_EQ(settings->attackKey, 0) << "bits " << bits;
    }
    frames(*scene, 5, B2);
    EXPECT_EQ(bindings(), (std::array{B2, 0, 0, 0}));
    // Still holding it, with another button pressed and let go again: no second assignment.
    frame(*scene, B2 | B3);
    // B2 alone again after B2 with B3 looks like a single button, but there was no frame with
    // everything up in between, so it must not go to jump.
    frame(*scene, B2);
    EXPECT_EQ(bindings(), (std::array{B2, 0, 0, 0}));
    // A frame with nothing down makes the view ready for the next assignment.
    frame(*scene, 0);
    press(B3);
    EXPECT_EQ(bindings(), (std::array{B2, B3, 0, 0}));
}

TEST_F(EasyConfigSceneTest, ADeviceResetInTheKeyViewKeepsItGoing) {
    enterScreen();
    openKeyView();
    frame(*scene, 0);
    press(B2);
    press(B3);
    // The renderer's reset releases and creates the scene, without init.
    scene->release();
    // Only init would start the visit over. Create has to rebuild the items to match the phase and
    // the count of bindings already assigned.
    ASSERT_TRUE(scene->create(nullptr, &device));
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_KEY_VIEW);
    // Lit are the bindings already assigned and the one now waiting: attack and jump are done,
    // skill is next, pause has not been reached.
    const bool lit[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene->getKeyItem(static_cast<Binding>(i))->isSelected(), lit[i]) << "item " << i;
        EXPECT_EQ(scene->getKeyItem(static_cast<Binding>(i))->getAlpha(), 255) << "item " << i;
    }
    EXPECT_EQ(scene->getMainMenu().getItem(0)->getAlpha(), 0);
    // These presses land on skill and pause, which shows that the reset kept the place in the
    // sequence.
    press(B4);
    press(B5);
    EXPECT_EQ(bindings(), (std::array{B2, B3, B4, B5}));
    EXPECT_EQ(scene->getPhase(), (EasyConfigScene::PHASE_KEY_VIEW | EasyConfigScene::PHASE_HOLD));
}

TEST_F(EasyConfigSceneTest, GivingJumpTheAttackButtonMovesAttackToTheLowestFreeButton) {
    enterScreen();
    openKeyView();
    frame(*scene, 0);
    press(B1);
    // The second B1 goes to jump and clashes with attack. Skill and pause are still 0 and block no
    // button, so the search passes B1 and stops at B2.
    press(B1);
    EXPECT_EQ(settings->jumpKey, B1);
    EXPECT_EQ(settings->attackKey, B2) << "the lowest button that skill, jump and pause do not use";
}

TEST_F(EasyConfigSceneTest, ResolvingAClashChecksEachBindingAgainstTheOthersAsTheyStand) {
    // No fade is needed, because resolveButtonClash is called directly and does not depend on the
    // phase.
    writeData();
    manager.first();
    struct Case {
        Binding which;
        std::array<int, 4> before;
        int soak;
        int help;
        std::array<int, 4> after;
    };
    // First case: attack tries B1, B2 and B3, held by jump, skill and pause, and takes B4 although
    // soak has it. Second: B1 to B5 are all in use for pause, so it gets B6. Third: pause keeps B2
    // and attack finds B1 free.
    const Case cases[] = {
        // Attack moves past skill, jump and pause, not past soak and help.
        {EasyConfigScene::KEY_JUMP, {B1, B1, B2, B3}, B4, B5, {B4, B1, B2, B3}},
        // Pause moves past soak and help too.
        {EasyConfigScene::KEY_SKILL, {B1, B2, B3, B3}, B4, B5, {B1, B2, B3, B6}},
        // The binding just set stays.
        {EasyConfigScene::KEY_PAUSE, {B2, B3, B4, B2}, B5, B6, {B1, B3, B4, B2}},
    };
    for (const Case& c : cases) {
        settings->attackKey = c.before[0];
        settings->jumpKey = c.before[1];
        settings->skillKey = c.before[2];
        settings->pauseKey = c.before[3];
        settings->soakKey = c.soak;
        settings->helpKey = c.help;
        // The new button is already stored in the settings when the clash is resolved, so the
        // value passed equals the binding's current one.
        scene->resolveButtonClash(c.which, c.before[c.which]);
        EXPECT_EQ(bindings(), c.after) << "setting binding " << c.which;
    }
}

TEST_F(EasyConfigSceneTest, ReturnAsksForThePreviousSceneOnceEveryButtonIsReleased) {
    enterScreen();
    openKeyView();
    frame(*scene, 0);
    for (const int bit : {B1, B2, B3}) {
        press(bit);
    }
    // The fourth assignment, made without a release. The button stays down through hold and
    // crossfade, so the menu view comes back waiting.
    frame(*scene, B4);
    frames(*scene, HOLD_FRAMES + FADE_FRAMES, B4);
    ASSERT_EQ(scene->getPhase(), EasyConfigScene::PHASE_MENU_VIEW);
    EXPECT_TRUE(scene->isWaiting());
    // B1 is the decide button and DOWN would move the row; both are ignored while the scene waits.
    frames(*scene, 5, B4 | INPUT_DOWN | B1);
    EXPECT_EQ(scene->getMainMenu().getIndex(), EasyConfigScene::ROW_KEY) << "nothing moves until release";
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_STAY);
    // A single frame with nothing down ends the wait. Without it, a button still held from the key
    // view could act on the menu.
    frame(*scene, 0);
    EXPECT_FALSE(scene->isWaiting());
    moveToRow(EasyConfigScene::ROW_RETURN);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_STAY);
    frame(*scene, B1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_PREVIOUS);
}

TEST_F(EasyConfigSceneTest, AMissingPictureIsReportedAndTheSwitchFails) {
    // The argument names the one picture to leave out.
    writeData("image/key3.ztx");
    EXPECT_THROW(manager.first(), zolt::excp::Exception);
    // Create shows the box and the switch then throws; the manager adds no second box on the way.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"EasyConfigScene::create()");
    EXPECT_EQ(boxes.shown()[0].text, zolt::excp::FileNotFoundException(u"image/key3.ztx").getMessage());
}

TEST_F(EasyConfigSceneTest, DrawShowsTheVolumesCentredInTheMenuView) {
    settings->bgmVolume = 40;
    settings->seVolume = 85;
    enterScreen();
    zolt::dxt::DirectGraphics graphics(&device);
    // The scene is drawn without a renderer here, so the test opens and closes the device's scene
    // itself.
    device.beginScene();
    scene->draw(&graphics);
    device.endScene();
    // Five rows, two mode items, two numbers, the key panel, four key items, four button labels.
    EXPECT_EQ(device.spriteDraws().size(), 18u);
    // A draw that left sprites in the queue would not have them on the device when the scene is
    // closed.
    EXPECT_EQ(graphics.queuedSprites(), 0u);
}

// The screen mode switch through the real frame on the test backends.
class ConfigScreenModeTest : public EasyConfigSceneTest {
protected:
    // The frame needs the window and graphics backends in place, which they are once the members
    // below are built. The manager then gets the frame's device instead of the base fixture's.
    ConfigScreenModeTest() {
        frame_ = std::make_unique<zolt::dxt::DXFrame>(false);
        frame_->setDefaultSize();
        frame_->createWindow();
        manager.setFrame(frame_.get());
        manager.setDevice(frame_->getRenderer()->getDevice());
    }
    // Clearing the calls leaves the later counts with what the mode switch does, without the
    // set-up.
    void enterAndDraw() {
        enterScreen();
        frame_->getRenderer()->draw(scene);
        script.clearCalls();
        windowScript.clearCalls();
    }
    // On the screen row: right to the full-screen item (left to the window item), then decide.
    void choose(int direction) {
        press(direction);
        press(B1);
    }

    // Each backend is declared before the scope that installs it, and the frame comes last.
    // Destruction runs the other way, so the frame goes while its backends are still installed.
    platform::window::test::RecordingWindowSystem windows;
    platform::ScopedBackend<platform::window::WindowSystem> windowBackend{windows};
    platform::gfx::test::GfxScript windowScript;
    platform::gfx::test::RecordingGraphicsSystem graphics{windowScript};
    platform::ScopedBackend<platform::gfx::GraphicsSystem> graphicsBackend{graphics};
    std::unique_ptr<zolt::dxt::DXFrame> frame_;
};

TEST_F(ConfigScreenModeTest, ChoosingFullScreenResetsTheDeviceAndRecreatesTheScene) {
    enterAndDraw();
    choose(INPUT_LEFT);
    EXPECT_TRUE(settings->fullScreen);
    EXPECT_TRUE(frame_->fullScreen);
    EXPECT_TRUE(frame_->getRenderer()->isFullScreen());
    EXPECT_EQ(windowScript.callsOf("reset").size(), 1u);
    // Five rows, not ten: release emptied the menu before create filled it again.
    EXPECT_EQ(scene->getMainMenu().size(), 5) << "created again inside the reset";
    EXPECT_EQ(scene->getModeMenu().getIndex(), EasyConfigScene::MODE_FULL_SCREEN);
    // The reset does not call init, so the player stays in the menu view with no new fade.
    EXPECT_EQ(scene->getPhase(), EasyConfigScene::PHASE_MENU_VIEW);
    EXPECT_FALSE(windows.cursorVisible());
    EXPECT_TRUE(boxes.shown().empty());

    windowScript.clearCalls();
    press(B1);
    EXPECT_TRUE(windowScript.callsOf("reset").empty()) << "full screen again changes nothing";
    choose(INPUT_RIGHT);
    EXPECT_FALSE(settings->fullScreen);
    EXPECT_FALSE(frame_->fullScreen);
    EXPECT_EQ(windowScript.callsOf("reset").size(), 1u);
}

TEST_F(ConfigScreenModeTest, AFullScreenThatFailsLeavesTheSettingsWindowed) {
    enterAndDraw();
    windowScript.fail(platform::gfx::test::GfxOperation::reset, platform::gfx::D3DERR_INVALIDCALL, 1);
    // The player has picked full screen, but the reset fails and the frame goes back to a window.
    // The settings and the selected item have to follow the frame, not the choice.
    choose(INPUT_LEFT);
    EXPECT_FALSE(frame_->fullScreen);
    EXPECT_FALSE(settings->fullScreen) << "the settings follow the mode the window is in";
    EXPECT_EQ(scene->getModeMenu().getIndex(), EasyConfigScene::MODE_WINDOW);
    EXPECT_EQ(boxes.shown().size(), 2u) << "the reset failure and the windowed restart";
}

} // namespace
} // namespace vesk::config
