#include "platform/window/message_box.h"
#include "platform/window/sdl/sdl_message_boxes.h"

namespace platform {

// Boxes go to the screen when there is a display, otherwise to standard error.
template <> window::MessageBoxService& Backend<window::MessageBoxService>::real() {
    if (window::sdl::SdlMessageBoxes::displayAvailable()) {
        static window::sdl::SdlMessageBoxes screenBoxes;
        return screenBoxes;
    }
    static window::StderrMessageBoxes stderrBoxes;
    return stderrBoxes;
}

} // namespace platform
