/*
 * Drives InputKeyboard against a scripted input backend, so that key presses, lost input and
 * failed calls happen on cue. A test scripts keys or failures, calls setup, then reads the word
 * with poll, or runs update and asks getState about one bit. The calls the script recorded and the
 * boxes shown are checked beside the returned values. The order of the steps matters: a read that
 * has to acquire the keyboard again gives 0, and the keys come only with a later one.
 */
#include "graphics/input/input_keyboard.h"

#include "graphics/input/device_recovery.h"
#include "graphics/input/input_word.h"
#include "scripted_input_fixture.h"

#include <initializer_list>

namespace zolt::dxt::event {
namespace {

using namespace platform::input;

class InputKeyboardTest : public ScriptedInputFixture {
protected:
    // Gives the word for exactly these keys. Keys from an earlier call are let go first so that
    // calls do not add up, and no update runs: poll alone has to bring in the new key state.
    int wordWith(std::initializer_list<KeyCode> keys) {
        script.releaseAllKeys();
        for (const KeyCode key : keys) {
            script.press(key);
        }
        return keyboard.poll();
    }

    InputKeyboard keyboard;
};

TEST_F(InputKeyboardTest, SetsUpAForegroundNonExclusiveKeyboardWithoutABox) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    EXPECT_TRUE(boxes.shown().empty());
    using Call = test::RecordedCall;
    // Comparing whole vectors fixes the order too: format and cooperative level are set before the
    // keyboard is acquired. The fixture has already cleared the calls made while creating the
    // input. In DirectInput's flags 0x16 is 0x10 + 0x4 + 0x2: Windows key off, foreground,
    // non-exclusive.
    EXPECT_EQ(script.calls(),
              (std::vector<Call>{
                  {Operation::CreateDevice, GUID_SysKeyboard, 0},
                  {Operation::SetDataFormat, GUID_SysKeyboard, static_cast<std::uint32_t>(c_dfDIKeyboard)},
                  {Operation::SetCooperativeLevel, GUID_SysKeyboard, 0x16},
                  {Operation::Acquire, GUID_SysKeyboard, 0},
              }));
}

TEST_F(InputKeyboardTest, EachKeyGivesItsBit) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    // Each arrow shares its bit with a numeric pad key. The rows with 0 include near misses: left
    // Control and the pad's Enter must not pass for right Control and Return.
    const std::pair<KeyCode, int> cases[] = {
        {DIK_UP, INPUT_UP},
        {DIK_NUMPAD8, INPUT_UP},
        {DIK_DOWN, INPUT_DOWN},
        {DIK_NUMPAD2, INPUT_DOWN},
        {DIK_LEFT, INPUT_LEFT},
        {DIK_NUMPAD4, INPUT_LEFT},
        {DIK_RIGHT, INPUT_RIGHT},
        {DIK_NUMPAD6, INPUT_RIGHT},
        {DIK_Z, INPUT_BUTTON1},
        {DIK_X, INPUT_BUTTON2},
        {DIK_C, INPUT_BUTTON3},
        {DIK_V, INPUT_BUTTON4},
        {DIK_A, INPUT_BUTTON5},
        {DIK_S, INPUT_BUTTON6},
        {DIK_RCONTROL, INPUT_BUTTON7},
        {DIK_RETURN, INPUT_BUTTON8},
        {DIK_SPACE, INPUT_BUTTON9},
        {DIK_ESCAPE, INPUT_BUTTON10},
        {DIK_Q, 0},
        {DIK_LCONTROL, 0},
        {DIK_NUMPADENTER, 0},
    };
    for (const auto& [key, bit] : cases) {
        EXPECT_EQ(wordWith({key}), bit) << "key code " << int(key);
    }
}

TEST_F(InputKeyboardTest, KeysCombineFreely) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    EXPECT_EQ(wordWith({DIK_LEFT, DIK_RIGHT}), INPUT_LEFT | INPUT_RIGHT);
    // The Up arrow and pad 8 share one bit, so these four keys give a word of three bits.
    EXPECT_EQ(wordWith({DIK_UP, DIK_NUMPAD8, DIK_Z, DIK_ESCAPE}), INPUT_UP | INPUT_BUTTON1 | INPUT_BUTTON10);
}

TEST_F(InputKeyboardTest, UpdateDrivesTheButtonStates) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    keyboard.setRepeat(INPUT_BUTTON1, REPEAT_ONCE, 0, 0, 0);
    // Z stays down over two updates, which is what lets its release be reported afterwards; a
    // press seen by a single update reports none.
    script.press(DIK_Z);
    keyboard.update();
    EXPECT_EQ(keyboard.getState(INPUT_BUTTON1), BUTTON_FIRING);
    keyboard.update();
    EXPECT_EQ(keyboard.getState(INPUT_BUTTON1), BUTTON_IDLE);
    script.release(DIK_Z);
    keyboard.update();
    EXPECT_EQ(keyboard.getState(INPUT_BUTTON1), BUTTON_RELEASED);
}

// The frames in which each update's word held the bit, as a REPEAT_HOLD bit fires exactly then; a
// scene's polls in the frame read what the update read.
std::vector<int> framesHolding(InputInterface& device, int bit, int frameCount) {
    std::vector<int> holding;
    for (int frame = 1; frame <= frameCount; ++frame) {
        device.update();
        if (device.getState(bit) == BUTTON_FIRING) {
            holding.push_back(frame);
            EXPECT_EQ(device.poll() & bit, bit) << "frame " << frame;
            EXPECT_EQ(device.poll() & bit, bit) << "frame " << frame << ", a second poll";
        }
    }
    return holding;
}

TEST_F(InputKeyboardTest, AKeyTappedBetweenTwoFramesReachesTheNextFrameOnce) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    keyboard.setRepeat(INPUT_BUTTON1, REPEAT_HOLD, 0, 0, 0);
    keyboard.update();
    EXPECT_EQ(keyboard.poll(), 0);
    script.press(DIK_Z);
    // This poll must not use up the tap. The key is up again before frame 1, yet frame 1 still has
    // to hold the bit, and frames 2 and 3 must not.
    EXPECT_EQ(keyboard.poll(), INPUT_BUTTON1) << "a scene's poll while the key is down";
    script.release(DIK_Z);
    EXPECT_EQ(framesHolding(keyboard, INPUT_BUTTON1, 3), std::vector<int>{1});
}

TEST_F(InputKeyboardTest, ATapFiresOnceAndIsNeverReportedReleased) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    keyboard.setRepeat(INPUT_BUTTON8, REPEAT_ONCE, 0, 0, 0);
    script.press(DIK_RETURN);
    script.release(DIK_RETURN);
    keyboard.update();
    EXPECT_EQ(keyboard.getState(INPUT_BUTTON8), BUTTON_FIRING);
    keyboard.update();
    EXPECT_EQ(keyboard.getState(INPUT_BUTTON8), BUTTON_IDLE) << "a press of one frame has no release";
}

TEST_F(InputKeyboardTest, EachSetupFailureIsReportedAndTheKeyboardReadsNothing) {
    // In the second row CreateDevice answers DI_OK and setup must still fail, with the text that
    // no keyboard was found: a success code alone is not enough.
    const SetupFailure cases[] = {
        {Operation::CreateDevice, DIERR_GENERIC, u"キーボードデバイスを生成できませんでした。"},
        {Operation::CreateDevice, DI_OK, u"キーボードが発見されませんでした。"},
        {Operation::SetDataFormat, DIERR_INVALIDPARAM, u"データフォーマットを設定できませんでした。"},
        {Operation::SetCooperativeLevel, DIERR_INVALIDPARAM, u"協調レベルの設定に失敗しました。"},
    };
    script.press(DIK_Z);
    for (const SetupFailure& row : cases) {
        // A failure scripted without a count stays in force. Left in place, the CreateDevice
        // failure would stop the later rows at the wrong step, and old boxes would spoil the
        // comparison of texts.
        script.clearFailures();
        boxes.clear();
        script.fail(row.operation, row.result);
        InputKeyboard failing;
        EXPECT_FALSE(failing.setup(input.get(), &window));
        EXPECT_EQ(boxTexts(),
                  std::vector<std::u16string>{std::u16string(u"InputKeyboard.setup()|") + row.text});
        EXPECT_EQ(failing.poll(), 0);
    }
}

TEST_F(InputKeyboardTest, AFailedAcquireAtSetupIsNoFailure) {
    // The trailing 1 limits the failure to one call, which setup uses up. The first poll then
    // acquires the keyboard and gives 0, and the second reads X.
    script.fail(Operation::Acquire, DIERR_OTHERAPPHASPRIO, 1);
    script.press(DIK_X);
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    EXPECT_EQ(keyboard.poll(), 0) << "not acquired yet: acquired again";
    EXPECT_EQ(keyboard.poll(), INPUT_BUTTON2);
}

TEST_F(InputKeyboardTest, AKeyboardNeverSetUpReadsNothing) {
    script.press(DIK_Z);
    EXPECT_EQ(keyboard.poll(), 0);
    EXPECT_FALSE(keyboard.setup(nullptr, &window));
    EXPECT_EQ(keyboard.poll(), 0);
}

TEST_F(InputKeyboardTest, LostInputReadsNothingForThatFrameAndTheKeyboardIsAcquiredAgain) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    script.press(DIK_SPACE);
    script.fail(Operation::GetDeviceState, DIERR_INPUTLOST, 1);
    // Setup has already acquired the keyboard once; dropping its calls leaves the count to the
    // poll alone.
    script.clearCalls();
    EXPECT_EQ(keyboard.poll(), 0);
    EXPECT_EQ(script.count(Operation::Acquire), 1);
    EXPECT_EQ(keyboard.poll(), INPUT_BUTTON9);
}

TEST_F(InputKeyboardTest, ReacquiringAnInputThatStaysLostIsBounded) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    // With no count, both failures last, so only the attempt limit can end the acquiring inside
    // poll.
    script.fail(Operation::GetDeviceState, DIERR_INPUTLOST);
    script.fail(Operation::Acquire, DIERR_INPUTLOST);
    script.clearCalls();
    EXPECT_EQ(keyboard.poll(), 0);
    EXPECT_EQ(script.count(Operation::Acquire), MAX_ACQUIRE_ATTEMPTS);
}

TEST_F(InputKeyboardTest, ReacquiringStopsAtTheFirstOtherAnswer) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    script.fail(Operation::GetDeviceState, DIERR_INPUTLOST, 1);
    // Two lost answers and then a success make three Acquire calls, which needs
    // MAX_ACQUIRE_ATTEMPTS to be at least 3.
    script.fail(Operation::Acquire, DIERR_INPUTLOST, 2);
    script.clearCalls();
    EXPECT_EQ(keyboard.poll(), 0);
    EXPECT_EQ(script.count(Operation::Acquire), 3);
}

TEST_F(InputKeyboardTest, ReadsNothingWhileTheProgramHasNoFocus) {
    ASSERT_TRUE(keyboard.setup(input.get(), &window));
    script.press(DIK_RETURN);
    script.setFocused(false);
    EXPECT_EQ(keyboard.poll(), 0);
    EXPECT_EQ(keyboard.poll(), 0);
    script.setFocused(true);
    EXPECT_EQ(keyboard.poll(), 0) << "the frame that finds the focus back acquires the keyboard";
    EXPECT_EQ(keyboard.poll(), INPUT_BUTTON8);
}

// The inner scope ends the keyboard's life before the count is read, while the input it was set up
// from still exists.
TEST_F(InputKeyboardTest, TheDestructorUnacquiresTheDevice) {
    {
        InputKeyboard temporary;
        ASSERT_TRUE(temporary.setup(input.get(), &window));
    }
    EXPECT_EQ(script.count(Operation::Unacquire), 1);
}

} // namespace
} // namespace zolt::dxt::event
