/*
 * Follows input from the raw axis, button and hat values of a virtual SDL pad up to the words and
 * button states that InputJoystick gives. Tests change the pad and then read the device: poll
 * returns the bits that are down, while update advances a frame for getState, which follows the
 * rule set with setRepeat. Message boxes are recorded, so a test can also demand that an unplugged
 * pad stays quiet.
 */
#include "foundation/zmessage_box.h"
#include "graphics/input/direct_input_factory.h"
#include "graphics/input/input_joystick.h"
#include "graphics/input/input_keyboard.h"
#include "graphics/input/input_word.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/platform/virtual_pad.h"

#include <vector>

namespace zolt::dxt::event {
namespace {

constexpr int directionBits = INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT;

// The framework's input on the real SDL backend with a virtual pad plugged in, chosen by the factory
// as the game chooses its device.
class InputJoystickOnSdlTest : public platform::test::VirtualPadFixture {
protected:
    void SetUp() override {
        VirtualPadFixture::SetUp();
        // A skip inside the base SetUp merely returns from that function, so without this check
        // the setup would go on without a usable pad.
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(factory.setup());
        device = factory.createInputInterface(&window);
        ASSERT_NE(dynamic_cast<InputJoystick*>(device), nullptr) << "the pad, not the keyboard";
    }
    void TearDown() override { util::ZMessageBox::releaseInstance(); }

    // Moves both axes before the single read, so diagonals arrive in one word. Axis 0 is x and
    // axis 1 is y, with down positive.
    int wordWithStick(Sint16 x, Sint16 y) {
        pad.setAxis(0, x);
        pad.setAxis(1, y);
        return device->poll();
    }

    // Declared before recordedBoxes, which refers to it, and so destroyed after it.
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> recordedBoxes{boxes};
    platform::window::WindowHandle window = nullptr;
    DirectInputFactory factory;
    InputInterface* device = nullptr;
};

TEST_F(InputJoystickOnSdlTest, ThePadIsChosenOverTheKeyboardWithoutABox) {
    EXPECT_TRUE(boxes.shown().empty());
    pad.unplug();
    // The fixture's factory made its choice while the pad was plugged in, so a second one has to
    // choose again without it.
    DirectInputFactory withoutPad;
    ASSERT_TRUE(withoutPad.setup());
    EXPECT_NE(dynamic_cast<InputKeyboard*>(withoutPad.createInputInterface(&window)), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

// The raw positions at which the device's -1000 to 1000 reads exactly 500 and 501 either way.
TEST_F(InputJoystickOnSdlTest, TheStickCountsBeyondFiveHundredFromTheCentre) {
    // The two sides are not mirror images, because the raw range has one more step below zero.
    // Rounding (raw + 32768) * 2000 / 65535 down and taking off 1000 gives -500 for -16384 and
    // -501 for -16385, but 500 for 16416 and 501 for 16417.
    const struct {
        Sint16 x;
        Sint16 y;
        int word;
    } cases[] = {
        {0, 0, 0},
        {-16384, 16384, 0},
        {16384, -16384, 0},
        {-16385, 0, INPUT_LEFT},
        {16417, 0, INPUT_RIGHT},
        {0, -16385, INPUT_UP},
        {0, 16417, INPUT_DOWN},
        {-32768, 32767, INPUT_LEFT | INPUT_DOWN},
        {32767, -32768, INPUT_RIGHT | INPUT_UP},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(wordWithStick(row.x, row.y), row.word) << row.x << "," << row.y;
    }
}

TEST_F(InputJoystickOnSdlTest, AcrossTheWholeAxisTheDirectionChangesOnlyAtTheTwoThresholds) {
    // The sweep starts with both axes at -32768, which reads as left and up, so the first word is
    // not counted as a change.
    int previous = INPUT_LEFT | INPUT_UP;
    std::vector<int> changes;
    // raw is an int because the step after the last value, 32766, gives 32773, which does not fit
    // in a Sint16.
    for (int raw = -32768; raw <= 32767; raw += 7) {
        const int word = wordWithStick(static_cast<Sint16>(raw), static_cast<Sint16>(raw));
        ASSERT_NE(word & (INPUT_LEFT | INPUT_RIGHT), INPUT_LEFT | INPUT_RIGHT) << raw;
        ASSERT_NE(word & (INPUT_UP | INPUT_DOWN), INPUT_UP | INPUT_DOWN) << raw;
        ASSERT_EQ(word & ~directionBits, 0);
        if (word != previous) {
            changes.push_back(word);
            previous = word;
        }
    }
    // Both axes get the same value and so change together: once to the centre and once to right
    // and down. A word that flickered at a threshold would add entries.
    EXPECT_EQ(changes, (std::vector<int>{0, INPUT_RIGHT | INPUT_DOWN}));
}

TEST_F(InputJoystickOnSdlTest, ButtonsZeroToNineAreButtonsOneToTenAndTheRestIsUnused) {
    for (int button = 0; button < platform::test::VirtualPad::buttons; ++button) {
        pad.setButton(button, true);
        EXPECT_EQ(device->poll(), button < 10 ? buttonBit(button + 1) : 0) << "button " << button;
        // Released before the next round, so each poll sees one button at most.
        pad.setButton(button, false);
    }
    const Uint8 hatPositions[] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                  SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
    for (const Uint8 position : hatPositions) {
        pad.setHat(position);
        EXPECT_EQ(device->poll(), 0) << "hat " << int(position);
    }
}

TEST_F(InputJoystickOnSdlTest, AButtonTappedBetweenTwoFramesFiresInTheNextFrameOnce) {
    device->setRepeat(INPUT_BUTTON1, REPEAT_ONCE, 0, 0, 0);
    // Ends the frame before the tap. The button is pressed and released again before the next
    // update, so its current state alone would not show the press.
    device->update();
    pad.tap(0);
    std::vector<int> firing;
    for (int frame = 1; frame <= 3; ++frame) {
        device->update();
        if (device->getState(INPUT_BUTTON1) == BUTTON_FIRING) {
            firing.push_back(frame);
            EXPECT_EQ(device->poll(), INPUT_BUTTON1) << "a scene's poll in the same frame";
        }
    }
    EXPECT_EQ(firing, std::vector<int>{1});
}

TEST_F(InputJoystickOnSdlTest, ThePadUnpluggedWhileReadGivesEmptyWordsQuietlyAndIsTakenBack) {
    device->setRepeat(INPUT_BUTTON2, REPEAT_HOLD, 0, 0, 0);
    pad.setButton(1, true);
    // The stick is held as well, so the empty words after the unplugging show that directions are
    // dropped along with buttons.
    pad.setAxis(0, -32768);
    device->update();
    EXPECT_EQ(device->getState(INPUT_BUTTON2), BUTTON_FIRING);
    pad.unplug();
    for (int frame = 0; frame < 3; ++frame) {
        device->update();
        EXPECT_EQ(device->getState(INPUT_BUTTON2), BUTTON_RELEASED);
        EXPECT_EQ(device->poll(), 0);
    }
    EXPECT_TRUE(boxes.shown().empty());

    pad.plugIn();
    // The stick is left alone after plugging in, which is why the last word holds button 2 and no
    // direction.
    pad.setButton(1, true);
    // The first update may do no more than take the pad back, so the state is checked after a
    // second one.
    device->update();
    device->update();
    EXPECT_EQ(device->getState(INPUT_BUTTON2), BUTTON_FIRING) << "the pad plugged in again";
    EXPECT_EQ(device->poll(), INPUT_BUTTON2);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace zolt::dxt::event
