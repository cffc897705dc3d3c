/*
 * Sets the game's look on the framework window and lets an approved close through before the
 * dialog manager is asked.
 */
#include "game/app/vframe.h"

#include "graphics/window/close_dialog_manager.h"

namespace vesk::widget {

VFrame::VFrame(bool fullScreen) : DXFrame(fullScreen) {
    setIconName();
    setSmallIconName();
    setClearColor(0, 0, 0, 255);
}

bool VFrame::canClose() {
    if (closeApproved) {
        return true;
    }
    return zolt::dialog::CloseDialogManager::getInstance()->requestClose();
}

} // namespace vesk::widget
