// The e2e check of the game as a desktop program (see desktopUsage): exits 0 when every step passed,
// 1 at the first failure, 2 on a wrong command line, 77 without Xvfb. A watchdog ends a stuck run and
// the game under test.
#include "tests/e2e/child_process.h"
#include "tests/e2e/desktop_session.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

void endStuckRun(int) {
    static constexpr char text[] = "FAIL: the watchdog ended the run (a step took too long)\n";
    const ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    e2e::killChildGroupOnEmergency();
    _exit(1);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = e2e::parseDesktopOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), e2e::desktopUsage().c_str());
        return 2;
    }
    std::signal(SIGALRM, endStuckRun);
    alarm(static_cast<unsigned>(options->watchdog.count()));
    // The game is played on the X display of the session's own; nobody listens to its sound.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return e2e::DesktopSession(*options).run();
}
