/*
 * Checks how the game's window answers a request to close, on recording backends instead of a real
 * desktop. An approved close destroys the window at once; otherwise it is refused while a message
 * box asks, and the answer arrives while the test thread merely waits. The state of that question
 * lives in two singletons, which each test must leave released for the next.
 */
#include "game/app/vframe.h"

#include "graphics/window/close_dialog_manager.h"
#include "graphics/window/message_close_dialog.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vesk::widget {
namespace {

using namespace platform::window;
using platform::ScopedBackend;
using zolt::dialog::CloseDialogManager;
using zolt::dialog::MessageCloseDialog;

// Polls about once a millisecond, up to 2000 times, so a condition that never comes true fails
// after some two seconds instead of hanging. The last call decides the result, so the condition
// must be harmless to repeat.
template <class Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

class VFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.setDefaultSize();
        frame.createWindow();
        frame.setVisible(true);
    }
    // The prompt must have ended before the singletons go, since it still works with them while it
    // is open.
    void TearDown() override {
        EXPECT_TRUE(eventually([] { return !MessageCloseDialog::getInstance()->isPromptOpen(); }));
        CloseDialogManager::releaseInstance();
        MessageCloseDialog::releaseInstance();
    }
    void close() { windows.sendMessage(frame.getWindow(), WM_CLOSE, 0, 0); }
    bool windowAlive() { return windows.isWindow(frame.getWindow()); }

    // The order matters: the recorders come first, then the scopes that install them, then the
    // frame. Destruction runs backwards, so the frame goes while its backends are still in place.
    test::RecordingWindowSystem windows;
    test::RecordingMessageBoxes boxes;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingGraphicsSystem graphics{script};
    ScopedBackend<WindowSystem> windowBackend{windows};
    ScopedBackend<MessageBoxService> boxBackend{boxes};
    ScopedBackend<platform::gfx::GraphicsSystem> graphicsBackend{graphics};
    VFrame frame{false};
};

TEST_F(VFrameTest, HasTheGameIconsAndAnOpaqueBlackClearColour) {
    EXPECT_EQ(std::u16string(frame.getIconName()), u"ICON");
    EXPECT_EQ(std::u16string(frame.getSmallIconName()), u"SMALL_ICON");
    EXPECT_EQ(frame.getRenderer()->getClearColor().toARGB(), 0xFF000000u);
    EXPECT_FALSE(frame.closeApproved);
}

TEST_F(VFrameTest, AnApprovedCloseClosesWithoutAPrompt) {
    frame.closeApproved = true;
    close();
    EXPECT_FALSE(windowAlive());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(VFrameTest, TheFirstCloseAsksAndAYesLetsTheNextCloseThrough) {
    // The answer is laid ready before the close, because the box may be shown and answered as soon
    // as the message is sent.
    boxes.answerNext(IDYES);
    close();
    EXPECT_TRUE(windowAlive()) << "the close is refused while the player is asked";
    ASSERT_TRUE(eventually([] { return CloseDialogManager::getInstance()->isConfirmed(); }));
    const auto shown = boxes.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"終了確認");
    EXPECT_EQ(shown[0].text, u"「Vesk－Halvek－」を終了しますか？");
    frame.dispose();
    EXPECT_FALSE(windowAlive());
}

TEST_F(VFrameTest, ANoKeepsTheWindow) {
    boxes.answerNext(IDNO);
    close();
    // Confirmation is false from the start, so waiting on it would prove nothing; only once the
    // prompt has ended does the check below reflect the No.
    ASSERT_TRUE(eventually([] { return !MessageCloseDialog::getInstance()->isPromptOpen(); }));
    EXPECT_FALSE(CloseDialogManager::getInstance()->isConfirmed());
    EXPECT_TRUE(windowAlive());
}

TEST_F(VFrameTest, MouseMessagesHaveNoEffect) {
    windows.sendMessage(frame.getWindow(), WM_LBUTTONDOWN, 0, packPoint(10, 10));
    windows.sendMessage(frame.getWindow(), WM_MOUSEWHEEL, wheelParameter(120), 0);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(frame.getMouseEvents().empty());
}

} // namespace
} // namespace vesk::widget
