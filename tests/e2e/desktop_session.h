// The game as a desktop program: ended by a signal in play (its changed settings saved, exit code 0),
// ended by a signal or killed with its quit prompt open (the prompt goes with it), ended by a signal
// with an error box open on its main thread, started without a display (a message and a failure exit code),
// ended by its fatal box (a failure exit code) with the box's text drawn whatever the locale, and started
// without fonts (a box naming the face). Each case runs on an X server of the session's own.
#pragma once

#include "tests/e2e/child_process.h"
#include "tests/e2e/run_log.h"
#include "tests/e2e/x_server.h"
#include "tests/e2e/x_session.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace e2e {

enum class DesktopCase { endSignal, promptSignal, promptKill, boxSignal, noDisplay, fatalBox, missingFont };

struct DesktopOptions {
    std::string program;
    // Where the game finds its data tree, and one without it (for the fatal box).
    std::string playedDirectory;
    std::string bareDirectory;
    DesktopCase desktopCase = DesktopCase::endSignal;
    std::chrono::seconds watchdog{90};
};

// nullopt when the command line is wrong; the reason is in `error`.
std::optional<DesktopOptions> parseDesktopOptions(int argc, char** argv, std::string& error);
std::string desktopUsage();

class DesktopSession {
public:
    explicit DesktopSession(DesktopOptions options);
    // 0 when every step passed, 1 at the first failure, 77 when there is no Xvfb to run.
    int run();

private:
    bool startServer();
    bool startGame(const std::string& directory, const std::string& errorFile = {});
    std::optional<Window> waitFor(const std::string& caption, std::chrono::milliseconds timeout);
    std::optional<ChildEnd> waitForEnd(std::chrono::milliseconds timeout);
    bool answer(Window box, const std::string& caption);
    bool settingsUnwritten(const std::string& directory);

    bool endSignal();
    std::optional<Window> openPrompt();
    bool boxGone(Window box, const std::string& caption);
    bool promptSignal();
    bool promptKill();
    bool boxSignal();
    bool noDisplay();
    bool noDisplayWith(const char* display, const std::string& what);
    bool fatalBox();
    std::optional<int> fatalBoxInk(const std::string& locale);
    bool missingFont();

    DesktopOptions options_;
    RunLog log_;
    bool skipped_ = false;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<ChildProcess> child_;
};

} // namespace e2e
