// The e2e check of the game as a desktop program (see desktopUsage): exits 0 when every step passed,
// 1 at the first failure, 2 on a wrong command line, 77 without Xvfb. A watchdog ends a stuck run and
// the game under test.
#include "tests/e2e/desktop_session.h"
#include "tests/e2e/watchdog.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    std::string error;
    const auto options = e2e::parseDesktopOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), e2e::desktopUsage().c_str());
        return 2;
    }
    e2e::installWatchdog(options->watchdog);
    // The game is played on the X display of the session's own; nobody listens to its sound.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return e2e::DesktopSession(*options).run();
}
