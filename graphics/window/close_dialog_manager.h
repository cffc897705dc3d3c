// zolt::dialog::CloseDialogManager: the singleton that the window's close check asks and the frame
// loop polls; it shows the close confirmation and reports whether it is showing or accepted.
#pragma once

#include "foundation/global_object.h"

namespace zolt::dialog {

class MessageCloseDialog;

class CloseDialogManager : public manager::Singleton<CloseDialogManager> {
    friend class manager::Singleton<CloseDialogManager>;

public:
    ~CloseDialogManager() override = default;

    // True when the close may proceed (a prompt is already showing, or was accepted); otherwise
    // shows the prompt and answers false.
    bool requestClose();
    bool isShowing() const;
    bool isConfirmed() const;

private:
    CloseDialogManager();

    bool active = false;
    MessageCloseDialog* messageDialog;
};

} // namespace zolt::dialog
