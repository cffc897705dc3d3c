#include "graphics/window/base_frame.h"

#include "platform/window/sdl/sdl_window.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "platform/window/test/recording_message_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zolt::awt {
namespace {

using namespace platform::window;

class ClosableFrame final : public BaseFrame {
public:
    bool canClose() override { return allowClose; }
    void onMessage(std::uint32_t, WPARAM, LPARAM) override {}
    void hook() override {}
    bool allowClose = false;
};

// The frame on the real SDL window system: the close box reaches canClose through the pump.
class BaseFrameSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!sdl::SdlWindowSystem::startVideo()) {
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        }
        // The real window system is shared by every test of the program: what earlier tests left
        // queued (their windows' quit messages) is not this test's.
        Message stale;
        while (windowSystem().peekMessage(stale)) {
        }
        frame.setDefaultSize();
        frame.createWindow();
        ASSERT_NE(frame.getWindow(), nullptr);
        frame.setVisible(true);
    }
    void pushCloseBox() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = SDL_GetWindowID(sdl::SdlWindow::of(frame.getWindow())->sdlWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // Pumps until the loop would end or the queue is empty; true when it ended.
    bool pumpUntilEnd() {
        for (int turn = 0; turn < 50; ++turn) {
            if (!frame.pumpMessage()) {
                return true;
            }
        }
        return false;
    }

    test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<MessageBoxService> boxBackend{boxes};
    ClosableFrame frame;
};

TEST_F(BaseFrameSdlTest, TheCloseBoxIsRefusedThenGranted) {
    pushCloseBox();
    EXPECT_FALSE(pumpUntilEnd());
    EXPECT_NE(frame.getWindow(), nullptr);
    frame.allowClose = true;
    pushCloseBox();
    EXPECT_TRUE(pumpUntilEnd());
    EXPECT_EQ(frame.getWindow(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace zolt::awt
