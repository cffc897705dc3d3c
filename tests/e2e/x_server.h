// A virtual X server (Xvfb) of the player's own, on the first free display number, so that the player
// can end it while a program is connected to it, as when a display is lost.
#pragma once

#include <string>
#include <sys/types.h>

namespace e2e {

class XServer {
public:
    // Starts Xvfb with one 1024 × 768 screen and points DISPLAY at it; failure() says why when it
    // cannot.
    XServer();
    // Ends the server if it still runs.
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& failure() const { return failure_; }
    const std::string& display() const { return display_; }

    // Ends the server (SIGTERM) and waits for it: every connection to it is broken.
    void end();

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

} // namespace e2e
