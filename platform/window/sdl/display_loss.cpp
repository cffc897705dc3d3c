#include "platform/window/sdl/display_loss.h"

#include <SDL.h>
#include <unistd.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace platform::window::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
constexpr int displayLostExitCode = 1;

// Called by Xlib, with its locks held, once a connection is broken; it must not return (Xlib would
// exit()) nor touch anything of the window system.
int endOnDisplayLoss(Display*) {
    static constexpr char text[] = "The connection to the X display was lost: the program ends.\n";
    const ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    _exit(displayLostExitCode);
}
#endif

} // namespace

// The handler is process-wide in Xlib, so it holds for SDL's connections and for those of its
// message boxes.
void endProcessOnDisplayLoss() {
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(endOnDisplayLoss);
#endif
}

} // namespace platform::window::sdl
