#include "foundation/setting_store.h"
#include "foundation/zmessage_box.h"
#include "game/action/action_scene.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "graphics/input/button_data.h"
#include "graphics/input/direct_input_factory.h"
#include "graphics/input/input_joystick.h"
#include "graphics/input/input_word.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/platform/virtual_pad.h"

#include <string>
#include <utility>
#include <vector>

namespace vesk {
namespace {

using namespace zolt::dxt::event;

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// What a bit reports over three frames held and one released: fired once (REPEAT_ONCE), or for as
// long as it is held (REPEAT_HOLD), then the release.
const std::vector<ButtonState> firedOnce{BUTTON_FIRING, BUTTON_IDLE, BUTTON_IDLE, BUTTON_RELEASED};
const std::vector<ButtonState> firedWhileHeld{BUTTON_FIRING, BUTTON_FIRING, BUTTON_FIRING, BUTTON_RELEASED};

// The game as a player with a pad plays it: the settings record read from "setting.env", the device
// the factory chooses on the real SDL backend, and the action stage's repeat modes bound to it.
class GamePadTest : public platform::test::VirtualPadFixture {
protected:
    void TearDown() override {
        ButtonData::releaseInstance();
        zolt::util::ZMessageBox::releaseInstance();
    }

    // Writes "setting.env", then starts the game's input as the main routine does.
    void start(const Entries& entries) {
        zolt::io::SettingStore store(u"setting.env");
        for (const auto& [key, value] : entries) {
            store.set(key, value);
        }
        store.save();
        settings = std::make_unique<GameSettings>();
        ASSERT_TRUE(factory.setup());
        device = factory.createInputInterface(&window);
        ASSERT_NE(dynamic_cast<InputJoystick*>(device), nullptr);
        stage = std::make_unique<action::ActionSceneHerb>(nullptr, settings.get(), &playerData);
        stage->bindInput(device);
    }

    // What the bit reports while the pad is held (three frames) and then let go (one frame).
    template <class Hold> std::vector<ButtonState> statesWhile(Hold hold, int bit) {
        std::vector<ButtonState> states;
        for (int frame = 0; frame < 4; ++frame) {
            hold(frame < 3);
            device->update();
            states.push_back(device->getState(bit));
        }
        return states;
    }
    std::vector<ButtonState> pressButton(int button, int bit) {
        return statesWhile([&](bool held) { pad.setButton(button, held); }, bit);
    }
    std::vector<ButtonState> pushStick(int axis, Sint16 value, int bit) {
        return statesWhile([&](bool held) { pad.setAxis(axis, held ? value : 0); }, bit);
    }

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> recordedBoxes{boxes};
    platform::window::WindowHandle window = nullptr;
    zolt::dxt::event::DirectInputFactory factory;
    InputInterface* device = nullptr;
    std::unique_ptr<GameSettings> settings;
    action::data::PlayerData playerData;
    std::unique_ptr<action::ActionSceneHerb> stage;
};

// Attack, jump, skill and pause on the input word's buttons 7 to 10, soak and help on 1 and 2.
const Entries padBindings{{u"KEYattack", u"1024"}, {u"KEYjump", u"2048"}, {u"KEYskill", u"4096"},
                          {u"KEYsoak", u"16"},     {u"KEYhelp", u"32"},   {u"KEYpause", u"8192"}};

struct WordCase {
    const char* name;
    int GameSettings::*key;
    int padButton;
    const std::vector<ButtonState>* states;
};

// Without "setting.env" the bindings are the missing-key defaults: attack, jump and skill on buttons
// 1 to 3, pause on button 4, which are the pad's buttons 0 to 3.
TEST_F(GamePadTest, WithoutSettingsThePadsFirstButtonsGiveTheStagesWords) {
    start({});
    const WordCase cases[] = {
        {"attack", &GameSettings::attackKey, 0, &firedOnce},
        {"jump", &GameSettings::jumpKey, 1, &firedWhileHeld},
        {"skill", &GameSettings::skillKey, 2, &firedOnce},
        {"pause", &GameSettings::pauseKey, 3, &firedOnce},
    };
    for (const WordCase& row : cases) {
        EXPECT_EQ(pressButton(row.padButton, (*settings).*row.key), *row.states) << row.name;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GamePadTest, TheStickGivesTheStagesDirections) {
    start({});
    EXPECT_EQ(pushStick(0, -32768, INPUT_LEFT), firedOnce);
    EXPECT_EQ(pushStick(0, 32767, INPUT_RIGHT), firedOnce);
    EXPECT_EQ(pushStick(1, -32768, INPUT_UP), firedWhileHeld);
    EXPECT_EQ(pushStick(1, 32767, INPUT_DOWN), firedWhileHeld);
    EXPECT_EQ(pushStick(0, 16384, INPUT_RIGHT), (std::vector<ButtonState>(4, BUTTON_IDLE)))
        << "half way is no push";
}

// Bindings that name the buttons 7 to 10 of the input word move the stage's words, and the buttons
// of the framework's table, onto the pad's buttons 6 to 9.
TEST_F(GamePadTest, BindingsFromTheSettingsFileReachThePadsButtons) {
    start(padBindings);
    const WordCase cases[] = {
        {"attack", &GameSettings::attackKey, 6, &firedOnce},
        {"jump", &GameSettings::jumpKey, 7, &firedWhileHeld},
        {"skill", &GameSettings::skillKey, 8, &firedOnce},
        {"pause", &GameSettings::pauseKey, 9, &firedOnce},
    };
    for (const WordCase& row : cases) {
        EXPECT_EQ(pressButton(row.padButton, (*settings).*row.key), *row.states) << row.name;
    }
    EXPECT_EQ(pressButton(0, settings->attackKey), (std::vector<ButtonState>(4, BUTTON_IDLE)))
        << "the pad's first button attacks no longer";
}

// The framework's table, from which the menus and the story take their buttons, names the same pad
// buttons: the story advances with the pad's button 6 (entry 1) and completes with button 7 (entry 2).
TEST_F(GamePadTest, TheFrameworksButtonTableNamesTheBoundPadButtons) {
    start(padBindings);
    const std::pair<int, int> entryAndPadButton[] = {{1, 6}, {2, 7}, {3, 8}, {4, 0}, {5, 1}, {6, 9}};
    const auto* buttons = ButtonData::getInstance();
    for (const auto& [entry, padButton] : entryAndPadButton) {
        pad.setButton(padButton, true);
        EXPECT_EQ(device->poll(), buttons->get(entry)) << "entry " << entry;
        pad.setButton(padButton, false);
    }
}

} // namespace
} // namespace vesk
