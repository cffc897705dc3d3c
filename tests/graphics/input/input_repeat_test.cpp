/*
 * Checks how InputRepeat turns a word held over successive updates into firing, released and idle
 * states. HeldWord supplies the word directly, so no device or backend is involved. Each update
 * takes in the current word, and getState then answers for one bit; in the repeating modes that
 * query also consumes a pending release, so the number and place of the queries are part of each
 * test.
 */
#include "graphics/input/input_repeat.h"
#include "graphics/input/input_word.h"

#include <gtest/gtest.h>

#include <string>

namespace zolt::dxt::event {
namespace {

// A device whose word is whatever the test holds.
class HeldWord final : public InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override { return word; }
    // Stays as set until a test changes it, so a release has to be made by storing 0 and updating.
    int word = 0;
};

char letterOf(ButtonState state) {
    if (state == BUTTON_FIRING) {
        return 'F';
    }
    return state == BUTTON_RELEASED ? 'R' : '.';
}

// Updates the device with the bit held for the given number of frames and queries it once after each:
// F for firing, R for released, . for idle.
std::string holdFor(HeldWord& device, int bit, int frames) {
    // The bit is still in device.word on return: a following update counts as held unless the
    // caller clears the word. Each query here may also consume a pending release.
    std::string trace;
    device.word = bit;
    for (int frame = 0; frame < frames; ++frame) {
        device.update();
        trace += letterOf(device.getState(bit));
    }
    return trace;
}

struct RepeatCase {
    const char* name;
    RepeatMode mode;
    int interval;
    int delay;
    int max;
    const char* firing; // updates 1 to 16 of a bit held from update 1
};

// With interval 4 the bit fires on updates 4, 8, 12 and 16; a delay of 3 moves the first of these
// to 7, then 11 and 15. REPEAT_FIRST_AND_INTERVAL adds update 1, but not when the delay is 0, and
// with delay 1 it fires on every update. REPEAT_ACCELERATE with max 2 fires on 1, has two spaced
// firings on 7 and 11, and then fires on each update from 12. An interval of 0 gives constant
// firing in the modes that use it, and negative counts act as 0.
const RepeatCase repeatCases[] = {
    {"OnceStoresIntervalTwo", REPEAT_ONCE, 1, 0, 0, "F..............."},
    {"OnceWithIntervalZero", REPEAT_ONCE, 0, 0, 0, "F..............."},
    {"OnceAfterDelay", REPEAT_ONCE, 0, 3, 0, "...F............"},
    {"Interval", REPEAT_INTERVAL, 4, 0, 0, "...F...F...F...F"},
    {"IntervalAfterDelay", REPEAT_INTERVAL, 4, 3, 0, "......F...F...F."},
    {"FirstAndInterval", REPEAT_FIRST_AND_INTERVAL, 4, 3, 0, "F.....F...F...F."},
    {"FirstAndIntervalWithoutDelay", REPEAT_FIRST_AND_INTERVAL, 4, 0, 0, "...F...F...F...F"},
    {"FirstAndIntervalWithDelayOne", REPEAT_FIRST_AND_INTERVAL, 6, 1, 0, "FFFFFFFFFFFFFFFF"},
    {"Accelerate", REPEAT_ACCELERATE, 4, 3, 2, "F.....F...FFFFFF"},
    {"IntervalZero", REPEAT_INTERVAL, 0, 0, 0, "FFFFFFFFFFFFFFFF"},
    {"FirstAndIntervalZero", REPEAT_FIRST_AND_INTERVAL, 0, 2, 0, "FFFFFFFFFFFFFFFF"},
    {"AccelerateIntervalZero", REPEAT_ACCELERATE, 0, 2, 3, "FFFFFFFFFFFFFFFF"},
    {"AccelerateMaxZero", REPEAT_ACCELERATE, 4, 3, 0, "FFFFFFFFFFFFFFFF"},
    {"NegativeCountsAreZero", REPEAT_INTERVAL, -3, -1, -5, "FFFFFFFFFFFFFFFF"},
    {"Hold", REPEAT_HOLD, 4, 3, 2, "FFFFFFFFFFFFFFFF"},
};

class RepeatModeTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatModeTest, FiresOnTheUpdatesOfItsMode) {
    const RepeatCase& row = GetParam();
    HeldWord device;
    device.setRepeat(INPUT_BUTTON1, row.mode, row.interval, row.delay, row.max);
    EXPECT_EQ(holdFor(device, INPUT_BUTTON1, 16), row.firing);
}

// The row names become test names, so they must be unique and hold only characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Modes, RepeatModeTest, ::testing::ValuesIn(repeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ReleaseEdgeTest : public ::testing::TestWithParam<RepeatMode> {
protected:
    void SetUp() override { device.setRepeat(INPUT_LEFT, GetParam(), 3, 1, 1); }
    // Updates without querying, unlike holdFor, so a release edge stays pending for the test to
    // ask about.
    void releaseFor(int frames) {
        device.word = 0;
        for (int frame = 0; frame < frames; ++frame) {
            device.update();
        }
    }
    HeldWord device;
};

TEST_P(ReleaseEdgeTest, AReleaseAfterTwoHeldUpdatesIsReportedOnce) {
    holdFor(device, INPUT_LEFT, 2);
    releaseFor(1);
    EXPECT_EQ(device.getState(INPUT_LEFT), BUTTON_RELEASED);
    EXPECT_EQ(device.getState(INPUT_LEFT), BUTTON_IDLE) << "the first query consumes the edge";
    releaseFor(1);
    EXPECT_EQ(device.getState(INPUT_LEFT), BUTTON_IDLE);
}

TEST_P(ReleaseEdgeTest, APressOfOneUpdateIsNeverReleased) {
    holdFor(device, INPUT_LEFT, 1);
    releaseFor(1);
    EXPECT_EQ(device.getState(INPUT_LEFT), BUTTON_IDLE);
}

// Five updates without a query leave the edge of the first press waiting. In the second half the
// edge of a three-update press is pending when a one-update press follows; that press reports no
// release of its own, so the answer is idle.
TEST_P(ReleaseEdgeTest, ALateQueryStillSeesTheReleaseUnlessANewPressCameFirst) {
    holdFor(device, INPUT_LEFT, 3);
    releaseFor(5);
    EXPECT_EQ(device.getState(INPUT_LEFT), BUTTON_RELEASED);

    holdFor(device, INPUT_LEFT, 3);
    releaseFor(2);
    holdFor(device, INPUT_LEFT, 1);
    releaseFor(1);
    EXPECT_EQ(device.getState(INPUT_LEFT), BUTTON_IDLE) << "the short press overwrote the earlier edge";
}

// REPEAT_HOLD is left out because it has no edge to consume: it answers released on every query
// while the bit is not held.
INSTANTIATE_TEST_SUITE_P(RepeatingModes, ReleaseEdgeTest,
                         ::testing::Values(REPEAT_ONCE, REPEAT_INTERVAL, REPEAT_FIRST_AND_INTERVAL,
                                           REPEAT_ACCELERATE));

TEST(HoldModeTest, ABitNotHeldIsReleasedOnEveryQuery) {
    HeldWord device;
    EXPECT_EQ(device.getState(INPUT_BUTTON10), BUTTON_RELEASED) << "every bit starts in REPEAT_HOLD";
    device.update();
    EXPECT_EQ(device.getState(INPUT_BUTTON10), BUTTON_RELEASED);
    EXPECT_EQ(holdFor(device, INPUT_BUTTON10, 2), "FF");
    device.word = 0;
    device.update();
    EXPECT_EQ(device.getState(INPUT_BUTTON10), BUTTON_RELEASED);
    EXPECT_EQ(device.getState(INPUT_BUTTON10), BUTTON_RELEASED);
}

TEST(RepeatBitsTest, EachBitKeepsItsOwnMode) {
    HeldWord device;
    device.setRepeat(INPUT_UP, REPEAT_ONCE, 0, 0, 0);
    device.word = INPUT_UP | INPUT_DOWN;
    std::string up;
    std::string down;
    for (int frame = 0; frame < 3; ++frame) {
        device.update();
        up += letterOf(device.getState(INPUT_UP));
        down += letterOf(device.getState(INPUT_DOWN));
    }
    EXPECT_EQ(up, "F..");
    EXPECT_EQ(down, "FFF");
}

TEST(RepeatBitsTest, AValueThatIsNotABitOfTheWordIsIgnoredAndIdle) {
    HeldWord device;
    for (const int value : {0, 3, -1, 0x4000, INPUT_UP | INPUT_BUTTON1}) {
        device.setRepeat(value, REPEAT_ONCE, 0, 0, 0);
    }
    // Sets every bit, so the idle answers below come from rejecting the value and not from a bit
    // that is clear. 0x4000 is a single bit, but lies just above the last button's 0x2000.
    device.word = -1;
    device.update();
    for (const int value : {0, 3, -1, 0x4000, INPUT_UP | INPUT_BUTTON1}) {
        EXPECT_EQ(device.getState(value), BUTTON_IDLE) << value;
    }
    EXPECT_EQ(holdFor(device, INPUT_UP, 2), "FF") << "the bits inside the value keep REPEAT_HOLD";
    EXPECT_EQ(holdFor(device, INPUT_BUTTON1, 2), "FF");
}

TEST(RepeatBitsTest, ChangingTheModeKeepsTheCounters) {
    HeldWord device;
    device.setRepeat(INPUT_BUTTON2, REPEAT_INTERVAL, 4, 0, 0);
    EXPECT_EQ(holdFor(device, INPUT_BUTTON2, 2), "..");
    device.setRepeat(INPUT_BUTTON2, REPEAT_INTERVAL, 3, 0, 0);
    // Two held updates are already counted, so the first one here makes 3 and fires; the count
    // starts again and reaches 3 on the fourth.
    EXPECT_EQ(holdFor(device, INPUT_BUTTON2, 4), "F..F") << "the count of 2 goes on toward the new interval";
}

TEST(ButtonStateTest, DefaultsToIdle) {
    EXPECT_EQ(ButtonState().getCode(), BUTTON_IDLE);
    EXPECT_EQ(ButtonState(BUTTON_FIRING).getCode(), 0x1001);
    EXPECT_EQ(BUTTON_RELEASED, 0x1002);
}

} // namespace
} // namespace zolt::dxt::event
