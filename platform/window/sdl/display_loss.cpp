#include "platform/window/sdl/display_loss.h"

#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace platform::window::sdl {

namespace {

// Xlib's handler types, without its headers: the display is passed as an opaque pointer.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

constexpr int displayLostExitCode = 1;

// Called by Xlib, with its locks held, once a connection is broken; it must not return (Xlib would
// exit()) nor touch anything of the window system.
int endOnDisplayLoss(void*) {
    static constexpr char text[] = "The connection to the X display was lost: the program ends.\n";
    const ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    _exit(displayLostExitCode);
}

// Xlib's handler setter. The library is the one SDL loads (by the same name), so the handler holds for
// SDL's connections and for those of its message boxes.
SetIoErrorHandler xlibSetter() {
    static SetIoErrorHandler setter = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        if (void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL)) {
            setter = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
        }
    });
    return setter;
}

} // namespace

void endProcessOnDisplayLoss() {
    if (const SetIoErrorHandler setter = xlibSetter()) {
        setter(endOnDisplayLoss);
    }
}

} // namespace platform::window::sdl
