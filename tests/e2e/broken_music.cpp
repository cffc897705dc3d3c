// The broken-music player: starts the game with a title song of no length (see usage) and exits 0
// when the game refused it and ended, 1 at the first failure, 2 on a wrong command line, 77 when
// there is no Xvfb. A watchdog ends the run and the game if a step hangs.
#include "tests/e2e/broken_music_session.h"
#include "tests/e2e/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr const char* usage =
    "usage: e2e_broken_music --program PATH --data-root DIR --working-directory DIR\n"
    "  Makes DIR anew as a copy of the data tree of the build folder given as --data-root, with a\n"
    "  title song of no length as sound/title.mid, starts PATH there on an X server of its own, and\n"
    "  checks that the game shows its fatal error box, answers Return in it and ends with a failure\n"
    "  exit code, without FluidSynth's warnings of a song restarted without end in its standard error.\n";

constexpr std::chrono::seconds watchdogLimit{90};

bool parse(int argc, char** argv, e2e::BrokenMusicOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--program") {
            options.program = argv[i + 1];
        } else if (name == "--data-root") {
            options.dataRoot = argv[i + 1];
        } else if (name == "--working-directory") {
            options.workingDirectory = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.program.empty() && !options.dataRoot.empty() &&
           !options.workingDirectory.empty();
}

} // namespace

int main(int argc, char** argv) {
    e2e::BrokenMusicOptions options;
    if (!parse(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    e2e::installWatchdog(watchdogLimit);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return e2e::BrokenMusicSession(options).run();
}
