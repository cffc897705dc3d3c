#include "platform/window/sdl/sdl_message_boxes.h"

#include "platform/system/posix/end_signals.h"
#include "platform/unicode.h"
#include "platform/window/sdl/box_children.h"
#include "platform/window/sdl/display_loss.h"
#include "platform/window/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::window::sdl {

namespace {

Uint32 iconFlags(unsigned flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

// Marks the owner as under a modal box for the lifetime of the box.
class ModalMark {
public:
    explicit ModalMark(const Window* owner) : owner_(owner) { beginModalBox(owner_); }
    ~ModalMark() { endModalBox(owner_); }
    ModalMark(const ModalMark&) = delete;
    ModalMark& operator=(const ModalMark&) = delete;

private:
    const Window* owner_;
};

// Whether some of the window lies on its display.
bool liesOnScreen(SDL_Window* window) {
    SDL_Rect area{};
    SDL_GetWindowPosition(window, &area.x, &area.y);
    SDL_GetWindowSize(window, &area.w, &area.h);
    SDL_Rect screen{};
    const int display = SDL_GetWindowDisplayIndex(window);
    return display >= 0 && SDL_GetDisplayBounds(display, &screen) == 0 && SDL_HasIntersection(&area, &screen);
}

// The window a box is centred on: its owner while the owner is shown on the screen. The game's window
// is made off the screen and shown only once its scenes are ready; a box centred on it before then
// would lie where nobody sees it, so it is centred on the screen instead.
SDL_Window* placingWindow(Window* owner) {
    SdlWindow* parent = SdlWindow::of(owner);
    if (!parent || (SDL_GetWindowFlags(parent->sdlWindow()) & SDL_WINDOW_SHOWN) == 0 ||
        !liesOnScreen(parent->sdlWindow())) {
        return nullptr;
    }
    return parent->sdlWindow();
}

} // namespace

bool SdlMessageBoxes::displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        return false;
    }
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

int SdlMessageBoxes::show(WindowHandle owner, std::u16string_view caption, std::u16string_view text,
                          unsigned flags) {
    const BoxChildScope child;
    // Once the program is asked to end, no box holds it up.
    if (!displayAvailable() || platform::system::EndSignals::received()) {
        return StderrMessageBoxes().show(owner, caption, text, flags);
    }
    const std::string title = toUtf8(caption);
    const std::string message = toUtf8(text);
    const bool yesNo = (flags & MB_YESNO) != 0;
    // Yes is the default button, as in a system yes/no box; Escape answers no.
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "いいえ"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "はい"},
    };
    const SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
    };
    const SDL_MessageBoxData box{iconFlags(flags), placingWindow(owner), title.c_str(),
                                 message.c_str(),  yesNo ? 2 : 1,        yesNo ? yesNoButtons : okButton,
                                 nullptr};
    const ModalMark modal(owner);
    // A box may come before any window, on a connection of its own.
    endProcessOnDisplayLoss();
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        return StderrMessageBoxes().show(owner, caption, text, flags);
    }
    if (yesNo) {
        return answer == IDYES ? IDYES : IDNO;
    }
    return IDOK;
}

} // namespace platform::window::sdl
