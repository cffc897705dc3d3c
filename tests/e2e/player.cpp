// The e2e player: plays a program under X11 as a person would (see playerUsage) and exits 0 when every
// step passed, 1 at the first failure, 2 on a wrong command line. It never hangs: every wait has a
// limit, and a watchdog ends the whole run and the program under test.
#include "tests/e2e/display_loss_session.h"
#include "tests/e2e/play_session.h"
#include "tests/e2e/player_options.h"
#include "tests/e2e/watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(e2e::playerUsage().c_str(), stdout);
        return 0;
    }
    std::string error;
    const auto options = e2e::parsePlayerOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), e2e::playerUsage().c_str());
        return 2;
    }
    e2e::installWatchdog(options->watchdog);
    // The program is played on the X display the player sees, whatever driver the rest of the tests
    // use; nobody listens, so sound goes to SDL's silent driver unless another is chosen.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (options->loseDisplay) {
        return e2e::DisplayLossSession(*options).run();
    }
    return e2e::PlaySession(*options).run();
}
