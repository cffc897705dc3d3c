/*
 * Runs a modal yes/no box on a worker thread and passes the answer back through two atomic flags
 * that another thread can poll.
 */
#include "tests/e2e/stand_in/close_prompt.h"

#include "platform/window/message_box.h"

namespace e2e::standin {

ClosePrompt::~ClosePrompt() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClosePrompt::request(platform::window::Window* owner) {
    if (showing_) {
        return;
    }
    // The thread of an earlier, answered prompt has ended or is about to.
    if (thread_.joinable()) {
        thread_.join();
    }
    // Set before the thread starts, so a second request returns above instead of joining a thread
    // whose box is still open.
    showing_ = true;
    thread_ = std::thread([this, owner] { ask(owner); });
}

void ClosePrompt::ask(platform::window::Window* owner) {
    using namespace platform::window;
    const int answer = messageBoxes().show(owner, u"終了確認", u"「Vesk－Halvek－」を終了しますか？",
                                           MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    // Stored before showing_ is cleared, so whoever sees the prompt closed can already read its
    // answer.
    accepted_ = answer == IDYES;
    showing_ = false;
}

} // namespace e2e::standin
