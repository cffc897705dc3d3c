/*
 * Checks which input device DirectInputFactory picks: an attached controller first, then the
 * keyboard, and a NoInput when neither can be used. The tests arrange controllers and failures in
 * the script, call setup, then createInputInterface, and look at the type of the device, what it
 * reads and which message boxes came up. The factory owns the devices it returns, so the raw
 * pointers are valid just as long as it lives.
 */
#include "graphics/input/direct_input_factory.h"

#include "graphics/input/input_joystick.h"
#include "graphics/input/input_keyboard.h"
#include "graphics/input/input_word.h"
#include "graphics/input/no_input.h"
#include "scripted_input_fixture.h"

namespace zolt::dxt::event {
namespace {

using namespace platform::input;

class DirectInputFactoryTest : public ScriptedInputFixture {
protected:
    // As a member of the derived fixture, the factory is destroyed before the base fixture's
    // members, so the script still exists when the devices are released.
    DirectInputFactory factory;
};

TEST_F(DirectInputFactoryTest, WithoutAControllerTheKeyboardIsChosenWithoutABox) {
    ASSERT_TRUE(factory.setup());
    InputInterface* device = factory.createInputInterface(&window);
    EXPECT_NE(dynamic_cast<InputKeyboard*>(device), nullptr);
    script.press(DIK_Z);
    EXPECT_EQ(device->poll(), INPUT_BUTTON1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DirectInputFactoryTest, AnAttachedControllerIsChosenFirst) {
    const DeviceGuid pad = script.attach({});
    ASSERT_TRUE(factory.setup());
    InputInterface* device = factory.createInputInterface(&window);
    EXPECT_NE(dynamic_cast<InputJoystick*>(device), nullptr);
    // Button indices start at 0, so index 9 is read as button 10.
    script.joystick(pad).state.buttons[9] = KEY_HELD;
    EXPECT_EQ(device->poll(), INPUT_BUTTON10);
    EXPECT_EQ(script.count(Operation::CreateDevice), 1) << "the keyboard is not created";
}

TEST_F(DirectInputFactoryTest, AMissingControllerIsReportedWhenAskedFor) {
    // A missing controller is no error in itself; the box comes up because of this flag, and the
    // first test shows that there is none without it.
    factory.setShowPadMessage(true);
    ASSERT_TRUE(factory.setup());
    EXPECT_NE(dynamic_cast<InputKeyboard*>(factory.createInputInterface(&window)), nullptr);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"パッド検出|パッドが見つかりませんでした。"});
}

TEST_F(DirectInputFactoryTest, AControllerFailureIsReportedAndTheKeyboardTried) {
    script.attach({});
    // The count of 1 limits the failure to the first call, which is the controller's. The
    // keyboard's own call then succeeds.
    script.fail(Operation::SetCooperativeLevel, DIERR_INVALIDPARAM, 1);
    ASSERT_TRUE(factory.setup());
    EXPECT_NE(dynamic_cast<InputKeyboard*>(factory.createInputInterface(&window)), nullptr);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{
                              u"DirectInputFactory::createInputInterface()|"
                              u"パッド検出中にエラーが起きました:協調レベルの設定に失敗しました。"});
}

TEST_F(DirectInputFactoryTest, WhenNoDeviceCanBeSetUpADeviceThatReadsNothingIsGiven) {
    // Without a count, the failure stays for every call. No controller is attached, so the one box
    // expected below comes from the keyboard.
    script.fail(Operation::SetDataFormat, DIERR_GENERIC);
    ASSERT_TRUE(factory.setup());
    InputInterface* device = factory.createInputInterface(&window);
    ASSERT_NE(dynamic_cast<NoInput*>(device), nullptr);
    // The key is down in the script, so the zeros below show that the device really reads nothing.
    script.press(DIK_Z);
    device->update();
    EXPECT_EQ(device->poll(), 0);
    EXPECT_EQ(device->getState(INPUT_BUTTON1), BUTTON_RELEASED);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{
                              u"InputKeyboard.setup()|データフォーマットを設定できませんでした。"});
}

TEST_F(DirectInputFactoryTest, WithoutDirectInputNoDeviceIsTriedAndADeviceThatReadsNothingIsGiven) {
    script.attach({});
    script.fail(Operation::CreateDirectInput, DIERR_GENERIC);
    EXPECT_FALSE(factory.setup());
    // Drops the calls made by setup, so the empty list below proves that createInputInterface did
    // not touch DirectInput, even with a controller attached.
    script.clearCalls();
    InputInterface* device = factory.createInputInterface(&window);
    ASSERT_NE(dynamic_cast<NoInput*>(device), nullptr);
    EXPECT_EQ(device->poll(), 0);
    EXPECT_TRUE(script.calls().empty());
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{
                              u"DirectInputFactory.setup()|DirectInputデバイスの生成に失敗しました。"});
}

TEST_F(DirectInputFactoryTest, TheFactoryReleasesEveryDeviceItCreated) {
    script.attach({});
    {
        // The inner scope ends the factory's life before the count is taken. Two creations must
        // give two Unacquire calls, so the first device may not be lost when the second is made.
        DirectInputFactory scoped;
        ASSERT_TRUE(scoped.setup());
        scoped.createInputInterface(&window);
        scoped.createInputInterface(&window);
    }
    EXPECT_EQ(script.count(Operation::Unacquire), 2);
}

} // namespace
} // namespace zolt::dxt::event
