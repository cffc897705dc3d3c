// first_frame_probe: waits for the first picture a program shows. It looks on the X display (DISPLAY)
// for a viewable window of the process (_NET_WM_PID), takes shots of it until one is not all black,
// and prints the seconds from the given start (CLOCK_REALTIME) to that shot and the window's id:
//   first_frame_probe PID START_NS [TIMEOUT_SECONDS]
// Exit code 1 when no such picture came within the timeout (10 s unless given).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

namespace {

double realtimeSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::optional<long> processOf(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::optional<long> pid;
    if (format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    XFree(data);
    return pid;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The process's first viewable window below `under`, searched depth first.
std::optional<Window> windowOf(Display* display, Window under, long pid) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (processOf(display, children[i]) == pid && viewable(display, children[i])) {
            found = children[i];
        } else {
            found = windowOf(display, children[i], pid);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// True when some pixel of the window's drawing area is not black.
bool showsPicture(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool lit = false;
    for (int y = 0; y < image->height && !lit; ++y) {
        for (int x = 0; x < image->width && !lit; ++x) {
            lit = (XGetPixel(image, x, y) & 0xFFFFFFu) != 0;
        }
    }
    XDestroyImage(image);
    return lit;
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PID START_NS [TIMEOUT_SECONDS]\n", argv[0]);
        return 2;
    }
    const long pid = std::strtol(argv[1], nullptr, 10);
    const double start = static_cast<double>(std::strtoll(argv[2], nullptr, 10)) * 1e-9;
    const double timeout = argc > 3 ? std::strtod(argv[3], nullptr) : 10.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame_probe: no X display\n");
        return 2;
    }
    // A window that goes away between the search and the shot is not an error of the probe.
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    while (realtimeSeconds() - start < timeout) {
        const std::optional<Window> window = windowOf(display, root, pid);
        if (window && showsPicture(display, *window)) {
            std::printf("%.3f 0x%lx\n", realtimeSeconds() - start, *window);
            XCloseDisplay(display);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XCloseDisplay(display);
    return 1;
}
