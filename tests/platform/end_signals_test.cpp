/*
 * Raises SIGTERM, SIGINT and SIGHUP in the test process itself and checks that a living EndSignals
 * notes the request and runs the hooks instead of letting the signal end the process. Its
 * destructor must put the former handler back, and a new instance must start with no request
 * noted.
 */
#include "platform/system/posix/end_signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <optional>

namespace platform::system {
namespace {

std::atomic<int> hookRuns{0};

void countRun() {
    ++hookRuns;
}

class EndSignalsTest : public testing::TestWithParam<int> {};

TEST_P(EndSignalsTest, TheSignalIsNotedAndTheHooksRunOnce) {
    EndSignals::addHook(countRun);
    EndSignals::addHook(countRun);
    // The counter is shared by the runs for all three signals, so each run starts it from zero.
    hookRuns = 0;
    const EndSignals signals;
    EXPECT_FALSE(EndSignals::received());
    std::raise(GetParam());
    EXPECT_TRUE(EndSignals::received()) << "the process goes on, with the request noted";
    EXPECT_EQ(hookRuns.load(), 1) << "a hook added twice runs once";
}

void (*handlerOf(int signal))(int) {
    struct sigaction current {};
    // With no new action given, sigaction only reports the current one.
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST_P(EndSignalsTest, ANewInstallationStartsWithoutARequestAndTheOldHandlerComesBack) {
    const auto before = handlerOf(GetParam());
    std::optional<EndSignals> signals;
    signals.emplace();
    std::raise(GetParam());
    signals.reset();
    signals.emplace();
    EXPECT_FALSE(EndSignals::received());
    EXPECT_NE(handlerOf(GetParam()), before);
    signals.reset();
    EXPECT_EQ(handlerOf(GetParam()), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalsTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

} // namespace
} // namespace platform::system
