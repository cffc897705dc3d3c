/*
 * Tests the recording window system by sending messages through a real window procedure and
 * comparing two lists: what the message pump took out and what reached the procedure. The fixture
 * joins the system, the log and the procedure through one global pointer, which must be set before
 * a message is dispatched. The later tests cover modal boxes, failures made on request, the cursor
 * count and the recorded calls.
 */
#include "platform/window/test/recording_window_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::window {
namespace {

// A window procedure that logs what reaches it and refuses WM_CLOSE while `refuseClose` is set.
struct ProcedureLog {
    std::vector<std::uint32_t> messages;
    bool refuseClose = false;
    WindowSystem* system = nullptr;
};
// A window procedure is a plain function with no room for a context argument, so it finds the
// current test's log here. It is null between tests, and a message dispatched then would
// dereference null.
ProcedureLog* procedureLog = nullptr;

LRESULT loggingProcedure(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    procedureLog->messages.push_back(message);
    if (message == WM_DESTROY) {
        // Destroying the window does not end the message loop by itself; this is what puts WM_QUIT
        // in the queue.
        procedureLog->system->postQuitMessage(0);
        return 0;
    }
    // Returning here keeps the window, since it is the default handling below that destroys it on
    // WM_CLOSE.
    if (message == WM_CLOSE && procedureLog->refuseClose) {
        return 0;
    }
    return procedureLog->system->defWindowProc(window, message, wParam, lParam);
}

class RecordingWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.system = &system;
        procedureLog = &log;
    }
    void TearDown() override { procedureLog = nullptr; }

    // Call it once per test, because a class name cannot be registered twice. It uses EXPECT_TRUE
    // since the ASSERT macros cannot be used in a function that returns a value. The window is 806
    // by 632 outside and 800 by 600 inside, and its right and bottom edges both fall at -100, off
    // the upper left of the screen.
    Window* createRegistered() {
        EXPECT_TRUE(system.registerClass({CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, loggingProcedure, u"Vesk"}));
        return system.createWindow(
            {u"Vesk", u"Vesk", WS_VISIBLE | WS_CAPTION, -906, -732, 806, 632, 800, 600});
    }
    std::vector<std::uint32_t> pumpAll() {
        std::vector<std::uint32_t> pumped;
        Message message;
        while (system.peekMessage(message)) {
            pumped.push_back(message.message);
            // Each message is dispatched before the next peek, so messages that its handling posts
            // are collected in the same run.
            system.dispatchMessage(message);
        }
        return pumped;
    }

    test::RecordingWindowSystem system;
    ProcedureLog log;
};

TEST_F(RecordingWindowSystemTest, AWindowIsCreatedHiddenWithItsSizes) {
    Window* window = createRegistered();
    ASSERT_NE(window, nullptr);
    const test::TestWindow* created = test::RecordingWindowSystem::of(window);
    EXPECT_FALSE(created->visible) << "WS_VISIBLE only records the style";
    EXPECT_EQ(created->width, 806);
    EXPECT_EQ(created->clientWidth, 800);
    EXPECT_EQ(created->clientHeight, 600);
    EXPECT_EQ(window->style(), WS_VISIBLE | WS_CAPTION);
}

TEST_F(RecordingWindowSystemTest, AnAcceptedCloseDestroysTheWindowAndQuits) {
    Window* window = createRegistered();
    system.queueSystemMessage({window, WM_CLOSE, 0, 0});
    EXPECT_EQ(pumpAll(), (std::vector<std::uint32_t>{WM_CLOSE, WM_QUIT}));
    // The lists differ on purpose: WM_DESTROY goes straight to the procedure without being pumped,
    // while WM_QUIT is pumped but never reaches the procedure.
    EXPECT_EQ(log.messages, (std::vector<std::uint32_t>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(system.isWindow(window));
}

TEST_F(RecordingWindowSystemTest, ARefusedCloseKeepsTheWindow) {
    Window* window = createRegistered();
    log.refuseClose = true;
    system.queueSystemMessage({window, WM_CLOSE, 0, 0});
    EXPECT_EQ(pumpAll(), (std::vector<std::uint32_t>{WM_CLOSE}));
    EXPECT_TRUE(system.isWindow(window));
}

TEST_F(RecordingWindowSystemTest, MessagesArePumpedOneAtATimeLayerPostedFirst) {
    Window* window = createRegistered();
    // The wheel message is queued first and still comes out second, so the order depends on the
    // kind of queue and not on the time of arrival.
    system.queueSystemMessage({window, WM_MOUSEWHEEL, wheelParameter(-WHEEL_DELTA), 0});
    system.postMessage(window, WM_LBUTTONDOWN, 0, packPoint(3, 4));
    Message message;
    ASSERT_TRUE(system.peekMessage(message));
    EXPECT_EQ(message.message, WM_LBUTTONDOWN);
    EXPECT_EQ(lowWord(message.lParam), 3);
    EXPECT_EQ(highWord(message.lParam), 4);
    ASSERT_TRUE(system.peekMessage(message));
    EXPECT_EQ(message.message, WM_MOUSEWHEEL);
    // The wheel step is signed but travels in the high 16 bits of wParam, where -120 is stored as
    // 0xFF88; the cast brings the sign back.
    EXPECT_EQ(static_cast<std::int16_t>(highWord(message.wParam)), -WHEEL_DELTA);
    EXPECT_FALSE(system.peekMessage(message));
}

TEST_F(RecordingWindowSystemTest, AModalBoxMayEndAfterItsOwnerHasGone) {
    Window* window = createRegistered();
    beginModalBox(window);
    ASSERT_TRUE(system.destroyWindow(window));
    // The owner is already destroyed, so ending the box has to cope with a window the system no
    // longer knows and leave no box counted for it.
    endModalBox(window);
    EXPECT_FALSE(hasModalBox(window));
    EXPECT_FALSE(hasModalBox(nullptr));
}

TEST_F(RecordingWindowSystemTest, AModalBoxKeepsInputAndTheCloseBoxFromItsOwner) {
    Window* window = createRegistered();
    beginModalBox(window);
    EXPECT_TRUE(system.isInputBlocked(window));
    for (std::uint32_t input : {WM_CLOSE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEWHEEL}) {
        system.queueSystemMessage({window, input, 0, 0});
    }
    // This message is not one of the blocked inputs, so it must pass while the box is open.
    system.queueSystemMessage({window, 0x0400, 0, 0});
    EXPECT_EQ(pumpAll(), (std::vector<std::uint32_t>{0x0400}));
    endModalBox(window);
    // Only this new click comes out below, which shows that the blocked messages were dropped and
    // not held back until the box ended.
    system.queueSystemMessage({window, WM_LBUTTONDOWN, 0, 0});
    EXPECT_EQ(pumpAll(), (std::vector<std::uint32_t>{WM_LBUTTONDOWN}));
}

TEST_F(RecordingWindowSystemTest, FailsClassRegistrationAndWindowCreationOnRequest) {
    // The failure lasts until it is switched off. A refused registration must leave nothing
    // behind, or the same name would be rejected as a duplicate afterwards.
    system.setFailing(test::WindowOperation::registerClass, true);
    EXPECT_FALSE(system.registerClass({0, loggingProcedure, u"Vesk"}));
    system.setFailing(test::WindowOperation::registerClass, false);
    EXPECT_TRUE(system.registerClass({0, loggingProcedure, u"Vesk"}));
    EXPECT_FALSE(system.registerClass({0, loggingProcedure, u"Vesk"})) << "a name is registered once";

    system.setFailing(test::WindowOperation::createWindow, true);
    EXPECT_EQ(system.createWindow({u"Vesk", u"Vesk", 0, 0, 0, 8, 8}), nullptr);
    system.setFailing(test::WindowOperation::createWindow, false);
    EXPECT_EQ(system.createWindow({u"Other", u"Vesk", 0, 0, 0, 8, 8}), nullptr) << "unknown class";
    Window* window = system.createWindow({u"Vesk", u"Vesk", 0, 0, 0, 8, 8});
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(system.unregisterClass(u"Vesk")) << "the class is in use";
    // The class can be unregistered only once its last window is gone.
    system.destroyWindow(window);
    EXPECT_TRUE(system.unregisterClass(u"Vesk"));
}

TEST_F(RecordingWindowSystemTest, TheCursorShowsWhileItsDisplayCountIsNotNegative) {
    // The count starts at 0 and each call returns the new value. Two hides reach -2, so one show
    // gives -1 and the cursor stays hidden until a second brings it back to 0.
    EXPECT_EQ(system.showCursor(false), -1);
    EXPECT_FALSE(system.cursorVisible());
    EXPECT_EQ(system.showCursor(false), -2);
    EXPECT_EQ(system.showCursor(true), -1);
    EXPECT_FALSE(system.cursorVisible());
    EXPECT_EQ(system.showCursor(true), 0);
    EXPECT_TRUE(system.cursorVisible());
}

TEST_F(RecordingWindowSystemTest, RecordsTheWindowCallsAndTheirEffects) {
    Window* window = createRegistered();
    system.setUserData(window, this);
    EXPECT_EQ(system.userData(window), this);
    // The x position centres the window on the default screen: (1024 - 806) / 2 = 109.
    system.moveWindow(window, 109, 68, 806, 632, false);
    system.showWindow(window, SW_SHOW);
    const test::TestWindow* moved = test::RecordingWindowSystem::of(window);
    EXPECT_EQ(moved->x, 109);
    EXPECT_EQ(moved->y, 68);
    EXPECT_TRUE(moved->visible);
    ASSERT_EQ(system.callsOf("moveWindow").size(), 1u);
    // The call is logged as numbers in argument order, without the window; the last 0 is the false
    // passed for repainting.
    EXPECT_EQ(system.callsOf("moveWindow")[0].values, (std::vector<std::int64_t>{109, 68, 806, 632, 0}));
    EXPECT_EQ(system.getSystemMetrics(SM_CXSCREEN), 1024);
    system.setScreenSize(640, 480);
    EXPECT_EQ(system.getSystemMetrics(SM_CYSCREEN), 480);
}

} // namespace
} // namespace platform::window
