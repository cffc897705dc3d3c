// vesk::widget::VFrame: the game's main window, the framework's graphics window with the game's
// icons, an opaque black clear colour and a close check that asks the player first.
#pragma once

#include "graphics/window/dx_frame.h"

namespace vesk::widget {

class VFrame : public zolt::dxt::DXFrame {
public:
    explicit VFrame(bool fullScreen);
    ~VFrame() override = default;

    // Granted at once when the close was approved; otherwise the close dialog manager decides (it
    // asks the player and refuses, or grants once the prompt is showing or was accepted).
    bool canClose() override;

    // Set by the main routine when a scene asks to quit.
    bool closeApproved = false;
};

} // namespace vesk::widget
