// Message boxes shown by SDL (they render Japanese text and may be shown from any thread). While a
// box is open its owner window takes no input, as under a modal box.
#pragma once

#include "platform/window/message_box.h"

namespace platform::window::sdl {

class SdlMessageBoxes final : public MessageBoxService {
public:
    // A box that SDL cannot show, or any box once an end signal has come, is written to standard
    // error and answers its default. An open box ends when an end signal comes.
    int show(WindowHandle owner, std::u16string_view caption, std::u16string_view text,
             unsigned flags) override;

    // True when a display can show boxes; without one (no X11 or Wayland display, or a video
    // driver without windows such as "offscreen") the boxes go to standard error.
    static bool displayAvailable();
};

} // namespace platform::window::sdl
