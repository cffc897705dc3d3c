#include "platform/window/sdl/box_children.h"

#include "platform/system/posix/end_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform::window::sdl {
namespace {

// A child that waits for ever, as a box waits for its answer; returned once it runs.
pid_t forkWaitingChild() {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const char running = 1;
        if (write(ready[1], &running, 1) != 1) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    // Without the writing end here, a child that leaves before it runs ends the read.
    close(ready[1]);
    char running = 0;
    const bool started = pid > 0 && read(ready[0], &running, 1) == 1;
    close(ready[0]);
    return started ? pid : -1;
}

// The signal that ended the child within a few seconds, or nothing (the child is then killed).
std::optional<int> endingSignalOf(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFSIGNALED(status) ? std::optional(WTERMSIG(status)) : std::nullopt;
}

// Each test starts with no end asked for: after an end signal (one that an earlier test raised, say)
// every box child leaves as soon as it is forked. Installing the handlers clears the request; they are
// taken down again at once, so that the children forked here keep the signals' default actions.
class BoxChildrenTest : public testing::Test {
protected:
    void SetUp() override { const platform::system::EndSignals clearedRequest; }
};

TEST_F(BoxChildrenTest, ABoxChildEndsWithTheThreadThatOpenedIt) {
    pid_t child = -1;
    std::thread opener([&child] {
        const BoxChildScope scope;
        child = forkWaitingChild();
    });
    opener.join();
    ASSERT_GT(child, 0);
    EXPECT_EQ(endingSignalOf(child), SIGKILL);
}

TEST_F(BoxChildrenTest, EveryOpenBoxChildCanBeEnded) {
    const BoxChildScope scope;
    const pid_t child = forkWaitingChild();
    ASSERT_GT(child, 0);
    endBoxChildren();
    EXPECT_EQ(endingSignalOf(child), SIGKILL);
}

TEST_F(BoxChildrenTest, OtherChildrenAreLeftAlone) {
    const pid_t child = forkWaitingChild();
    ASSERT_GT(child, 0);
    {
        const BoxChildScope scope;
        endBoxChildren();
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "still running";
    kill(child, SIGTERM);
    EXPECT_EQ(endingSignalOf(child), SIGTERM);
}

} // namespace
} // namespace platform::window::sdl
