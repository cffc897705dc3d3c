/*
 * Runs the input interfaces against a ScriptedInput, which plays keys, buttons, focus changes and
 * failures on demand. The fixture obtains its DirectInput from the script, so a test changes the
 * script and then reads through a Device to see the effect. A device needs a data format and a
 * successful acquire before its state can be read. Where taps matter, beginFrame marks the frame
 * boundary that decides which short presses the following reads report.
 */
#include "platform/input/test/scripted_input.h"

#include <gtest/gtest.h>

namespace platform::input {
namespace {

using test::Operation;
using test::ScriptedInput;

// DISCL_FOREGROUND ties the device to the window focus, and the focus tests that take this default
// depend on it.
constexpr std::uint32_t foregroundKeyboard = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;

class ScriptedInputTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use input without
    // checking it for null.
    void SetUp() override { ASSERT_EQ(script.createDirectInput(input), DI_OK); }

    // Takes a keyboard through the whole sequence up to acquire. The checks are EXPECT because the
    // ASSERT macros return without a value and cannot stand in a function that returns one.
    std::unique_ptr<Device> readyKeyboard(std::uint32_t level = foregroundKeyboard) {
        std::unique_ptr<Device> keyboard;
        EXPECT_EQ(input->createDevice(GUID_SysKeyboard, keyboard), DI_OK);
        EXPECT_EQ(keyboard->setDataFormat(c_dfDIKeyboard), DI_OK);
        EXPECT_EQ(keyboard->setCooperativeLevel(nullptr, level), DI_OK);
        EXPECT_EQ(keyboard->acquire(), DI_OK);
        return keyboard;
    }

    // Declared before input, so it is destroyed after the DirectInput it handed out.
    ScriptedInput script;
    std::unique_ptr<DirectInput> input;
};

TEST_F(ScriptedInputTest, AKeyboardReadsTheScriptedKeys) {
    auto keyboard = readyKeyboard();
    script.press(DIK_Z);
    script.press(DIK_NUMPAD8);
    KeyboardState state;
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_Z], KEY_HELD);
    EXPECT_EQ(state[DIK_NUMPAD8], KEY_HELD);
    EXPECT_EQ(state[DIK_X], 0);
}

TEST_F(ScriptedInputTest, AForegroundDeviceLosesItsInputWithTheFocusAndIsAcquiredAgainAfterwards) {
    auto keyboard = readyKeyboard();
    script.press(DIK_SPACE);
    script.setFocused(false);
    KeyboardState state;
    // The first read after the focus goes reports the loss and also drops the acquisition, which
    // is why the same call answers DIERR_NOTACQUIRED the second time.
    EXPECT_EQ(keyboard->getDeviceState(state), DIERR_INPUTLOST);
    EXPECT_EQ(state[DIK_SPACE], 0) << "a failed read leaves nothing held";
    EXPECT_EQ(keyboard->getDeviceState(state), DIERR_NOTACQUIRED);
    // A foreground device cannot be acquired while the focus is elsewhere; a caller has to keep
    // trying until it returns.
    EXPECT_EQ(keyboard->acquire(), DIERR_OTHERAPPHASPRIO);

    script.setFocused(true);
    EXPECT_EQ(keyboard->acquire(), DI_OK);
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    // Space was never released in the script, so it reads as held again without a new press.
    EXPECT_EQ(state[DIK_SPACE], KEY_HELD);
}

TEST_F(ScriptedInputTest, ABackgroundDeviceReadsWithoutTheFocus) {
    auto keyboard = readyKeyboard(DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    script.press(DIK_ESCAPE);
    script.setFocused(false);
    KeyboardState state;
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_ESCAPE], KEY_HELD);
}

TEST_F(ScriptedInputTest, DeviceRulesRefuseWhatDirectInputRefuses) {
    std::unique_ptr<Device> keyboard;
    ASSERT_EQ(input->createDevice(GUID_SysKeyboard, keyboard), DI_OK);
    EXPECT_EQ(keyboard->acquire(), DIERR_INVALIDPARAM) << "no data format yet";
    EXPECT_EQ(keyboard->setDataFormat(c_dfDIJoystick2), DIERR_INVALIDPARAM);
    // Exclusive and non-exclusive rule each other out; the next call fails because it names
    // neither foreground nor background.
    EXPECT_EQ(keyboard->setCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->setCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    ASSERT_EQ(keyboard->setDataFormat(c_dfDIKeyboard), DI_OK);
    // No cooperative level has been accepted at this point, yet acquire succeeds: the data format
    // was what it lacked before.
    ASSERT_EQ(keyboard->acquire(), DI_OK);
    // DI_NOEFFECT is a success code too, so only an exact comparison tells a repeated acquire from
    // the first one.
    EXPECT_EQ(keyboard->acquire(), DI_NOEFFECT);
    EXPECT_EQ(keyboard->setDataFormat(c_dfDIKeyboard), DIERR_ACQUIRED);
    JoystickState wrongKind;
    // The state passed in has to match the data format; being acquired is not enough.
    EXPECT_EQ(keyboard->getDeviceState(wrongKind), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->unacquire(), DI_OK);
    EXPECT_EQ(keyboard->unacquire(), DI_NOEFFECT);
}

TEST_F(ScriptedInputTest, ControllersAreEnumeratedWithTheirAxesAndButtons) {
    const DeviceGuid guid = script.attach({.name = u"Pad", .axes = 2, .buttons = 3});
    std::vector<DeviceInstance> found;
    ASSERT_EQ(input->enumDevices(
                  DI8DEVCLASS_GAMECTRL,
                  [&](const DeviceInstance& instance) {
                      found.push_back(instance);
                      return DIENUM_CONTINUE;
                  },
                  DIEDFL_ATTACHEDONLY),
              DI_OK);
    // Exactly one entry: the system keyboard does not turn up among the game controllers.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].guidInstance, guid);

    std::unique_ptr<Device> pad;
    ASSERT_EQ(input->createDevice(guid, pad), DI_OK);
    int axes = 0;
    int buttons = 0;
    // The objects can be listed before the pad has a data format or is acquired. Whatever is not
    // an axis counts as a button, so an extra object of another kind would break the count of 3.
    pad->enumObjects(
        [&](const DeviceObject& object) {
            ((object.type & DIDFT_AXIS) ? axes : buttons) += 1;
            return DIENUM_CONTINUE;
        },
        DIDFT_ALL);
    EXPECT_EQ(axes, 2);
    EXPECT_EQ(buttons, 3);

    // Instances count from 0, so 1 is the second of the two axes and 5 below names one the pad
    // lacks.
    const std::uint32_t yAxis = objectType(DIDFT_ABSAXIS, 1);
    EXPECT_EQ(pad->setAxisRange(yAxis, {-1000, 1000}), DI_OK);
    EXPECT_EQ(script.axisRange(guid, yAxis), (AxisRange{-1000, 1000}));
    // An object of the wrong kind is an invalid parameter, whereas a missing axis is reported as
    // not found.
    EXPECT_EQ(pad->setAxisRange(objectType(DIDFT_PSHBUTTON, 0), {-1, 1}), DIERR_INVALIDPARAM);
    EXPECT_EQ(pad->setAxisRange(objectType(DIDFT_ABSAXIS, 5), {-1, 1}), DIERR_NOTFOUND);
}

TEST_F(ScriptedInputTest, AFailureAnswersItsResultForTheGivenNumberOfCalls) {
    auto keyboard = readyKeyboard();
    script.fail(Operation::GetDeviceState, DIERR_INPUTLOST, 2);
    KeyboardState state;
    EXPECT_EQ(keyboard->getDeviceState(state), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->getDeviceState(state), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->getDeviceState(state), DI_OK);
    // Calls answered by the script are counted as well: two failures and one real read make 3.
    EXPECT_EQ(script.count(Operation::GetDeviceState), 3);

    // Any scripted result replaces the real call, even DI_OK, so the caller sees success and still
    // has no device.
    script.fail(Operation::CreateDevice, DI_OK);
    std::unique_ptr<Device> none;
    EXPECT_EQ(input->createDevice(GUID_SysKeyboard, none), DI_OK);
    EXPECT_EQ(none, nullptr) << "a scripted success without a device";
}

// A tap: the key goes down and up again between two frames; the reads of the next frame see it held,
// however many there are, and the frame after that does not.
TEST_F(ScriptedInputTest, AKeyTappedBetweenTwoFramesIsHeldForTheReadsOfTheNextFrameOnly) {
    auto keyboard = readyKeyboard();
    script.press(DIK_Z);
    script.release(DIK_Z);
    KeyboardState state;
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_Z], 0) << "the frame of the tap has already been read";
    // The start of a frame turns the tap into a held key; reading does not use it up, so three
    // reads agree.
    keyboard->beginFrame();
    for (int read = 0; read < 3; ++read) {
        ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
        EXPECT_EQ(state[DIK_Z], KEY_HELD) << "read " << read;
        EXPECT_EQ(state[DIK_X], 0);
    }
    keyboard->beginFrame();
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_Z], 0);
}

TEST_F(ScriptedInputTest, OnlyAKeyThatWentDownSinceTheLastFrameIsATap) {
    // X is already down when the keyboard is made, so the second press changes nothing and only
    // the release is new.
    script.press(DIK_X);
    auto keyboard = readyKeyboard();
    script.press(DIK_X);
    script.release(DIK_X);
    keyboard->beginFrame();
    KeyboardState state;
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_X], 0) << "held before the device was made, and let go: no tap";

    script.press(DIK_C);
    keyboard->beginFrame();
    keyboard->beginFrame();
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_C], KEY_HELD) << "a key still held reads as held, frame after frame";
    // C went down in an earlier frame and has been reported since, so letting it go must not add
    // one more held frame.
    script.release(DIK_C);
    keyboard->beginFrame();
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_C], 0);
}

TEST_F(ScriptedInputTest, ATappedButtonIsHeldForTheReadsOfTheNextFrameOnly) {
    const DeviceGuid guid = script.attach({.buttons = 12});
    std::unique_ptr<Device> pad;
    ASSERT_EQ(input->createDevice(guid, pad), DI_OK);
    ASSERT_EQ(pad->setDataFormat(c_dfDIJoystick2), DI_OK);
    ASSERT_EQ(pad->acquire(), DI_OK);
    // Buttons count from 0, which makes 11 the last of the twelve.
    script.pressButton(guid, 11);
    script.releaseButton(guid, 11);
    pad->beginFrame();
    JoystickState state;
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(pad->poll(), DI_OK);
        ASSERT_EQ(pad->getDeviceState(state), DI_OK);
        EXPECT_EQ(state.buttons[11], KEY_HELD) << "read " << read;
        EXPECT_EQ(state.buttons[0], 0);
    }
    pad->beginFrame();
    // Read without a poll, unlike the reads in the loop, and still up to date.
    ASSERT_EQ(pad->getDeviceState(state), DI_OK);
    EXPECT_EQ(state.buttons[11], 0);
}

TEST_F(ScriptedInputTest, AReadThatFindsTheFocusGoneReportsNoTap) {
    auto keyboard = readyKeyboard();
    script.press(DIK_Z);
    script.release(DIK_Z);
    keyboard->beginFrame();
    // The tap already belongs to the current frame when the focus goes; the failed read must not
    // deliver it.
    script.setFocused(false);
    KeyboardState state;
    EXPECT_EQ(keyboard->getDeviceState(state), DIERR_INPUTLOST);
    EXPECT_EQ(state[DIK_Z], 0);
}

// Stands outside the fixture, whose SetUp insists that creating DirectInput succeeds.
TEST(ScriptedInputServiceTest, CanRefuseToCreateDirectInput) {
    ScriptedInput script;
    script.fail(Operation::CreateDirectInput, DIERR_GENERIC);
    std::unique_ptr<DirectInput> input;
    EXPECT_EQ(script.createDirectInput(input), DIERR_GENERIC);
    EXPECT_EQ(input, nullptr);
}

} // namespace
} // namespace platform::input
