/*
 * Checks the SDL window system through its Win32-like calls and then asks SDL itself what became
 * of the window. The fixture starts video, registers a class and creates one window, and the tests
 * change its style, show it or push SDL events and read them back as messages. What a window can
 * do depends on the video driver and on a window manager, so tests that need one or the other skip
 * themselves. The message box test stands apart and uses no window.
 */
#include "platform/window/sdl/sdl_message_boxes.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "platform/window/sdl/window_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>

namespace platform::window::sdl {
namespace {

// Answers 0 to whatever it is given. The tests read messages with peekMessage and expect nothing
// from the procedure.
LRESULT quietProcedure(Window*, std::uint32_t, WPARAM, LPARAM) {
    return 0;
}

class SdlWindowSystemTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver already chosen in the environment. This must come before
    // startVideo, because SDL reads the variable when video starts.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override {
        if (!SdlWindowSystem::startVideo()) {
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        }
        ASSERT_TRUE(system.registerClass({0, quietProcedure, u"VeskTest"}));
        // The outer size is 806 × 632 with the frame and the client size 800 × 600. The tests
        // expect SDL's window to have the client size.
        window = system.createWindow({u"VeskTest", u"Vesk－Halvek－", WS_CAPTION, 0, 0, 806, 632, 800, 600});
        ASSERT_NE(window, nullptr);
        sdl = SdlWindow::of(window)->sdlWindow();
    }
    void TearDown() override {
        // TearDown also runs after a skip or failure in SetUp, when there may be no window.
        if (window) {
            system.destroyWindow(window);
        }
    }
    // Takes a copy because SDL wants a pointer it may write to. A result of 1 means queued, where
    // 0 would mean that a filter dropped the event.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    SdlWindowSystem system;
    Window* window = nullptr;
    SDL_Window* sdl = nullptr;
};

TEST_F(SdlWindowSystemTest, CreatesAHiddenWindowOfTheClientSizeWithItsCaption) {
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Vesk－Halvek－");
    system.setCaption(window, u"モード調整");
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "モード調整");
    system.showWindow(window, SW_SHOW);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);
}

TEST_F(SdlWindowSystemTest, ThePopupStyleCoversTheDesktop) {
    if (!windowManagerRuns(sdl)) {
        GTEST_SKIP() << "no window manager would give the window the desktop's size";
    }
    system.setStyle(window, WS_POPUP | WS_VISIBLE);
    // The desktop flag contains the plain full-screen bit, so the whole mask is compared; a test
    // for non-zero would also accept the other full-screen mode.
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    system.setStyle(window, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(SdlWindowSystemTest, LeavingFullScreenGivesTheWindowBackItsClientSize) {
    system.showWindow(window, SW_SHOW);
    system.setStyle(window, WS_POPUP | WS_VISIBLE);
    system.setStyle(window, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    EXPECT_EQ(width, 800) << "a window left at the desktop's size shows its picture cut and enlarged";
    EXPECT_EQ(height, 600);
}

// On an X server without a window manager (the e2e test's, or one started by hand:
// `Xvfb :42 & DISPLAY=:42 SDL_VIDEODRIVER=x11 build/tests/platform_tests`) a window asked for full
// screen keeps its size, and SDL's record of it, which the device draws for, stays that size too.
TEST_F(SdlWindowSystemTest, WithoutAWindowManagerAFullScreenWindowIsDrawnForItsOwnSize) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11" || windowManagerRuns(sdl)) {
        GTEST_SKIP() << "needs an X server without a window manager";
    }
    Window* popup = system.createWindow(
        {u"VeskTest", u"Vesk－Halvek－", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 800, 600});
    ASSERT_NE(popup, nullptr);
    SDL_Window* shown = SdlWindow::of(popup)->sdlWindow();
    system.showWindow(popup, SW_SHOW);
    system.setStyle(window, WS_POPUP | WS_VISIBLE);
    system.showWindow(window, SW_SHOW);
    // An X server answers window changes later, so about 100 milliseconds of pumping lets its
    // events arrive before the sizes are read.
    for (int pump = 0; pump < 10; ++pump) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    // Covers both ways to a popup window: created with the style, and switched to it afterwards.
    for (SDL_Window* each : {shown, sdl}) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(each, &width, &height);
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        EXPECT_EQ(SDL_GetWindowFlags(each) & SDL_WINDOW_FULLSCREEN, 0u);
    }
    // TearDown destroys only the fixture's own window.
    system.destroyWindow(popup);
}

TEST_F(SdlWindowSystemTest, TheCloseBoxTheWheelAndQuitBecomeMessagesOneAtATime) {
    // Creating the window queues events of its own. They are pumped in and thrown away, so that
    // just the three pushed below are left.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(sdl);
    push(close);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(sdl);
    wheel.wheel.y = -2;
    push(wheel);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    Message message;
    ASSERT_TRUE(system.peekMessage(message));
    EXPECT_EQ(message.window, window);
    EXPECT_EQ(message.message, WM_CLOSE);
    ASSERT_TRUE(system.peekMessage(message));
    EXPECT_EQ(message.message, WM_MOUSEWHEEL);
    // The wheel distance is signed but sits in an unsigned high word: -2 steps of 120 are stored
    // as 0xFF10, and the cast brings back -240.
    EXPECT_EQ(static_cast<std::int16_t>(highWord(message.wParam)), -2 * WHEEL_DELTA);
    ASSERT_TRUE(system.peekMessage(message));
    EXPECT_EQ(message.window, window) << "a quit request asks the main window to close";
    EXPECT_EQ(message.message, WM_CLOSE);
    // Three events gave three messages, with nothing added or left behind.
    EXPECT_FALSE(system.peekMessage(message));
}

TEST_F(SdlWindowSystemTest, SetsAnIconAndReadsTheScreenSize) {
    const std::vector<std::uint32_t> icon(16 * 16, 0xFF00FF00);
    EXPECT_TRUE(system.setIcon(window, 16, 16, icon));
    // 16 × 17 needs 272 pixels and the vector holds 256.
    EXPECT_FALSE(system.setIcon(window, 16, 17, icon)) << "too few pixels";
    EXPECT_GT(system.getSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(system.getSystemMetrics(SM_CYSCREEN), 0);
}

TEST(SdlMessageBoxesTest, WithoutADisplayABoxFromAWorkerAnswersItsDefault) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SdlMessageBoxes::displayAvailable()) {
        GTEST_SKIP() << "a display would show the box";
    }
    SdlMessageBoxes boxes;
    // The launch policy forces a second thread. The main thread then only waits in get and pumps
    // no events, so a box that needed its help would hang the test.
    auto answer = std::async(std::launch::async, [&] {
        return boxes.show(nullptr, u"確認", u"ゲームを終了しますか？", MB_YESNO | MB_ICONQUESTION);
    });
    // The yes-no box answers no, so a question nobody can see is not taken as agreement; the box
    // with one button answers OK.
    EXPECT_EQ(answer.get(), IDNO);
    EXPECT_EQ(boxes.show(nullptr, u"エラー", u"エラーです。", MB_ICONERROR), IDOK);
}

} // namespace
} // namespace platform::window::sdl
