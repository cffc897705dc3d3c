#include "platform/window/message_box.h"

namespace platform {

template <> window::MessageBoxService& Backend<window::MessageBoxService>::real() {
    static window::StderrMessageBoxes boxes;
    return boxes;
}

} // namespace platform
