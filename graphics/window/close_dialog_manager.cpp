#include "graphics/window/close_dialog_manager.h"

#include "graphics/window/message_close_dialog.h"

namespace zolt::dialog {

CloseDialogManager::CloseDialogManager() : messageDialog(MessageCloseDialog::getInstance()) {}

bool CloseDialogManager::requestClose() {
    if (active && (messageDialog->isShowing() || messageDialog->isAccepted())) {
        return true;
    }
    messageDialog->setCaption(u"終了確認");
    messageDialog->setText(u"「Vesk－Halvek－」を終了しますか？");
    messageDialog->show();
    active = true;
    return false;
}

bool CloseDialogManager::isShowing() const {
    return active && messageDialog->isShowing();
}

bool CloseDialogManager::isConfirmed() const {
    return active && messageDialog->isAccepted();
}

} // namespace zolt::dialog
