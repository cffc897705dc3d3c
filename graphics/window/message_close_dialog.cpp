#include "graphics/window/message_close_dialog.h"

#include "foundation/zmessage_box.h"
#include "platform/window/message_box.h"

#include <chrono>
#include <thread>

namespace zolt::dialog {

void MessageCloseDialog::show() {
    if (showing) {
        return;
    }
    // The flags are set before the thread starts, so that a quick answer is never overwritten.
    showing = true;
    accepted = false;
    ++runningPrompts;
    thread.start();
}

void MessageCloseDialog::run() {
    ZString boxCaption;
    ZString boxText;
    {
        const std::lock_guard lock(textMutex);
        boxCaption = caption;
        boxText = text;
    }
    if (util::ZMessageBox::confirm(boxCaption.c_str(), boxText.c_str()) == platform::window::IDYES) {
        accept();
    } else {
        showing = false;
    }
    --runningPrompts;
}

void MessageCloseDialog::release() {
    waitForAnsweredPrompt();
    if (isPromptOpen()) {
        forgetInstance();
        return;
    }
    releaseInstance();
}

// A prompt that has been answered has only its last step left; it is given a moment to finish so that
// the dialog can be deleted. A prompt still waiting for the player is not waited for.
void MessageCloseDialog::waitForAnsweredPrompt() const {
    constexpr int attempts = 200;
    for (int i = 0; i < attempts && isPromptOpen() && !isShowing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void MessageCloseDialog::setCaption(const ZString& value) {
    const std::lock_guard lock(textMutex);
    caption = value;
}

void MessageCloseDialog::setText(const ZString& value) {
    const std::lock_guard lock(textMutex);
    text = value;
}

} // namespace zolt::dialog
