#include "graphics/scene/frame_rate_timer.h"

#include "platform/system/test/manual_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using platform::system::test::ManualClock;
using zolt::dxt::FrameRateTimer;

namespace {

// A frame loop on a manual clock that starts at the given time; times it reports are measured from
// that start.
class PacedLoop {
public:
    explicit PacedLoop(std::uint32_t start = 0) : start(start) {
        clock.set(start);
        timer = std::make_unique<FrameRateTimer>();
    }

    // Runs one frame whose work takes the given time; returns when the frame began.
    std::uint32_t frame(std::uint32_t workMs = 0) {
        const std::uint32_t began = clock.milliseconds() - start;
        timer->begin();
        clock.advance(workMs);
        timer->wait();
        return began;
    }
    std::vector<std::uint32_t> frames(int count, std::uint32_t workMs = 0) {
        std::vector<std::uint32_t> starts;
        for (int i = 0; i < count; ++i) {
            starts.push_back(frame(workMs));
        }
        return starts;
    }

    const std::uint32_t start;
    ManualClock clock;
    platform::ScopedBackend<platform::system::Clock> installed{clock};
    std::unique_ptr<FrameRateTimer> timer;
};

class FramePacing : public ::testing::Test, protected PacedLoop {};

// A frame ends at its scheduled time, so the frame after it starts there: without work, start k + 1
// is the k-th target.
TEST_F(FramePacing, At60FramesPerSecondTheTargetsAreTruncatedSixtieths) {
    const std::vector<std::uint32_t> starts = frames(8);
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{0, 0, 16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{0, 16, 17, 17, 16, 17, 17, 16}));
}

TEST_F(FramePacing, At30FramesPerSecondTheTargetsAreTruncatedThirtieths) {
    timer->setFps(30);
    EXPECT_EQ(frames(6), (std::vector<std::uint32_t>{0, 0, 33, 66, 100, 133}));
}

TEST_F(FramePacing, WorkShorterThanAFrameKeepsAnEvenPace) {
    EXPECT_EQ(frames(6, 10), (std::vector<std::uint32_t>{0, 10, 26, 43, 60, 76}));
}

TEST_F(FramePacing, AfterAnOverrunTheNextFramesRunWithoutSleepUntilTheCountCatchesUp) {
    frames(3);
    EXPECT_EQ(frame(40), 33u);
    // The long frame still sleeps out its share measured from its start; its successors find their
    // targets passed, until the count is ahead of the clock again.
    EXPECT_EQ(frames(4), (std::vector<std::uint32_t>{90, 90, 90, 100}));
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{0, 16, 17, 17, 10, 16}));
}

TEST_F(FramePacing, TheSecondRestartsAtTheStartOfTheFrameThatFindsItOver) {
    const std::vector<std::uint32_t> starts = frames(64);
    EXPECT_EQ(starts[60], 983u);
    EXPECT_EQ(starts[61], 1000u);
    // Frame 61 began 1000 ms into the second, so it becomes frame 0 of a second starting at 1000; it
    // still sleeps out its old share, to 1016, which is already the target of the frame after it.
    EXPECT_EQ(starts[62], 1016u);
    EXPECT_EQ(starts[63], 1016u);
    EXPECT_EQ(frame(), 1033u);
}

TEST_F(FramePacing, AStallEndsTheSecondInsteadOfRunningABurstOfCatchUpFrames) {
    frames(3);
    EXPECT_EQ(frame(5000), 33u);
    EXPECT_EQ(frames(4), (std::vector<std::uint32_t>{5050, 5050, 5066, 5083}));
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{0, 16, 17, 17, 16, 17, 17}));
}

TEST_F(FramePacing, RestartBeginsTheSecondAtTheCurrentTime) {
    clock.advance(500);
    timer->restart();
    EXPECT_EQ(frames(3), (std::vector<std::uint32_t>{500, 500, 516}));
}

TEST_F(FramePacing, ARateOfZeroOrLessIsIgnored) {
    for (const std::int32_t bad : {0, -1, -60}) {
        timer->setFps(bad);
        EXPECT_EQ(timer->getFps(), 60);
    }
    EXPECT_EQ(frames(4), (std::vector<std::uint32_t>{0, 0, 16, 33}));
}

TEST_F(FramePacing, AChangeOfRateKeepsTheSecondAndTheCount) {
    frames(30);
    timer->setFps(30);
    // Thirty frames of the second are done: the next one is held until thirty thirtieths into it.
    EXPECT_EQ(frame(), 483u);
    EXPECT_EQ(frame(), 1000u);
}

TEST_F(FramePacing, TheTimerResolutionIsHeldForTheTimersLifetime) {
    EXPECT_EQ(clock.openResolutionRequests(), 1);
    {
        FrameRateTimer second;
        EXPECT_EQ(clock.openResolutionRequests(), 2);
    }
    EXPECT_EQ(clock.openResolutionRequests(), 1);
}

class ClockWrap : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ClockWrap, TheScheduleIsTheSameWhereverTheClockStands) {
    PacedLoop loop(GetParam());
    const std::vector<std::uint32_t> starts = loop.frames(64, 3);
    EXPECT_EQ(starts[2], 19u);
    EXPECT_EQ(starts[61], 1003u);
    EXPECT_EQ(starts[62], 1019u);
    EXPECT_EQ(loop.clock.sleeps().size(), 64u);
}

INSTANTIATE_TEST_SUITE_P(Starts, ClockWrap, ::testing::Values(0u, 0xFFFFFF00u, 0xFFFFFFF0u, 0xFFFFFFFFu));

} // namespace
