#include "platform/window/sdl/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::window::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window that a property of `owner` names, or None.
::Window windowNamedBy(Display* display, ::Window owner, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ::Window named = None;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &remaining, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        named = *reinterpret_cast<::Window*>(data);
    }
    if (data) {
        XFree(data);
    }
    return named;
}

// A running manager names its own check window on the root window, and the check window names itself.
bool x11WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    const ::Window named = windowNamedBy(display, DefaultRootWindow(display), check);
    return named != None && windowNamedBy(display, named, check) == named;
}
#endif

} // namespace

bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return x11WindowManagerRuns(info.info.x11.display);
    }
#endif
    return true;
}

} // namespace platform::window::sdl
