// zolt::dialog::CloseDialogManager: the singleton that the window's close check asks and the frame
// loop polls; it shows the close confirmation and reports whether it is showing or accepted, and
// drives an image dialog when one is installed.
#pragma once

#include "foundation/global_object.h"
#include "graphics/window/image_close_dialog.h"

#include <memory>

namespace zolt::dialog {

class MessageCloseDialog;

class CloseDialogManager : public manager::Singleton<CloseDialogManager> {
    friend class manager::Singleton<CloseDialogManager>;

public:
    // Frees the image dialog's resources with the dialog.
    ~CloseDialogManager() override;

    // True when the close may proceed (a prompt is already showing, or was accepted); otherwise
    // shows the prompt and answers false.
    bool requestClose();
    bool isShowing() const;
    bool isConfirmed() const;

    // Installs the dialog drawn in the game's picture; the manager owns it. None is installed by default.
    void setImageDialog(std::unique_ptr<ImageCloseDialog> dialog);
    ImageCloseDialog* getImageDialog() const { return imageDialog.get(); }
    // The frame loop's update while a dialog shows, in place of the scene's.
    void updateImageDialog(dxt::event::InputInterface* input);
    // Around a device reset: the image dialog's device resources are freed, then made anew.
    void rebuildImageDialog(platform::gfx::Device& device);
    void releaseImageDialog();

private:
    bool imageDialogShowing() const;
    bool imageDialogAccepted() const;

    CloseDialogManager();

    bool active = false;
    MessageCloseDialog* messageDialog;
    std::unique_ptr<ImageCloseDialog> imageDialog;
};

} // namespace zolt::dialog
