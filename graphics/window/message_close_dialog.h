// zolt::dialog::MessageCloseDialog: the close confirmation as a yes/no message box on a thread of its
// own, so that the frame loop keeps drawing and pumping messages while the player decides.
#pragma once

#include "foundation/global_object.h"
#include "foundation/thread.h"
#include "foundation/zstring.h"
#include "graphics/window/close_dialog.h"

#include <mutex>

namespace zolt::dialog {

class MessageCloseDialog : public CloseDialog,
                           public util::Runnable,
                           public manager::Singleton<MessageCloseDialog> {
    friend class manager::Singleton<MessageCloseDialog>;

public:
    ~MessageCloseDialog() override = default;

    // Starts the prompt unless it is already showing.
    void show() override;
    // The prompt itself, on the dialog's thread.
    void run() override;
    // At a normal exit. An instance whose prompt is still open is left to the process's end instead of
    // being deleted under its own thread.
    void release() override;

    // True from the start of a prompt's thread until its run has ended.
    bool isPromptOpen() const { return runningPrompts > 0; }
    void setCaption(const ZString& value);
    void setText(const ZString& value);

private:
    MessageCloseDialog() : thread(this) {}
    void waitForAnsweredPrompt() const;

    std::mutex textMutex;
    ZString caption;
    ZString text;
    util::Thread thread;
    // Prompt threads not yet ended: an answered prompt's thread may still be finishing when the next
    // close request starts another.
    std::atomic<int> runningPrompts{0};
};

} // namespace zolt::dialog
