/*
 * Checks the question asked before the window closes, from the first close request to the answer.
 * The prompt waits for its answer on a thread of its own, so a test requests the close, waits for
 * the box where it needs one open, answers it, and then polls until the answer has arrived. The
 * manager and the dialog are single instances shared by the tests, so each test has to end with
 * its prompt closed and both released.
 */
#include "graphics/window/close_dialog_manager.h"
#include "graphics/window/message_close_dialog.h"
#include "platform/window/message_box.h"
#include "tests/graphics/eventually.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace zolt::dialog {
namespace {

using platform::window::IDNO;
using platform::window::IDYES;

// A box that stays open until the test answers it, as a player would take their time.
class GatedMessageBoxes final : public platform::window::MessageBoxService {
public:
    // Runs on the prompt's thread. The box is recorded before the wait, so waitForBoxes can return
    // while this call is still blocked; the wait gives up the mutex, which lets answer and shown
    // in.
    int show(platform::window::WindowHandle, std::u16string_view caption, std::u16string_view text,
             unsigned flags) override {
        std::unique_lock lock(mutex_);
        shown_.push_back({std::u16string(caption), std::u16string(text), flags});
        changed_.notify_all();
        changed_.wait(lock, [this] { return !answers_.empty(); });
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }

    // Answers queue up and are used in order, so one given before the box opens is not lost. Both
    // kinds of waiter share changed_, hence notify_all: waking just one could pick the wrong one.
    void answer(int value) {
        const std::lock_guard lock(mutex_);
        answers_.push_back(value);
        changed_.notify_all();
    }

    void waitForBoxes(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return shown_.size() >= count; });
    }

    struct Box {
        std::u16string caption;
        std::u16string text;
        unsigned flags;
    };
    std::vector<Box> shown() {
        const std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Box> shown_;
    std::vector<int> answers_;
};

using test::eventually;

class CloseDialogTest : public ::testing::Test {
protected:
    // Ends a prompt the test left open. The thread must be out of show before boxes is destroyed,
    // since it waits on that object's mutex and condition; if no box is open, the answer is simply
    // left over.
    void TearDown() override {
        boxes.answer(IDNO);
        EXPECT_TRUE(eventually([] { return !MessageCloseDialog::getInstance()->isPromptOpen(); }));
        CloseDialogManager::releaseInstance();
        MessageCloseDialog::releaseInstance();
    }

    GatedMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installed{boxes};
    CloseDialogManager* manager = CloseDialogManager::getInstance();
};

TEST_F(CloseDialogTest, NothingIsShowingOrConfirmedBeforeTheFirstRequest) {
    EXPECT_FALSE(manager->isShowing());
    EXPECT_FALSE(manager->isConfirmed());
}

TEST_F(CloseDialogTest, AFirstRequestAsksAndRefusesTheClose) {
    EXPECT_FALSE(manager->requestClose());
    EXPECT_TRUE(manager->isShowing());
    boxes.waitForBoxes(1);
    const auto box = boxes.shown().at(0);
    EXPECT_EQ(box.caption, u"終了確認");
    EXPECT_EQ(box.text, u"「Vesk－Halvek－」を終了しますか？");
    EXPECT_TRUE(box.flags & platform::window::MB_YESNO);
}

TEST_F(CloseDialogTest, YesConfirmsAndTheNextRequestIsGranted) {
    manager->requestClose();
    boxes.answer(IDYES);
    ASSERT_TRUE(eventually([&] { return manager->isConfirmed(); }));
    EXPECT_FALSE(manager->isShowing());
    EXPECT_TRUE(manager->requestClose());
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(CloseDialogTest, NoGoesOnAndALaterRequestAsksAgain) {
    manager->requestClose();
    boxes.answer(IDNO);
    // The next request must come after this, because a request made while the prompt still shows
    // is granted.
    ASSERT_TRUE(eventually([&] { return !manager->isShowing(); }));
    EXPECT_FALSE(manager->isConfirmed());
    EXPECT_FALSE(manager->requestClose());
    boxes.waitForBoxes(2);
}

// requestClose grants in two cases: after a yes, and while the question is still open, so closing
// twice gets through without an answer.
TEST_F(CloseDialogTest, ASecondRequestWhileThePromptShowsIsGrantedWithoutASecondBox) {
    manager->requestClose();
    boxes.waitForBoxes(1);
    EXPECT_TRUE(manager->requestClose());
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// release detaches the dialog from getInstance but does not delete it, so the test owns the
// pointer it took beforehand. The delete has to wait until the prompt has closed, because the
// thread still stores its answer in the object.
TEST_F(CloseDialogTest, ReleasingThePromptWhileItIsOpenLeavesItsThreadSafe) {
    manager->requestClose();
    boxes.waitForBoxes(1);
    MessageCloseDialog* open = MessageCloseDialog::getInstance();
    CloseDialogManager::releaseInstance();
    open->release();
    EXPECT_FALSE(MessageCloseDialog::exists());
    boxes.answer(IDYES);
    EXPECT_TRUE(eventually([&] { return !open->isPromptOpen(); }));
    EXPECT_TRUE(open->isAccepted()) << "the answer lands in a live object";
    delete open;
}

} // namespace
} // namespace zolt::dialog
