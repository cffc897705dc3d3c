/*
 * Checks the helpers that sort the values of an input word into directions and buttons, and the
 * debugger text written when the direction bits are extracted.
 */
#include "graphics/input/input_word.h"

#include "platform/system/test/recording_debug_output.h"

#include <gtest/gtest.h>

namespace zolt::dxt::event {
namespace {

struct ValueCase {
    int value;
    bool direction;
    bool singleBit;
    bool buttonBit;
};

TEST(InputWordTest, ClassifiesValues) {
    // isButtonBit is looser than its name: it accepts several bits at once, as in 0x30, and even
    // 3, which lies wholly within the direction bits. Only 0, -1 and the single directions are
    // refused, so a caller needing one button must also ask isSingleBit.
    const ValueCase cases[] = {
        {0, false, false, false},
        {-1, false, false, false},
        {INPUT_UP, true, true, false},
        {INPUT_DOWN, true, true, false},
        {INPUT_LEFT, true, true, false},
        {INPUT_RIGHT, true, true, false},
        {INPUT_BUTTON1, false, true, true},
        {INPUT_BUTTON10, false, true, true},
        {3, false, false, true},
        {0x30, false, false, true},
        {-2, false, false, true},
        {0x40000000, false, true, true},
    };
    for (const ValueCase& row : cases) {
        EXPECT_EQ(isDirection(row.value), row.direction) << row.value;
        EXPECT_EQ(isSingleBit(row.value), row.singleBit) << row.value;
        EXPECT_EQ(isButtonBit(row.value), row.buttonBit) << row.value;
    }
}

TEST(InputWordTest, ButtonsAreTheBitsAboveTheDirections) {
    // Button n is 0x10 shifted left by n - 1, so button 6 is 0x10 << 5 = 0x200.
    EXPECT_EQ(buttonBit(1), 0x10);
    EXPECT_EQ(buttonBit(6), 0x200);
    EXPECT_EQ(buttonBit(10), 0x2000);
}

TEST(InputWordTest, DirectionBitsAreWrittenToTheDebuggerOutput) {
    platform::system::test::RecordingDebugOutput output;
    const platform::ScopedBackend<platform::system::DebugOutput> installed(output);
    EXPECT_EQ(getDirectionBits(INPUT_UP | INPUT_LEFT | INPUT_BUTTON3), 5);
    EXPECT_EQ(getDirectionBits(INPUT_BUTTON1), 0);
    EXPECT_EQ(output.written(), u"key = 5\nkey = 0\n");
}

} // namespace
} // namespace zolt::dxt::event
