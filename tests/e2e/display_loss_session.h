// One run in which the display is lost under the program: an X server of the player's own, the program
// brought to the situation asked for (in play, its quit prompt open, an error box open), the server
// ended, and the program's end checked: prompt, by an exit of its own, its settings file not written.
#pragma once

#include "tests/e2e/child_process.h"
#include "tests/e2e/player_options.h"
#include "tests/e2e/run_log.h"
#include "tests/e2e/x_server.h"
#include "tests/e2e/x_session.h"

#include <memory>
#include <optional>
#include <string>

namespace e2e {

class DisplayLossSession {
public:
    explicit DisplayLossSession(PlayerOptions options);
    // 0 when every step passed, 1 at the first failure, 77 when there is no Xvfb to run.
    int run();

private:
    bool start();
    bool reachSituation();
    std::optional<Window> waitFor(const std::string& caption);
    bool loseDisplay();
    bool checkEnd();

    PlayerOptions options_;
    RunLog log_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<ChildProcess> child_;
    std::chrono::steady_clock::time_point lost_;
};

} // namespace e2e
