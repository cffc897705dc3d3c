// One run of the program as a person would use it: start it, look at its window, take a shot of the
// picture, ask it to close, answer its prompt no and then yes, and check how it ends.
#pragma once

#include "tests/e2e/child_process.h"
#include "tests/e2e/player_options.h"
#include "tests/e2e/run_log.h"
#include "tests/e2e/x_session.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace e2e {

class PlaySession {
public:
    explicit PlaySession(PlayerOptions options);
    // 0 when every step passed, 1 at the first failure (said on standard error).
    int run();

private:
    bool start();
    bool findWindow();
    bool checkGeometry();
    bool checkPicture();
    bool answerPrompt(unsigned long keysym, const char* answer);
    bool refuseToClose();
    bool acceptToClose();
    bool checkEnd();

    bool fail(const std::string& reason);
    void step(const std::string& what);
    std::chrono::milliseconds sinceWindow() const;

    PlayerOptions options_;
    XSession x_;
    std::unique_ptr<ChildProcess> child_;
    Window window_ = None;
    RunLog log_;
    std::chrono::steady_clock::time_point windowSeen_;
    std::filesystem::file_time_type answeredYes_;
};

} // namespace e2e
