/*
 * Drives the title menu frame by frame with chosen input bits and reads back its phase, selection,
 * sounds and draws. A typical test writes the data files, calls first() on the manager, runs the
 * fade and then presses buttons. The scene answers a decision by setting a request, and for the
 * start item a target id too, which the tests read without switching scenes.
 */
#include "game/menu/easy_menu_scene.h"

#include "foundation/exceptions.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/button_data.h"
#include "graphics/input/input_word.h"
#include "platform/unicode.h"
#include "tests/game/scene_fixture.h"

#include <gtest/gtest.h>

namespace vesk::menu {
namespace {

using zolt::dxt::Scene;
using namespace zolt::dxt::event;

// The cover's counter stands at 120 after 40 frames, so it gains 3 a frame: 85 frames bring it to
// 255 with the fade still on, and the 86th ends it.
constexpr int FADE_FRAMES = 86;

class EasyMenuSceneTest : public testing::SceneFixture {
protected:
    // The binding lives in a singleton and would carry over from a test that changed it, so it is
    // set afresh. The plain pointer is taken before the move because the manager then owns the
    // scene.
    EasyMenuSceneTest() {
        ButtonData::getInstance()->set(1, INPUT_BUTTON1);
        auto owned = std::make_unique<EasyMenuScene>(&manager, settings.get());
        scene = owned.get();
        manager.addScene(2, std::move(owned));
    }
    // Switches to the menu and runs its fade-in.
    void enterMenu() {
        // The pictures must be on disk before first(), which throws when one is missing. A failed
        // ASSERT below leaves this helper alone; the calling test runs on.
        writeData();
        manager.first();
        frames(*scene, FADE_FRAMES);
        ASSERT_EQ(scene->getPhase(), EasyMenuScene::PHASE_MENU);
    }
    // A press of the bits for one frame, then a frame with nothing held.
    void press(int bits) {
        frame(*scene, bits);
        // A direction held over several frames moves once, so two presses with no empty frame
        // between them would count as one.
        frame(*scene, 0);
    }

    EasyMenuScene* scene = nullptr;
};

TEST_F(EasyMenuSceneTest, FadesInForEightySixFramesThenStartsTheMusicAndShowsTheItems) {
    writeData();
    manager.first();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(scene->getMenu()->size(), 3);
    EXPECT_EQ(scene->getMenu()->getItem(0)->y, 300);
    EXPECT_EQ(scene->getMenu()->getItem(1)->y, 369) << "305 + the start item's height of 64";
    EXPECT_EQ(scene->getMenu()->getItem(2)->y, 438);
    EXPECT_EQ(scene->getMenu()->getItem(0)->width, 256);
    EXPECT_TRUE(scene->getMenu()->getItem(0)->isSelected());
    frames(*scene, FADE_FRAMES - 1);
    EXPECT_EQ(scene->getPhase(), EasyMenuScene::PHASE_FADE_IN);
    EXPECT_FALSE(titleMusic()->isPlaying());
    frame(*scene);
    EXPECT_EQ(scene->getPhase(), EasyMenuScene::PHASE_MENU);
    EXPECT_TRUE(titleMusic()->isPlaying());
    EXPECT_TRUE(titleMusic()->isLoop());
}

TEST_F(EasyMenuSceneTest, TheSettingsVolumesReachTheSoundManager) {
    settings->bgmVolume = 35;
    settings->seVolume = 60;
    writeData();
    manager.first();
    EXPECT_EQ(sounds->getBGMVolume(), 35);
    EXPECT_EQ(sounds->getSEVolume(), 60);
    EXPECT_EQ(titleMusic()->getVolume(), 35);
    EXPECT_EQ(decideSound()->getVolume(), 60);
}

TEST_F(EasyMenuSceneTest, UpAndDownWrapAndLeftAndRightDoNothing) {
    enterMenu();
    struct Move {
        int bits;
        int index;
    };
    // From index 0 of three items, up wraps to 2 and down wraps back to 0. The last move also ends
    // on 0, from where the held key goes to 1.
    const Move moves[] = {{INPUT_UP, 2},    {INPUT_DOWN, 0}, {INPUT_DOWN, 1}, {INPUT_LEFT, 1},
                          {INPUT_RIGHT, 1}, {INPUT_DOWN, 2}, {INPUT_DOWN, 0}};
    for (const Move& move : moves) {
        press(move.bits);
        EXPECT_EQ(scene->getMenu()->getIndex(), move.index) << "after bits " << move.bits;
        EXPECT_EQ(scene->getRequest(), Scene::REQUEST_STAY);
    }
    frames(*scene, 5, INPUT_DOWN);
    EXPECT_EQ(scene->getMenu()->getIndex(), 1) << "holding a direction moves once";
}

TEST_F(EasyMenuSceneTest, StartPlaysTheDecideSoundWaitsASecondAndAsksForThePrologue) {
    enterMenu();
    // Lowered first, so that the true expected below must come from the decision.
    manager.clearSoundsOnSwitch = false;
    frame(*scene, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_BY_ID);
    EXPECT_EQ(scene->getTargetId(), 4);
    EXPECT_TRUE(manager.clearSoundsOnSwitch) << "the prologue starts without the title music";
    EXPECT_TRUE(decideSound()->isPlaying());
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{1000}));
}

TEST_F(EasyMenuSceneTest, ConfigurationKeepsTheMusicAndEndQuits) {
    enterMenu();
    press(INPUT_DOWN);
    frame(*scene, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_NEXT);
    EXPECT_FALSE(manager.clearSoundsOnSwitch);
    EXPECT_TRUE(decideSound()->isPlaying());
    EXPECT_TRUE(clock.sleeps().empty());

    // No switch is made here, so the request is taken back by hand, and the empty frame releases
    // the button before the next press.
    scene->setRequest(Scene::REQUEST_STAY);
    frame(*scene, 0);
    press(INPUT_DOWN);
    frame(*scene, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_QUIT);
}

TEST_F(EasyMenuSceneTest, ADecideButtonHeldThroughTheFadeDecidesAsItEnds) {
    writeData();
    manager.first();
    frames(*scene, FADE_FRAMES - 1, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_STAY) << "nothing is decided while fading";
    // The 86th frame both ends the fade and reads the buttons.
    frame(*scene, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_BY_ID);
    EXPECT_EQ(scene->getTargetId(), 4);
}

TEST_F(EasyMenuSceneTest, TheAttackBindingDecidesFromTheNextVisit) {
    // Set after the scene was built but before first(), so a mask read in the constructor would
    // fail here.
    ButtonData::getInstance()->set(1, INPUT_BUTTON3);
    enterMenu();
    EXPECT_EQ(scene->getDecideMask(), INPUT_BUTTON3);
    frame(*scene, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_STAY);
    frame(*scene, INPUT_BUTTON3);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_BY_ID);
}

TEST_F(EasyMenuSceneTest, AMissingPictureIsReportedAndTheSwitchFails) {
    for (const char16_t* missing : {u"image/menu_config.ztx", u"image/title.zsf"}) {
        // The first round leaves a title.zsf behind, which would hide its absence in the second.
        std::filesystem::remove_all("image");
        writeData(platform::toUtf8(missing));
        boxes.clear();
        EXPECT_THROW(manager.first(), zolt::excp::Exception);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, u"EasyMenuScene::create()");
        EXPECT_EQ(boxes.shown()[0].text, zolt::excp::FileNotFoundException(missing).getMessage());
    }
}

TEST_F(EasyMenuSceneTest, ADeviceResetCreatesTheMenuAgainWithoutAnInit) {
    enterMenu();
    press(INPUT_DOWN);
    scene->release();
    EXPECT_EQ(scene->getMenu(), nullptr);
    // create() puts the selection back on the first item, while the phase and the decide mask
    // outlast release().
    ASSERT_TRUE(scene->create(nullptr, &device));
    ASSERT_NE(scene->getMenu(), nullptr);
    EXPECT_EQ(scene->getMenu()->size(), 3);
    EXPECT_EQ(scene->getMenu()->getIndex(), EasyMenuScene::ITEM_START);
    EXPECT_EQ(scene->getPhase(), EasyMenuScene::PHASE_MENU) << "the visit goes on";
    frame(*scene, INPUT_BUTTON1);
    EXPECT_EQ(scene->getRequest(), Scene::REQUEST_BY_ID);
}

TEST_F(EasyMenuSceneTest, DrawsTheCoverWhileFadingAndTheItemsAfterwards) {
    writeData();
    manager.first();
    zolt::dxt::DirectGraphics graphics(&device);
    const auto spritesOfAFrame = [&] {
        const std::size_t before = device.spriteDraws().size();
        device.beginScene();
        scene->draw(&graphics);
        device.endScene();
        // Sprites still queued would be missing from the device's list and make the count too low.
        EXPECT_EQ(graphics.queuedSprites(), 0u) << "flushed";
        return device.spriteDraws().size() - before;
    };
    frames(*scene, 40);
    EXPECT_EQ(spritesOfAFrame(), 1u) << "the cover alone";
    EXPECT_EQ(device.spriteDraws().back().colour >> 24, 255u - 120u) << "its alpha is 255 - counter";
    frames(*scene, 46);
    EXPECT_EQ(spritesOfAFrame(), 3u) << "the three items, no cover";
}

} // namespace
} // namespace vesk::menu
