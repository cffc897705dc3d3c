// The player's side of the X display: windows found by caption, their geometry, protocols and
// pixels, window-manager messages (WM_DELETE_WINDOW, _NET_WM_PING) and synthetic keys (XTest), as a
// window manager and a person at the keyboard would use them.
#pragma once

#include "tests/e2e/picture.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

class XSession {
public:
    // Opens the display named by DISPLAY; failure() says why when it cannot.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool open() const { return display_ != nullptr; }
    const std::string& failure() const { return failure_; }
    int screenWidth() const;
    int screenHeight() const;

    // The first viewable window on the screen whose caption (_NET_WM_NAME, else WM_NAME) is
    // `caption`, once one appears within the timeout; the wait ends early once `keepWaiting` says no.
    std::optional<Window> waitForWindow(const std::string& caption, std::chrono::milliseconds timeout,
                                        const std::function<bool()>& keepWaiting);
    // True once the window is destroyed or unmapped within the timeout.
    bool waitUntilGone(Window window, std::chrono::milliseconds timeout);
    // The captions of every viewable window, for diagnostics.
    std::vector<std::string> viewableCaptions();

    // Position on the screen and size of the window's drawing area; nullopt once it is gone.
    std::optional<WindowGeometry> geometry(Window window);
    bool hasProtocol(Window window, const char* protocol);
    // The window's pixels as they are on the screen now.
    std::optional<Picture> capture(Window window, std::string& error);

    // Asks the window to close, as a window manager's close box does.
    void sendDeleteWindow(Window window);
    // Sends _NET_WM_PING and waits for the answer, which only a program still pumping its events gives.
    bool ping(Window window, std::chrono::milliseconds timeout);
    // Gives the window the keyboard focus and taps the key (press, then release) through XTest.
    bool tapKey(Window window, unsigned long keysym, std::string& error);
    // Presses every key, holds them down together for `duration`, then releases them.
    bool holdKeys(Window window, const std::vector<unsigned long>& keysyms,
                  std::chrono::milliseconds duration, std::string& error);

private:
    std::optional<Window> findWindow(Window under, const std::string& caption);
    void collectCaptions(Window under, std::vector<std::string>& captions);
    bool onScreen(Window window);
    std::string caption(Window window);
    std::string textProperty(Window window, Atom property, Atom type);
    void sendProtocol(Window window, Atom protocol, long stamp);
    Atom atom(const char* name);

    Display* display_ = nullptr;
    std::string failure_;
    long pingStamp_ = 0;
};

} // namespace e2e
