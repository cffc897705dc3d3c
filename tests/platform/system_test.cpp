/*
 * Tests the system services in two kinds, the real clock, random source and event, and the manual
 * clock and scripted source that stand in for them. Each test makes its own object, so no state
 * passes between them. The checks on real services leave room for timing and chance.
 */
#include "platform/system/auto_reset_event.h"
#include "platform/system/posix/system_services.h"
#include "platform/system/test/manual_clock.h"
#include "platform/system/test/scripted_random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace platform::system {
namespace {

TEST(SteadyClockTest, SleepMovesTheClockOnByAtLeastItsLength) {
    SteadyClock clock;
    const std::uint32_t before = clock.milliseconds();
    clock.sleep(20);
    // Unsigned subtraction gives the right span even if the counter wraps during the sleep.
    EXPECT_GE(clock.milliseconds() - before, 20u);
}

TEST(KernelRandomSourceTest, GivesVaryingValues) {
    KernelRandomSource source;
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 16; ++i) {
        const auto value = source.next32();
        ASSERT_TRUE(value.has_value());
        seen.insert(*value);
    }
    EXPECT_GT(seen.size(), 8u);
}

TEST(ManualClockTest, SleepsAreRecordedAndPassTime) {
    test::ManualClock clock;
    // This is 16 below the wrap, so 25 milliseconds of sleep end at 25 - 16 = 9.
    clock.set(0xFFFFFFF0u);
    clock.sleep(5);
    clock.sleep(20);
    EXPECT_EQ(clock.milliseconds(), 9u) << "the clock wraps like a 32-bit millisecond counter";
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{5, 20}));
}

TEST(ScriptedRandomSourceTest, AnswersItsScriptThenFails) {
    test::ScriptedRandomSource source{7, 9};
    EXPECT_EQ(source.next32(), 7u);
    source.failing(true);
    EXPECT_EQ(source.next32(), std::nullopt);
    // The failure used up no value: 9 is still next.
    source.failing(false);
    EXPECT_EQ(source.next32(), 9u);
    EXPECT_EQ(source.next32(), std::nullopt) << "a source that ran dry fails";
}

TEST(AutoResetEventTest, ASetBeforeTheWaitIsKeptForOneWaiter) {
    AutoResetEvent event;
    event.set();
    event.set();
    EXPECT_TRUE(event.waitFor(std::chrono::milliseconds(0)));
    EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(0))) << "two sets before a wait count once";
}

TEST(AutoResetEventTest, WakesAWaiterOnAnotherThread) {
    AutoResetEvent event;
    std::thread setter([&] { event.set(); });
    event.wait();
    // Set may run before or after the wait begins, and both must wake it. The join ends the
    // thread's use of the event before it goes away.
    setter.join();
    EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(1)));
}

} // namespace
} // namespace platform::system
