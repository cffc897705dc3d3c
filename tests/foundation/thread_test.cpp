/*
 * Checks that a thread object runs its target, or its own run when it has none, on another thread,
 * and that the worker does not depend on that object staying alive. Tests and workers meet through
 * one-shot signals, and waits in the test thread are bounded by patience, so a lost worker fails a
 * test instead of hanging it.
 */
#include "foundation/thread.h"

#include "foundation/exceptions.h"
#include "platform/system/test/recording_debug_output.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using zolt::util::Runnable;
using zolt::util::Thread;

namespace {

// This is spent only when something is wrong; a passing test goes on as soon as it is signalled.
constexpr std::chrono::seconds patience{10};

// A one-shot signal whose setter may still be returning when the waiter has woken and destroyed it.
class Signal {
public:
    // May be called once per object, since a second set_value throws.
    void set() { promise.set_value(); }
    bool waitFor() { return future.wait_for(patience) == std::future_status::ready; }
    void wait() { future.wait(); }

private:
    std::promise<void> promise;
    // Must stay below promise: members are initialised in order of declaration, and this one is
    // taken from it.
    std::future<void> future = promise.get_future();
};

// Records on which thread it ran and signals each run.
class SignallingRunnable : public Runnable {
public:
    void run() override {
        // The id is stored and the count raised before the signal, so both are valid once the
        // waiter wakes. There is one signal per run, enough for two runs.
        runner = std::this_thread::get_id();
        ran[runs++].set();
    }
    std::atomic<std::thread::id> runner;
    std::atomic<int> runs{0};
    std::array<Signal, 2> ran;
};

TEST(Thread, RunsTheTargetOnANewThreadEachStart) {
    SignallingRunnable target;
    Thread thread(&target);
    for (Signal& ran : target.ran) {
        thread.start();
        ASSERT_TRUE(ran.waitFor());
        EXPECT_NE(target.runner.load(), std::this_thread::get_id());
    }
    EXPECT_EQ(target.runs.load(), 2);
}

class OwnRun : public Thread {
public:
    void run() override { ran.set(); }
    Signal ran;
};

TEST(Thread, WithoutATargetRunsItsOwnRun) {
    OwnRun thread;
    thread.start();
    EXPECT_TRUE(thread.ran.waitFor());
}

// Blocks in run until released, then signals that it finished.
class BlockingRunnable : public Runnable {
public:
    void run() override {
        started.set();
        release.wait();
        finished.set();
    }
    Signal started, release, finished;
};

TEST(Thread, MayBeDestroyedWhileItsTargetRuns) {
    BlockingRunnable target;
    auto thread = std::make_unique<Thread>(&target);
    thread->start();
    ASSERT_TRUE(target.started.waitFor());
    // The worker is still blocked in run at this point. If the destructor waited for it, this line
    // would never return, because release is set only afterwards.
    thread.reset();
    target.release.set();
    EXPECT_TRUE(target.finished.waitFor());
}

class ThrowingRunnable : public Runnable {
public:
    void run() override { throw zolt::excp::Exception(u"作業に失敗しました。"); }
};

TEST(Thread, AFrameworkExceptionEndsOnlyTheWorkerAndIsWrittenForTheDeveloper) {
    platform::system::test::RecordingDebugOutput output;
    platform::ScopedBackend<platform::system::DebugOutput> installed(output);
    ThrowingRunnable target;
    // The temporary is destroyed at the end of this statement, leaving nothing to wait on, so the
    // output is polled below. An exception that escaped the worker would end the whole process.
    Thread(&target).start();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (output.written() != u"作業に失敗しました。\n" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(output.written(), u"作業に失敗しました。\n");
}

} // namespace
