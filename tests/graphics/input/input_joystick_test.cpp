/*
 * Runs InputJoystick against a scripted DirectInput that records each call and fails where a test
 * tells it to. A test attaches a pad, calls setup, puts a state into the script and reads it back
 * as an input word with poll, or as a button state with update and getState. Setup failures of
 * DirectInput itself throw, whereas a missing, lost or unplugged controller just reads as nothing.
 * Tests that count calls clear the record first, since setup adds to it too.
 */
#include "graphics/input/input_joystick.h"

#include "foundation/exceptions.h"
#include "graphics/input/device_recovery.h"
#include "graphics/input/input_word.h"
#include "scripted_input_fixture.h"

namespace zolt::dxt::event {
namespace {

using namespace platform::input;

class InputJoystickTest : public ScriptedInputFixture {
protected:
    // The default of 12 buttons is two more than the joystick uses, so a test can show that the
    // extra ones are ignored.
    DeviceGuid attachPad(int axes = 2, int buttons = 12) {
        return script.attach({.name = u"Pad", .axes = axes, .buttons = buttons});
    }
    // Replaces the whole state of the pad, so nothing held in an earlier case remains. setup must
    // have succeeded before, or the poll gives 0 whatever the state is.
    int wordWith(DeviceGuid pad, const JoystickState& state) {
        script.joystick(pad).state = state;
        return joystick.poll();
    }

    InputJoystick joystick;
};

TEST_F(InputJoystickTest, WithoutAControllerSetupAnswersFalseQuietly) {
    // Having no controller is an ordinary answer, not an exception, and the joystick can still be
    // polled afterwards.
    EXPECT_FALSE(joystick.setup(input.get(), &window));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(joystick.poll(), 0);
    EXPECT_FALSE(joystick.setup(nullptr, &window));
}

TEST_F(InputJoystickTest, SetsUpTheControllerExclusivelyWithItsAxesFromMinusToPlusThousand) {
    const DeviceGuid pad = attachPad(3, 4);
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(script.axisRange(pad, objectType(DIDFT_ABSAXIS, axis)), (AxisRange{-1000, 1000})) << axis;
    }
    // The order is part of the check: DirectInput refuses a new data format or cooperative level
    // while a device is acquired, so both have to come before Acquire.
    const std::vector<test::RecordedCall> expected{
        {Operation::EnumDevices, 0, DI8DEVCLASS_GAMECTRL},
        {Operation::CreateDevice, pad, 0},
        {Operation::SetDataFormat, pad, static_cast<std::uint32_t>(c_dfDIJoystick2)},
        {Operation::SetCooperativeLevel, pad, DISCL_EXCLUSIVE | DISCL_FOREGROUND},
        {Operation::EnumObjects, pad, DIDFT_ALL},
    };
    // Stops the test if there are fewer calls than expected, because the next line takes the first
    // five and would run past the end of the list.
    ASSERT_GE(script.calls().size(), expected.size());
    EXPECT_EQ(std::vector<test::RecordedCall>(script.calls().begin(), script.calls().begin() + 5), expected);
    // The search covers all objects, so it meets the four buttons too, but just the three axes may
    // be given a range.
    EXPECT_EQ(script.count(Operation::SetAxisRange), 3) << "only the axes get a range";
    EXPECT_EQ(script.calls().back().operation, Operation::Acquire);
}

TEST_F(InputJoystickTest, TheStickCountsBeyondFiveHundredFromTheCentre) {
    const DeviceGuid pad = attachPad();
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    // The comparison is strict: 500 still counts as the centre and 501 as a direction. Negative y
    // is up.
    const struct {
        std::int32_t x;
        std::int32_t y;
        int word;
    } cases[] = {
        {0, 0, 0},
        {-500, 500, 0},
        {-501, 0, INPUT_LEFT},
        {501, 0, INPUT_RIGHT},
        {0, -501, INPUT_UP},
        {0, 501, INPUT_DOWN},
        {-1000, 1000, INPUT_LEFT | INPUT_DOWN},
        {1000, -1000, INPUT_RIGHT | INPUT_UP},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(wordWith(pad, {.x = row.x, .y = row.y}), row.word) << row.x << "," << row.y;
    }
}

TEST_F(InputJoystickTest, ButtonsZeroToNineAreButtonsOneToTen) {
    const DeviceGuid pad = attachPad();
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    for (int button = 0; button < 12; ++button) {
        JoystickState state;
        state.buttons[static_cast<std::size_t>(button)] = KEY_HELD;
        EXPECT_EQ(wordWith(pad, state), button < 10 ? buttonBit(button + 1) : 0) << button;
    }
    JoystickState hats;
    // A hat position is given in hundredths of a degree, so 9000 points right; it must not be read
    // as INPUT_RIGHT.
    hats.pov[0] = 9000;
    hats.z = -1000;
    hats.sliders[0] = 1000;
    // 0x7F sets every bit except the high one, which is the bit that marks a button as held.
    hats.buttons[0] = 0x7F;
    EXPECT_EQ(wordWith(pad, hats), 0)
        << "hats, other axes, sliders and a byte without the high bit are unused";
}

TEST_F(InputJoystickTest, AButtonTappedBetweenTwoFramesReachesTheNextFrameOnce) {
    const DeviceGuid pad = attachPad();
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    joystick.setRepeat(INPUT_BUTTON4, REPEAT_ONCE, 0, 0, 0);
    joystick.update();
    // Both events fall between two frames, so the state at the next update shows the button up
    // again. The press has to be remembered apart from that state.
    script.pressButton(pad, 3);
    script.releaseButton(pad, 3);
    // This poll must neither show the tap early nor use it up; the tap belongs to the next update.
    EXPECT_EQ(joystick.poll(), 0) << "a scene's poll after the tap, in the frame before";
    std::vector<int> firing;
    for (int frame = 1; frame <= 3; ++frame) {
        joystick.update();
        if (joystick.getState(INPUT_BUTTON4) == BUTTON_FIRING) {
            firing.push_back(frame);
            EXPECT_EQ(joystick.poll(), INPUT_BUTTON4);
        }
    }
    EXPECT_EQ(firing, std::vector<int>{1});
}

TEST_F(InputJoystickTest, ACreationThatFailsGoesOnWithTheNextController) {
    attachPad();
    const DeviceGuid second = attachPad();
    // Just the first creation fails, so setup has to go on to the second pad. The held button is
    // set on that one alone, which proves which pad is read.
    script.fail(Operation::CreateDevice, DIERR_DEVICENOTREG, 1);
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    JoystickState state;
    state.buttons[2] = KEY_HELD;
    EXPECT_EQ(wordWith(second, state), INPUT_BUTTON3);
}

TEST_F(InputJoystickTest, DirectInputFailuresThrowCanNotConnectAndLeaveNoDevice) {
    const SetupFailure cases[] = {
        {Operation::EnumDevices, DIERR_GENERIC, u"EnumDeviceに失敗しました…"},
        {Operation::SetDataFormat, DIERR_INVALIDPARAM, u"データフォーマットの設定に失敗しました。"},
        {Operation::SetCooperativeLevel, DIERR_INVALIDPARAM, u"協調レベルの設定に失敗しました。"},
        {Operation::EnumObjects, DIERR_GENERIC, u"操作できるボタン探索に失敗しました。"},
    };
    const DeviceGuid pad = attachPad();
    // A button is held throughout, so the poll of 0 after each failure shows that no half-prepared
    // device was kept.
    script.joystick(pad).state.buttons[0] = KEY_HELD;
    for (const SetupFailure& row : cases) {
        // The failures have no count and would stay in force, so the previous row's must be
        // removed for this row to reach its own step.
        script.clearFailures();
        script.fail(row.operation, row.result);
        // A new joystick for each row keeps anything left by an earlier setup out of the result.
        InputJoystick failing;
        try {
            failing.setup(input.get(), &window);
            ADD_FAILURE() << "no exception";
        } catch (const excp::CanNotConnectException& exception) {
            EXPECT_EQ(std::u16string(exception.getMessage()), row.text);
        }
        EXPECT_EQ(failing.poll(), 0);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(InputJoystickTest, ARangeThatCannotBeSetEndsTheAxisSearchQuietly) {
    const DeviceGuid pad = attachPad(3, 2);
    // The pad has three axes, but the first refusal ends the search, so one call is made and axis
    // 1 stays without a range. Setup still succeeds, unlike when the search itself fails.
    script.fail(Operation::SetAxisRange, DIERR_INVALIDPARAM);
    EXPECT_TRUE(joystick.setup(input.get(), &window));
    EXPECT_EQ(script.count(Operation::SetAxisRange), 1);
    EXPECT_EQ(script.axisRange(pad, objectType(DIDFT_ABSAXIS, 1)), std::nullopt);
}

TEST_F(InputJoystickTest, LostInputOnPollOrReadReadsNothingAndTheControllerIsAcquiredAgain) {
    const DeviceGuid pad = attachPad();
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    script.joystick(pad).state.buttons[1] = KEY_HELD;
    for (const Operation operation : {Operation::Poll, Operation::GetDeviceState}) {
        // One failure in either step makes this poll give 0 and acquire the pad once. The data is
        // not read again in the same poll; button 2 shows up in the next one.
        script.fail(operation, DIERR_INPUTLOST, 1);
        // Removes the Acquire calls of setup and of the previous round from the count.
        script.clearCalls();
        EXPECT_EQ(joystick.poll(), 0);
        EXPECT_EQ(script.count(Operation::Acquire), 1);
        EXPECT_EQ(joystick.poll(), INPUT_BUTTON2);
    }
}

TEST_F(InputJoystickTest, ReacquiringAnInputThatStaysLostIsBounded) {
    attachPad();
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    // Neither failure has a count, so acquiring never succeeds. Without the limit of
    // MAX_ACQUIRE_ATTEMPTS, a poll that waited for the input to return would not end.
    script.fail(Operation::Poll, DIERR_INPUTLOST);
    script.fail(Operation::Acquire, DIERR_INPUTLOST);
    script.clearCalls();
    EXPECT_EQ(joystick.poll(), 0);
    EXPECT_EQ(script.count(Operation::Acquire), MAX_ACQUIRE_ATTEMPTS);
}

TEST_F(InputJoystickTest, AnUnpluggedControllerReadsNothingQuietlyUntilItIsPluggedInAgain) {
    const DeviceGuid pad = attachPad();
    ASSERT_TRUE(joystick.setup(input.get(), &window));
    joystick.setRepeat(INPUT_BUTTON1, REPEAT_HOLD, 0, 0, 0);
    // The button is never released in the script, so it is still down when the pad comes back.
    script.pressButton(pad, 0);
    joystick.update();
    EXPECT_EQ(joystick.getState(INPUT_BUTTON1), BUTTON_FIRING);
    script.unplug(pad);
    for (int frame = 0; frame < 3; ++frame) {
        script.clearCalls();
        joystick.update();
        EXPECT_EQ(joystick.getState(INPUT_BUTTON1), BUTTON_RELEASED) << frame;
        EXPECT_EQ(joystick.poll(), 0);
        // The update and the poll each make one attempt. Lost input is tried repeatedly up to the
        // limit, but an unplugged pad would then cost that many calls in every read.
        EXPECT_EQ(script.count(Operation::Acquire), 2)
            << "one attempt per read: an unplugged pad is not lost";
    }
    script.plugIn(pad);
    // The pad is acquired again during this read, so its data arrives with the following poll.
    EXPECT_EQ(joystick.poll(), 0) << "the read that takes it back";
    EXPECT_EQ(joystick.poll(), INPUT_BUTTON1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(InputJoystickTest, TheDestructorUnacquiresTheController) {
    attachPad();
    {
        // The inner scope runs the destructor before the count is taken.
        InputJoystick temporary;
        ASSERT_TRUE(temporary.setup(input.get(), &window));
    }
    EXPECT_EQ(script.count(Operation::Unacquire), 1);
}

} // namespace
} // namespace zolt::dxt::event
