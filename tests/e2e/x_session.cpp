/*
 * Drives another program's windows from outside, over one X connection that the constructor opens
 * and the other methods need. Windows are found by walking the tree below the root and are then
 * handled by id; since a window can vanish between two requests, lookups report failure instead of
 * assuming it is still there. Waiting is done by polling against a steady-clock deadline. Messages
 * go straight to a window, while keys go through the server to whichever window has the focus, so
 * the focus is set and checked first.
 */
#include "tests/e2e/x_session.h"

#include "tests/e2e/child_process.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Windows come and go while the player looks at them: a request about a vanished window fails with
// an error that only makes that request fail.
int noteError(Display*, XErrorEvent*) {
    // Replaces Xlib's default handler, which would end the process; the failed call's own return
    // value tells the caller instead.
    return 0;
}

// A lost display ends the run; the program under test goes with it.
int loseDisplay(Display*) {
    std::fputs("FAIL: the connection to the X display was lost\n", stderr);
    killChildGroupOnEmergency();
    // Xlib ends the process anyway if this handler returns. _exit skips static destructors and
    // exit handlers, so none of them touches the dead connection.
    _exit(1);
}

// A channel of a pixel, by the visual's mask for it, as 0 to 255.
std::uint32_t channelOf(unsigned long pixel, unsigned long mask) {
    // Without this, the shift would be as wide as the type and the maximum 0, a division by zero.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = (1ul << bits) - 1;
    // Adding half the maximum rounds to the nearest value. With the 5-bit mask 0xF800, a channel
    // value of 16 gives (16 * 255 + 15) / 31 = 132, and the full 31 gives 255.
    return static_cast<std::uint32_t>((value * 255 + maximum / 2) / maximum);
}

// Lets a unique_ptr own memory that Xlib allocated, which has to be released with XFree and not
// with delete.
struct XFreeDeleter {
    void operator()(void* data) const {
        if (data) {
            XFree(data);
        }
    }
};

} // namespace

XSession::XSession() {
    // Both handlers apply to the whole process, not just to this connection, and are set first so
    // that they cover the opening too.
    XSetErrorHandler(noteError);
    XSetIOErrorHandler(loseDisplay);
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        const char* name = std::getenv("DISPLAY");
        failure_ = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        failure_ = "the X server has no XTEST extension";
        XCloseDisplay(display_);
        // Makes open() answer false and keeps the destructor from closing the connection a second
        // time.
        display_ = nullptr;
        return;
    }
    // The answers to _NET_WM_PING arrive at the root window.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
}

XSession::~XSession() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

int XSession::screenWidth() const {
    return DisplayWidth(display_, DefaultScreen(display_));
}

int XSession::screenHeight() const {
    return DisplayHeight(display_, DefaultScreen(display_));
}

Atom XSession::atom(const char* name) {
    // False means that the server creates a name it does not know yet, so the result can be
    // compared or sent without a check for None.
    return XInternAtom(display_, name, False);
}

std::string XSession::textProperty(Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes are read and a longer text is cut
    // there.
    const int status = XGetWindowProperty(display_, window, property, 0, 1024, False, type, &actualType,
                                          &format, &count, &remaining, &data);
    const std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    // A missing property reports format 0. One of another type than asked for comes back with a
    // count of 0, which ends as an empty string below.
    if (status != Success || !data || format != 8) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data), count);
}

std::string XSession::caption(Window window) {
    const std::string utf8 = textProperty(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    // The older property may have one of several text types, hence any type; its bytes are
    // returned without conversion.
    return utf8.empty() ? textProperty(window, XA_WM_NAME, AnyPropertyType) : utf8;
}

// Searches depth first, testing a child before its descendants. The recursion matters because a
// window manager may put a program's window inside a frame of its own. `under` itself is not
// tested.
std::optional<Window> XSession::findWindow(Window under, const std::string& wanted) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, under, &root, &parent, &children, &count)) {
        return std::nullopt;
    }
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A window is viewable only if all its ancestors are mapped, so nothing below a skipped
        // one could match.
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) {
            continue;
        }
        if (caption(children[i]) == wanted && onScreen(children[i])) {
            return children[i];
        }
        if (const auto found = findWindow(children[i], wanted)) {
            return found;
        }
    }
    return std::nullopt;
}

void XSession::collectCaptions(Window under, std::vector<std::string>& captions) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, under, &root, &parent, &children, &count)) {
        return;
    }
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
            // Unlike the search, this also takes windows outside the screen, and one without a
            // caption adds an empty string.
            captions.push_back(caption(children[i]));
        }
        collectCaptions(children[i], captions);
    }
}

std::vector<std::string> XSession::viewableCaptions() {
    std::vector<std::string> captions;
    collectCaptions(DefaultRootWindow(display_), captions);
    return captions;
}

// A window mapped where the screen does not reach is none that a person sees.
bool XSession::onScreen(Window window) {
    const auto where = geometry(window);
    // One shared pixel is enough. On a 1024-wide screen, x = 1024 is outside, and so is x = -800
    // with width 800, whose right edge is at 0.
    return where && where->x < screenWidth() && where->y < screenHeight() && where->x + where->width > 0 &&
           where->y + where->height > 0;
}

std::optional<Window> XSession::waitForWindow(const std::string& wanted, std::chrono::milliseconds timeout,
                                              const std::function<bool()>& keepWaiting) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // The search comes before both exits, so it runs at least once even with a zero timeout,
        // and a window already there is found whatever keepWaiting would say.
        if (const auto found = findWindow(DefaultRootWindow(display_), wanted)) {
            return found;
        }
        if (Clock::now() >= deadline || !keepWaiting()) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool XSession::waitUntilGone(Window window, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        const auto now = geometry(window);
        // No geometry means destroyed; geometry without viewable means that the window or one of
        // its ancestors is unmapped.
        if (!now || !now->viewable) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::optional<WindowGeometry> XSession::geometry(Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) {
        return std::nullopt;
    }
    WindowGeometry geometry;
    Window child = None;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // drawing area's origin is translated to root coordinates. The window can vanish after the
    // first request, so this one is checked as well.
    if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &geometry.x, &geometry.y,
                               &child)) {
        return std::nullopt;
    }
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    geometry.viewable = attributes.map_state == IsViewable;
    return geometry;
}

bool XSession::hasProtocol(Window window, const char* protocol) {
    Atom* protocols = nullptr;
    int count = 0;
    // Fails also when the window has not set the property, which counts as not supporting the
    // protocol.
    if (!XGetWMProtocols(display_, window, &protocols, &count)) {
        return false;
    }
    const std::unique_ptr<Atom, XFreeDeleter> owned(protocols);
    const Atom wanted = atom(protocol);
    for (int i = 0; i < count; ++i) {
        if (protocols[i] == wanted) {
            return true;
        }
    }
    return false;
}

std::optional<Picture> XSession::capture(Window window, std::string& error) {
    const auto now = geometry(window);
    if (!now || !now->viewable) {
        error = "the window is not on the screen";
        return std::nullopt;
    }
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(now->width),
                              static_cast<unsigned>(now->height), AllPlanes, ZPixmap);
    if (!image) {
        error = "XGetImage failed (is the window partly off the screen?)";
        return std::nullopt;
    }
    Picture picture{image->width, image->height, {}};
    picture.rgb.reserve(static_cast<std::size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Packs each pixel as 0xRRGGBB, row by row from the top left, whatever layout the
            // visual uses.
            picture.rgb.push_back(channelOf(pixel, image->red_mask) << 16 |
                                  channelOf(pixel, image->green_mask) << 8 |
                                  channelOf(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

void XSession::sendProtocol(Window window, Atom protocol, long stamp) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    // Format 32 makes Xlib read the data as longs, even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    // With an empty event mask the server delivers the event to the client that created the
    // window. The flush is needed because Xlib would otherwise keep the request in its buffer.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XSession::sendDeleteWindow(Window window) {
    sendProtocol(window, atom("WM_DELETE_WINDOW"), CurrentTime);
}

// A program answers by sending the same message back to the root window, so protocol, stamp and
// window must all match. Other events read meanwhile are dropped.
bool XSession::ping(Window window, std::chrono::milliseconds timeout) {
    const Atom pingAtom = atom("_NET_WM_PING");
    // A new stamp for each ping keeps a late answer to an earlier one from counting.
    const long stamp = ++pingStamp_;
    sendProtocol(window, pingAtom, stamp);
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.window == DefaultRootWindow(display_) &&
                static_cast<Atom>(event.xclient.data.l[0]) == pingAtom && event.xclient.data.l[1] == stamp &&
                static_cast<Window>(event.xclient.data.l[2]) == window) {
                return true;
            }
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Sleeps until the connection has data, but at most 20 ms, so the deadline is checked
        // regularly.
        poll(&connection, 1, 20);
    }
    return false;
}

bool XSession::tapKey(Window window, unsigned long keysym, std::string& error) {
    // The 50 ms hold spans about three frames at 60 frames a second, so a program that samples the
    // keyboard once per frame can see the key down.
    return holdKeys(window, {keysym}, std::chrono::milliseconds(50), error);
}

bool XSession::holdKeys(Window window, const std::vector<unsigned long>& keysyms,
                        std::chrono::milliseconds duration, std::string& error) {
    // All keysyms are resolved before any key is pressed, so an unknown one returns with nothing
    // held down.
    std::vector<KeyCode> codes;
    for (const unsigned long keysym : keysyms) {
        codes.push_back(XKeysymToKeycode(display_, keysym));
        if (codes.back() == 0) {
            error = "the keyboard map has no key for keysym " + std::to_string(keysym);
            return false;
        }
    }
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    // Setting the focus can fail without a return value here. The sync makes the server process
    // it, and asking for the focus then shows whether it worked; otherwise the keys would go to
    // another window.
    XSync(display_, False);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus != window) {
        error = "the window did not take the keyboard focus";
        return false;
    }
    for (const KeyCode code : codes) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
    }
    // Sends the presses out before the wait; left in the buffer, they would reach the server
    // together with the releases and the hold would have no length.
    XSync(display_, False);
    std::this_thread::sleep_for(duration);
    for (const KeyCode code : codes) {
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
    }
    XSync(display_, False);
    return true;
}

} // namespace e2e
