// The title menu and the configuration screen together under the scene manager, as the main loop
// switches between them.
#include "game/config/easy_config_scene.h"
#include "game/menu/easy_menu_scene.h"

#include "graphics/input/button_data.h"
#include "graphics/input/input_word.h"
#include "tests/game/scene_fixture.h"

#include <gtest/gtest.h>

namespace vesk::menu {
namespace {

using zolt::dxt::Scene;
using namespace zolt::dxt::event;

// Both scenes share one manager and one settings object. They are added under the neighbouring
// numbers 2 and 3, so next() leads from the menu to the configuration and previous() leads back.
class MenuVisitTest : public testing::SceneFixture {
protected:
    MenuVisitTest() {
        ButtonData::getInstance()->set(1, INPUT_BUTTON1);
        auto ownedMenu = std::make_unique<EasyMenuScene>(&manager, settings.get());
        auto ownedConfig = std::make_unique<config::EasyConfigScene>(&manager, settings.get());
        menu = ownedMenu.get();
        configScreen = ownedConfig.get();
        manager.addScene(2, std::move(ownedMenu));
        manager.addScene(3, std::move(ownedConfig));
        writeData();
    }
    EasyMenuScene* menu = nullptr;
    config::EasyConfigScene* configScreen = nullptr;
};

TEST_F(MenuVisitTest, TheMusicPlaysOnIntoTheConfigurationAndStartsAgainAfterIt) {
    manager.first();
    frames(*menu, 86);
    zolt::sound::ISound* music = titleMusic();
    ASSERT_TRUE(music->isPlaying());
    frame(*menu, INPUT_DOWN);
    frame(*menu, 0);
    frame(*menu, INPUT_BUTTON1);
    ASSERT_EQ(menu->getRequest(), Scene::REQUEST_NEXT);
    // The menu just sets its request; the test acts on it in place of the main loop.
    ASSERT_EQ(manager.next(), configScreen);
    EXPECT_TRUE(music->isPlaying()) << "the switch kept the title music";
    EXPECT_EQ(titleMusic(), music);
    EXPECT_TRUE(manager.clearSoundsOnSwitch) << "the flag is set again for the next switch";

    // The decide press that opened the screen, held through its fade-in, decides nothing there.
    frames(*configScreen, 26, INPUT_BUTTON1);
    // The release is needed before the next press can count. An unchanged fullScreen shows that
    // the held button did not work a setting.
    frame(*configScreen, 0);
    EXPECT_FALSE(settings->fullScreen);
    EXPECT_EQ(configScreen->getRequest(), Scene::REQUEST_STAY);
    // One step up and a decide press make this screen ask for the way back.
    frame(*configScreen, INPUT_UP);
    frame(*configScreen, 0);
    frame(*configScreen, INPUT_BUTTON1);
    ASSERT_EQ(configScreen->getRequest(), Scene::REQUEST_PREVIOUS);
    ASSERT_EQ(manager.previous(), menu);
    // The sound is fetched again because the switch emptied the caches; the older pointer is not
    // used from here on.
    zolt::sound::ISound* again = titleMusic();
    EXPECT_FALSE(again->isPlaying()) << "the way back emptied the caches; the music waits for the fade";
    // The menu's fade starts over on the return, so the music needs the full 86 frames again.
    frames(*menu, 86);
    EXPECT_TRUE(again->isPlaying());
}

} // namespace
} // namespace vesk::menu
