/*
 * Runs a frame against a window system and message boxes that record calls instead of opening
 * windows. The tests create the window, queue messages and pump them by hand, so they control the
 * order of showing, closing and quitting. Forwarding to onMessage starts with setVisible(true). A
 * close request goes through canClose; if granted, the window is destroyed and WM_QUIT ends the
 * loop.
 */
#include "graphics/window/base_frame.h"

#include "foundation/zmessage_box.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace zolt::awt {
namespace {

using namespace platform::window;
using platform::ScopedBackend;
using platform::window::test::RecordingWindowSystem;

// A frame that logs what its window procedure forwards and closes only when allowed.
class LoggingFrame final : public BaseFrame {
public:
    bool canClose() override {
        ++closeChecks;
        return allowClose;
    }
    void onMessage(std::uint32_t message, WPARAM, LPARAM) override { forwarded.push_back(message); }
    void hook() override {}

    bool allowClose = true;
    int closeChecks = 0;
    std::vector<std::uint32_t> forwarded;
};

class BaseFrameTest : public ::testing::Test {
protected:
    // The message box is one shared object that outlives a test, so an owner left by an earlier
    // window is cleared first.
    void SetUp() override { util::ZMessageBox::setOwner(nullptr); }

    // The mode must be set before createWindow, which picks the window's style and position from
    // it.
    LoggingFrame& created(bool fullScreen = false) {
        frame.fullScreen = fullScreen;
        frame.setDefaultSize();
        frame.setIconName();
        frame.setSmallIconName();
        frame.createWindow();
        return frame;
    }
    test::TestWindow* testWindow() { return RecordingWindowSystem::of(frame.getWindow()); }
    // Pumps until the frame loop would end, at most a few turns.
    int pumpUntilEnd() {
        // The result is the number of pumps before the one that ended the loop: 1 means one
        // message handled and then WM_QUIT. -1 means the loop was still running after ten.
        for (int turn = 0; turn < 10; ++turn) {
            if (!frame.pumpMessage()) {
                return turn;
            }
        }
        return -1;
    }

    // Members are destroyed in reverse order: the frame goes first and can still close its window
    // through the installed backends, which in turn go before the objects they refer to.
    RecordingWindowSystem system;
    test::RecordingMessageBoxes boxes;
    ScopedBackend<WindowSystem> systemBackend{system};
    ScopedBackend<MessageBoxService> boxBackend{boxes};
    LoggingFrame frame;
};

TEST_F(BaseFrameTest, WindowedWindowIsCreatedOffScreenAndHiddenWithTheGameTitle) {
    created();
    ASSERT_NE(frame.getWindow(), nullptr);
    const auto creation = system.callsOf("createWindow").at(0);
    EXPECT_EQ(creation.text, u"Vesk－Halvek－");
    // The values begin with style, x, y, width and height. A window of 806 by 632 at (-906, -732)
    // ends at (-100, -100), wholly off the screen. The style has the WS_VISIBLE bit, 0x10000000,
    // yet the window must be hidden once it is created.
    EXPECT_EQ(creation.values, (std::vector<std::int64_t>{0x10CA0000, -906, -732, 806, 632, 800, 600}));
    EXPECT_EQ(frame.getWindow()->className(), u"Vesk－Halvek－");
    EXPECT_FALSE(testWindow()->visible);
    EXPECT_EQ(util::ZMessageBox::getInstance()->getOwner(), frame.getWindow());
    EXPECT_EQ(system.callsOf("registerClass").at(0).values.at(0), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

TEST_F(BaseFrameTest, FullScreenWindowIsAPopupAtTheDefaultPosition) {
    created(true);
    const auto creation = system.callsOf("createWindow").at(0);
    EXPECT_EQ(creation.values.at(0), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(creation.values.at(1), CW_USEDEFAULT);
    EXPECT_EQ(creation.values.at(2), CW_USEDEFAULT);
}

TEST_F(BaseFrameTest, IconNamesAreTheResourceNames) {
    frame.setIconName();
    frame.setSmallIconName();
    EXPECT_EQ(std::u16string(frame.getIconName()), u"ICON");
    EXPECT_EQ(std::u16string(frame.getSmallIconName()), u"SMALL_ICON");
}

TEST_F(BaseFrameTest, FailedRegistrationOrCreationShowsItsBoxAndLeavesNoWindow) {
    struct Case {
        test::WindowOperation operation;
        const char16_t* text;
    };
    for (const Case& failure :
         {Case{test::WindowOperation::registerClass, u"RegisterClass()に失敗しました。"},
          Case{test::WindowOperation::createWindow, u"CreateWindowに失敗しました。"}}) {
        // Each case installs its own failing system over the fixture's. The frame is declared
        // after it and so is destroyed while that system is still installed. Clearing the boxes
        // makes the count of one belong to this case.
        RecordingWindowSystem failing;
        failing.setFailing(failure.operation, true);
        ScopedBackend<WindowSystem> installed(failing);
        boxes.clear();
        LoggingFrame broken;
        broken.setDefaultSize();
        broken.createWindow();
        EXPECT_EQ(broken.getWindow(), nullptr);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, u"BaseFrame.createWindow()");
        EXPECT_EQ(boxes.shown()[0].text, failure.text);
        broken.dispose();
    }
}

TEST_F(BaseFrameTest, SetVisibleCentresTheWindowOnTheScreen) {
    system.setScreenSize(1024, 768);
    created();
    frame.setVisible(true);
    // The outer size is centred: (1024 - 806) / 2 = 109 and (768 - 632) / 2 = 68.
    EXPECT_EQ(testWindow()->x, 109);
    EXPECT_EQ(testWindow()->y, 68);
    EXPECT_TRUE(testWindow()->visible);
    EXPECT_TRUE(frame.isRunning());
    EXPECT_TRUE(frame.isForwarding());
    EXPECT_EQ(system.callsOf("moveWindow").back().values.back(), 0) << "moved without repainting";
}

TEST_F(BaseFrameTest, FullScreenSetVisibleDoesNotMoveTheWindow) {
    created(true);
    system.clearCalls();
    frame.setVisible(true);
    EXPECT_TRUE(system.callsOf("moveWindow").empty());
    EXPECT_TRUE(testWindow()->visible);
}

TEST_F(BaseFrameTest, ZeroSizeAtSetVisibleShowsTheSizesAndStaysHidden) {
    created();
    // One zero side is enough to refuse; the height keeps its default and shows in the text as
    // 632. The running flag stays off, so a main loop ends instead of waiting on a hidden window.
    frame.width = 0;
    frame.setVisible(true);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"エラー");
    EXPECT_EQ(boxes.shown()[0].text, u"ウィンドウのサイズが適切でありません。(0, 632)");
    EXPECT_FALSE(testWindow()->visible);
    EXPECT_FALSE(frame.isRunning());
    EXPECT_FALSE(frame.pumpMessage()) << "the loop ends at the first empty queue";
}

TEST_F(BaseFrameTest, SetVisibleFalseHidesAndStopsForwarding) {
    created();
    frame.setVisible(true);
    frame.setVisible(false);
    EXPECT_FALSE(testWindow()->visible);
    EXPECT_FALSE(frame.isRunning());
    system.queueSystemMessage({frame.getWindow(), WM_LBUTTONDOWN, 0, 0});
    // True although the frame is not running: a message was taken and dispatched, and the running
    // flag is the answer only for an empty queue.
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_TRUE(frame.forwarded.empty());
}

TEST_F(BaseFrameTest, MessagesReachOnMessageOnlyWhileVisible) {
    created();
    system.queueSystemMessage({frame.getWindow(), WM_LBUTTONDOWN, 0, 0});
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_TRUE(frame.forwarded.empty());
    frame.setVisible(true);
    system.queueSystemMessage({frame.getWindow(), WM_RBUTTONDOWN, 0, 0});
    EXPECT_TRUE(frame.pumpMessage());
    EXPECT_EQ(frame.forwarded, std::vector<std::uint32_t>{WM_RBUTTONDOWN});
}

TEST_F(BaseFrameTest, PumpAnswersTheRunningFlagOnAnEmptyQueueAndFalseOnQuit) {
    created();
    EXPECT_FALSE(frame.pumpMessage());
    frame.setVisible(true);
    EXPECT_TRUE(frame.pumpMessage());
    system.postQuitMessage(0);
    frame.forwarded.clear();
    EXPECT_FALSE(frame.pumpMessage());
    EXPECT_TRUE(frame.forwarded.empty()) << "WM_QUIT is not dispatched";
}

TEST_F(BaseFrameTest, RefusedCloseKeepsTheWindowAndTheLoopRunning) {
    created();
    frame.setVisible(true);
    frame.allowClose = false;
    system.queueSystemMessage({frame.getWindow(), WM_CLOSE, 0, 0});
    // Ten turns pass without an end, and canClose is asked once for the one WM_CLOSE, not on each
    // turn.
    EXPECT_EQ(pumpUntilEnd(), -1);
    EXPECT_EQ(frame.closeChecks, 1);
    EXPECT_TRUE(system.isWindow(frame.getWindow()));
}

TEST_F(BaseFrameTest, GrantedCloseDestroysTheWindowAndEndsTheLoop) {
    created();
    frame.setVisible(true);
    Window* handle = frame.getWindow();
    system.queueSystemMessage({handle, WM_CLOSE, 0, 0});
    EXPECT_EQ(pumpUntilEnd(), 1) << "the close is handled, then WM_QUIT ends the loop";
    EXPECT_FALSE(system.isWindow(handle));
    EXPECT_EQ(frame.getWindow(), nullptr);
    EXPECT_EQ(util::ZMessageBox::getInstance()->getOwner(), nullptr) << "no box is owned by a dead window";
    // onMessage gets the close as well as canClose, and forwarding is still on when destruction
    // sends WM_DESTROY.
    EXPECT_EQ(frame.forwarded, (std::vector<std::uint32_t>{WM_CLOSE, WM_DESTROY}));
}

TEST_F(BaseFrameTest, DisposeClosesOnceAndUnregistersTheClass) {
    created();
    frame.setVisible(true);
    Window* handle = frame.getWindow();
    frame.dispose();
    frame.dispose();
    EXPECT_TRUE(frame.isDisposed());
    EXPECT_FALSE(system.isWindow(handle));
    EXPECT_EQ(system.callsOf("sendMessage").size(), 1u);
    ASSERT_EQ(system.callsOf("unregisterClass").size(), 1u);
    EXPECT_EQ(system.callsOf("unregisterClass")[0].text, u"Vesk－Halvek－");
    EXPECT_EQ(frame.getIconName(), nullptr);
}

TEST_F(BaseFrameTest, DisposeWithTheCloseRefusedLeavesTheWindow) {
    created();
    frame.allowClose = false;
    // dispose asks canClose just as the close box does, so a refusal keeps the window.
    frame.dispose();
    EXPECT_TRUE(system.isWindow(frame.getWindow()));
    EXPECT_EQ(frame.closeChecks, 1);
}

// The frame has to die while the window system is still there to be asked, so this test has no
// fixture. LoggingFrame's part is gone when the base destructor runs, so C++ calls BaseFrame's own
// canClose and allowClose has no say.
TEST(BaseFrameLifetimeTest, AFrameDestroyedWithItsCloseRefusedLeavesNoWayBackToIt) {
    RecordingWindowSystem system;
    ScopedBackend<WindowSystem> installed(system);
    test::RecordingMessageBoxes boxes;
    ScopedBackend<MessageBoxService> boxBackend(boxes);
    Window* handle = nullptr;
    {
        LoggingFrame frame;
        frame.setDefaultSize();
        frame.createWindow();
        frame.setVisible(true);
        frame.allowClose = false;
        handle = frame.getWindow();
    }
    EXPECT_FALSE(system.isWindow(handle)) << "the destructor's close is the frame's own, which grants it";
    // A close queued for the dead handle must not reach the destroyed frame.
    system.queueSystemMessage({handle, WM_CLOSE, 0, 0});
    Message message;
    while (system.peekMessage(message)) {
        system.dispatchMessage(message);
    }
}

} // namespace
} // namespace zolt::awt
