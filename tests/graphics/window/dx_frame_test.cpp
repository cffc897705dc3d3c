/*
 * Runs a DXFrame on recording window, message box and graphics systems and checks that the
 * window's style, the cursor, the fullScreen flag and the renderer's mode agree. Creating the
 * window also sets up the renderer. applyScreenMode keeps a frame that has not drawn yet windowed,
 * and a failed reset or present brings it back to windowed. Mouse messages go to the listeners set
 * on the frame, which may be the frame itself.
 */
#include "graphics/window/dx_frame.h"

#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"
#include "tests/graphics/scene/quiet_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace zolt::dxt {
namespace {

using namespace platform::window;
using platform::ScopedBackend;
using platform::gfx::test::GfxOperation;
using platform::window::test::RecordingWindowSystem;
using zolt::dxt::test::QuietScene;

// Keeps presses and wheel turns as rows of numbers in argument order; the other events are
// accepted and dropped.
struct RecordingListener final : awt::event::MouseListener, awt::event::MouseWheelListener {
    void mouseClicked(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mouseEntered(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mouseExited(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mousePressed(std::int32_t x, std::int32_t y, std::int32_t button, std::int32_t clicks) override {
        presses.push_back({x, y, button, clicks});
    }
    void mouseReleased(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mouseWheelMoved(std::int32_t x, std::int32_t y, std::int32_t direction,
                         std::int32_t notches) override {
        wheels.push_back({x, y, direction, notches});
    }
    std::vector<std::vector<int>> presses;
    std::vector<std::vector<int>> wheels;
};

class DXFrameTest : public ::testing::Test {
protected:
    DXFrame& created(bool fullScreen) {
        frame = std::make_unique<DXFrame>(fullScreen);
        frame->setDefaultSize();
        frame->createWindow();
        return *frame;
    }
    platform::window::test::TestWindow* window() { return RecordingWindowSystem::of(frame->getWindow()); }
    std::uint32_t style() { return frame->getWindow()->style(); }
    void drawOnce() { frame->getRenderer()->draw(&scene); }
    void send(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
        // The message reaches the window procedure at once, so tests can check the result without
        // pumping.
        windows.sendMessage(frame->getWindow(), message, wParam, lParam);
    }

    // Order matters: the script comes before the graphics system that uses it, and the frame comes
    // last so that it is destroyed first, while its backends are still installed.
    RecordingWindowSystem windows;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingGraphicsSystem graphics{script};
    ScopedBackend<WindowSystem> windowBackend{windows};
    ScopedBackend<MessageBoxService> boxBackend{boxes};
    ScopedBackend<platform::gfx::GraphicsSystem> graphicsBackend{graphics};
    QuietScene scene;
    std::unique_ptr<DXFrame> frame;
};

TEST_F(DXFrameTest, AWindowedFrameGetsItsDeviceAndWaitsHiddenWithTheCursorShown) {
    created(false);
    ASSERT_NE(frame->getRenderer()->getDevice(), nullptr);
    EXPECT_FALSE(frame->getRenderer()->isFullScreen());
    // A window of 806 by 632 at (-806, -632) ends exactly at the screen's origin, so none of it
    // can be seen.
    EXPECT_EQ(windows.callsOf("moveWindow").at(0).values,
              (std::vector<std::int64_t>{-806, -632, 806, 632, 0}));
    EXPECT_EQ(windows.callsOf("showWindow").at(1).values.at(0), SW_SHOWDEFAULT);
    EXPECT_EQ(style(), 0x10CA0000u);
    EXPECT_FALSE(window()->visible);
    EXPECT_TRUE(windows.cursorVisible());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DXFrameTest, AFullScreenFrameStaysShownWithTheCursorHidden) {
    created(true);
    EXPECT_TRUE(frame->getRenderer()->isFullScreen());
    EXPECT_TRUE(window()->visible);
    EXPECT_EQ(style(), WS_POPUP | WS_VISIBLE);
    EXPECT_FALSE(windows.cursorVisible());
}

TEST_F(DXFrameTest, AFailedRendererIsReportedAndTheWindowStillComes) {
    script.fail(GfxOperation::createDirect3D, platform::gfx::E_FAIL);
    created(false);
    const auto shown = boxes.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, u"DXFrame.setVisible()");
    EXPECT_EQ(shown[1].text, u"Rendererの初期化に失敗しました。");
    EXPECT_EQ(style(), 0x10CA0000u);
    // Drawing without a device answers D3D_OK, so a main loop can go on calling it.
    EXPECT_EQ(frame->getRenderer()->draw(&scene), platform::gfx::D3D_OK);
}

TEST_F(DXFrameTest, ApplyScreenModeBeforeTheFirstDrawForcesWindowedWithoutAReset) {
    windows.setScreenSize(1024, 768);
    created(false);
    // The flag asks for full screen, but nothing has been drawn yet. applyScreenMode takes the
    // flag back, leaves the device alone and shows the window centred, at (1024 - 806) / 2 = 109
    // and (768 - 632) / 2 = 68.
    frame->fullScreen = true;
    script.clearCalls();
    frame->applyScreenMode();
    EXPECT_TRUE(script.callsOf("reset").empty());
    EXPECT_FALSE(frame->fullScreen);
    EXPECT_EQ(style(), 0x10CA0000u);
    EXPECT_EQ(window()->x, 109);
    EXPECT_EQ(window()->y, 68);
    EXPECT_TRUE(window()->visible);
    EXPECT_EQ(windows.callsOf("invalidateRect").at(0).values, (std::vector<std::int64_t>{0, 0, 806, 632, 0}));
    EXPECT_EQ(windows.callsOf("invalidateRect").at(0).window, nullptr);
}

TEST_F(DXFrameTest, ToggleGoesFullScreenAndBack) {
    created(false);
    // One draw comes first, since applyScreenMode keeps a frame that has not drawn yet windowed.
    drawOnce();
    frame->toggleScreenMode();
    EXPECT_TRUE(frame->fullScreen);
    EXPECT_TRUE(frame->getRenderer()->isFullScreen());
    // 0x90000000 is WS_POPUP | WS_VISIBLE. Without a border the window takes the bare 800 by 600,
    // not 806 by 632.
    EXPECT_EQ(style(), 0x90000000u);
    EXPECT_EQ(windows.callsOf("setWindowPos").back().values,
              (std::vector<std::int64_t>{0, 0, 800, 600, SWP_SHOWWINDOW}));
    EXPECT_FALSE(windows.cursorVisible());
    frame->exitFullScreen();
    EXPECT_FALSE(frame->fullScreen);
    EXPECT_EQ(style(), 0x10CA0000u);
    frame->exitFullScreen();
    EXPECT_FALSE(frame->fullScreen);
}

TEST_F(DXFrameTest, AFailedFullScreenResetLeavesTheFrameWindowed) {
    created(false);
    drawOnce();
    // The device refuses the new mode once; the flag set by hand must then be taken back, or it
    // would disagree with the device.
    script.fail(GfxOperation::reset, platform::gfx::D3DERR_INVALIDCALL, 1);
    frame->fullScreen = true;
    frame->applyScreenMode();
    EXPECT_FALSE(frame->fullScreen);
    EXPECT_EQ(style(), 0x10CA0000u);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(DXFrameTest, AFailedFullScreenPresentRestylesTheWindowWindowed) {
    windows.setScreenSize(1024, 768);
    created(true);
    drawOnce();
    // The first draw succeeds in full screen and the second loses the device at present. Only the
    // renderer is called here, so the changed flag, style and position show that its fall back to
    // windowed reaches the frame.
    script.fail(GfxOperation::present, platform::gfx::D3DERR_DEVICELOST, 1);
    drawOnce();
    EXPECT_FALSE(frame->fullScreen);
    EXPECT_FALSE(frame->getRenderer()->isFullScreen());
    EXPECT_EQ(style(), 0x10CA0000u);
    EXPECT_EQ(window()->x, 109);
    EXPECT_TRUE(windows.cursorVisible());
}

TEST_F(DXFrameTest, AClosedWindowLetsGoOfItsDeviceFirst) {
    created(true);
    drawOnce();
    frame->dispose();
    EXPECT_EQ(frame->getWindow(), nullptr);
    EXPECT_EQ(frame->getRenderer()->getDevice(), nullptr);
    EXPECT_EQ(frame->getRenderer()->draw(&scene), platform::gfx::D3D_OK)
        << "a frame without a device draws nothing";
    // With neither window nor device left, the call must still return and leave the flag off.
    frame->applyScreenMode();
    EXPECT_FALSE(frame->fullScreen);
}

TEST_F(DXFrameTest, WheelDeltasBecomeDirectionAndNotches) {
    created(false);
    frame->setVisible(true);
    RecordingListener listener;
    frame->mouseWheelListener = &listener;
    send(WM_MOUSEWHEEL, wheelParameter(-120), packPoint(5, 6));
    send(WM_MOUSEWHEEL, wheelParameter(240), packPoint(5, 6));
    send(WM_MOUSEWHEEL, wheelParameter(0), 0);
    // One notch is 120: -120 gives direction 0x2000 and 1 notch, 240 gives 0x1000 and 240 / 120 =
    // 2. A delta of 0 counts as one notch in direction 0x1000. The position is reported as (0, 0)
    // although the first two messages carry (5, 6).
    EXPECT_EQ(listener.wheels,
              (std::vector<std::vector<int>>{{0, 0, 0x2000, 1}, {0, 0, 0x1000, 2}, {0, 0, 0x1000, 1}}));
}

TEST_F(DXFrameTest, ButtonsReachTheMouseListenerWithTheirPosition) {
    created(false);
    frame->setVisible(true);
    RecordingListener listener;
    frame->mouseListener = &listener;
    send(WM_LBUTTONDOWN, 0, packPoint(12, 34));
    send(WM_RBUTTONDOWN, 0, packPoint(700, 500));
    send(WM_MOUSEWHEEL, wheelParameter(120), 0);
    // Each row is x, y, button and clicks, with 1 for the left button and 2 for the right. The
    // wheel message goes nowhere because the listener is set only as mouseListener.
    EXPECT_EQ(listener.presses, (std::vector<std::vector<int>>{{12, 34, 1, 1}, {700, 500, 2, 1}}));
    EXPECT_TRUE(listener.wheels.empty());
}

TEST_F(DXFrameTest, WithoutListenersMouseMessagesDoNothing) {
    created(false);
    frame->setVisible(true);
    send(WM_LBUTTONDOWN, 0, packPoint(1, 1));
    send(WM_MOUSEWHEEL, wheelParameter(120), 0);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(frame->getMouseEvents().empty());
}

TEST_F(DXFrameTest, AFrameListeningToItselfShowsAndQueuesTheEvents) {
    created(false);
    frame->setVisible(true);
    // As its own listener the frame shows a box for each event and also queues it, so the values
    // can be popped afterwards.
    frame->mouseListener = frame.get();
    frame->mouseWheelListener = frame.get();
    send(WM_LBUTTONDOWN, 0, packPoint(3, 4));
    send(WM_MOUSEWHEEL, wheelParameter(-360), 0);
    const auto shown = boxes.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, u"(X, Y) = (3, 4)");
    // -360 / 120 makes three notches; the count has no sign because the direction is passed
    // separately.
    EXPECT_EQ(shown[1].text, u"回転数 = 3");
    EXPECT_EQ(frame->getMouseEvents().pop().button, 1);
    EXPECT_EQ(frame->getWheelEvents().pop().count, 3);
    // Popping an empty queue throws, so a caller has to ask empty() first.
    EXPECT_THROW(frame->getWheelEvents().pop(), excp::EmptyException);
}

} // namespace
} // namespace zolt::dxt
