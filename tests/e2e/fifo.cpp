// The e2e case of a FIFO in place of a file: e2e_fifo PROGRAM DATA_ROOT WORK_ROOT plays the game on an X
// server of its own with a FIFO as its settings file, as the settings file's temporary file and as a
// picture it loads at once, and exits 0 when the game started or showed its boxes and ended every time,
// 1 at the first failure, 77 without Xvfb, 2 on a wrong command line.
#include "tests/e2e/fifo_session.h"
#include "tests/e2e/game_captions.h"
#include "tests/e2e/x_server.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int skipped = 77;

// The settings are not read from a FIFO, and the save at the exit is refused with the fatal box rather
// than replacing it; a FIFO as the picture of the first scene is refused with that scene's box.
const e2e::FifoCase cases[] = {
    {"settings", "setting.env", true, {e2e::fatalBoxCaption}},
    {"settings_temporary", "setting.env.tmp", true, {e2e::fatalBoxCaption}},
    {"picture", "image/logo.zsf", false, {e2e::logoBoxCaption, e2e::fatalBoxCaption}},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: e2e_fifo PROGRAM DATA_ROOT WORK_ROOT\n", stderr);
        return 2;
    }
    const e2e::XServer server;
    if (!server.running()) {
        std::printf("SKIP: %s\n", server.failure().c_str());
        return skipped;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const e2e::FifoCase& fifoCase : cases) {
        if (e2e::FifoSession(argv[1], argv[2], argv[3]).run(fifoCase) != 0) {
            return 1;
        }
    }
    std::puts("PASS");
    return 0;
}
