// zolt::dialog::CloseDialog: the state of one close confirmation, shown and then accepted or not.
#pragma once

#include <atomic>

namespace zolt::dialog {

// The flags are written by the thread that asks and read by the frame loop once a frame.
class CloseDialog {
public:
    CloseDialog() = default;
    CloseDialog(const CloseDialog&) = delete;
    CloseDialog& operator=(const CloseDialog&) = delete;
    virtual ~CloseDialog() = default;

    virtual void show() { showing = true; }

    bool isShowing() const { return showing; }
    bool isAccepted() const { return accepted; }

protected:
    // The player said yes: the prompt is gone and the close may proceed.
    void accept() {
        accepted = true;
        showing = false;
    }

    std::atomic<bool> showing{false};
    std::atomic<bool> accepted{false};
};

} // namespace zolt::dialog
