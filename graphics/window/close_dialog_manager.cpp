/*
 * Joins the message dialog and an optional image dialog into one answer for the close check and
 * the frame loop. requestClose shows the message prompt, and the two queries then combine the
 * flags of both dialogs. The image dialog is updated, released and rebuilt through the manager,
 * but requestClose does not show it.
 */
#include "graphics/window/close_dialog_manager.h"

#include "graphics/window/message_close_dialog.h"

namespace zolt::dialog {

CloseDialogManager::CloseDialogManager() : messageDialog(MessageCloseDialog::getInstance()) {}

CloseDialogManager::~CloseDialogManager() {
    releaseImageDialog();
}

bool CloseDialogManager::requestClose() {
    if (isShowing() || isConfirmed()) {
        return true;
    }
    messageDialog->setCaption(u"終了確認");
    messageDialog->setText(u"「Vesk－Halvek－」を終了しますか？");
    messageDialog->show();
    // Until this is set by the first prompt, isShowing and isConfirmed answer false whatever the
    // dialogs' own flags say.
    active = true;
    return false;
}

bool CloseDialogManager::isShowing() const {
    return active && (messageDialog->isShowing() || imageDialogShowing());
}

bool CloseDialogManager::isConfirmed() const {
    return active && (messageDialog->isAccepted() || imageDialogAccepted());
}

void CloseDialogManager::setImageDialog(std::unique_ptr<ImageCloseDialog> dialog) {
    // The old dialog must free its resources before the assignment below deletes it.
    releaseImageDialog();
    imageDialog = std::move(dialog);
}

void CloseDialogManager::updateImageDialog(dxt::event::InputInterface* input) {
    if (imageDialog) {
        imageDialog->update(input);
    }
}

void CloseDialogManager::rebuildImageDialog(platform::gfx::Device& device) {
    if (imageDialog) {
        imageDialog->rebuild(device);
    }
}

// The dialog object stays installed, so rebuildImageDialog can restore its resources later.
void CloseDialogManager::releaseImageDialog() {
    if (imageDialog) {
        imageDialog->releaseResources();
    }
}

bool CloseDialogManager::imageDialogShowing() const {
    return imageDialog && imageDialog->isShowing();
}

bool CloseDialogManager::imageDialogAccepted() const {
    return imageDialog && imageDialog->isAccepted();
}

} // namespace zolt::dialog
