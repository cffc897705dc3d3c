/*
 * Ends the X server under a running program, round after round, and fails if the program hangs, is
 * ended by a signal or writes settings on its way out. A round goes through start, reachSituation,
 * loseDisplay and checkEnd in that order; each needs what the one before it set up, and the first
 * that fails ends the run. The child is killed before the next round makes its own server,
 * connection and child.
 */
#include "tests/e2e/display_loss_session.h"

#include <filesystem>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int skipped = 77;

std::string millisecondsSince(Clock::time_point start) {
    return std::to_string(
               std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()) +
           " ms";
}

} // namespace

DisplayLossSession::DisplayLossSession(PlayerOptions options) : options_(std::move(options)) {}

int DisplayLossSession::run() {
    for (int round = 1; round <= options_.rounds; ++round) {
        server_ = std::make_unique<XServer>();
        if (!server_->running()) {
            log_.step("SKIP: " + server_->failure());
            // A server that does not run skips the whole run, even if earlier rounds have passed.
            return skipped;
        }
        log_.step("round " + std::to_string(round) + ": X server " + server_->display() + " started");
        const bool passed = start() && reachSituation() && loseDisplay() && checkEnd();
        // Still null when the connection to the first round's server could not be opened.
        if (child_) {
            child_->kill();
        }
        if (!passed) {
            return 1;
        }
    }
    log_.step("PASS");
    return 0;
}

bool DisplayLossSession::start() {
    x_ = std::make_unique<XSession>();
    if (!x_->open()) {
        return log_.fail(x_->failure());
    }
    std::error_code error;
    // checkEnd takes any settings in this file as written in this round, so those of an earlier
    // run must go first.
    std::filesystem::remove(std::filesystem::path(options_.workingDirectory) / options_.settingsFile, error);
    if (error) {
        return log_.fail("cannot remove " + options_.settingsFile + " for a first run: " + error.message());
    }
    log_.step("starting " + options_.program + " in " + options_.workingDirectory);
    child_ = std::make_unique<ChildProcess>(options_.program, options_.arguments, options_.workingDirectory);
    return child_->started() || log_.fail(child_->failure());
}

std::optional<Window> DisplayLossSession::waitFor(const std::string& caption) {
    const auto found = x_->waitForWindow(caption, options_.windowTimeout, [this] { return !child_->poll(); });
    if (!found) {
        log_.fail("no window captioned \"" + caption + "\" appeared; " + stateOf(child_.get()));
        return std::nullopt;
    }
    log_.step("\"" + caption + "\" is on the screen");
    return found;
}

bool DisplayLossSession::reachSituation() {
    // loseDisplay is read without a test, so it must hold a value. This situation waits for the
    // box alone, not for the game's window.
    if (*options_.loseDisplay == LossSituation::errorBox) {
        return waitFor(options_.boxCaption).has_value();
    }
    const auto window = waitFor(options_.caption);
    if (!window) {
        return false;
    }
    // The prompt's situation passes through here too, so its window is also left to play before it
    // is asked to close.
    std::this_thread::sleep_for(options_.playFor);
    if (*options_.loseDisplay == LossSituation::play) {
        return true;
    }
    log_.step("asking the window to close (WM_DELETE_WINDOW)");
    x_->sendDeleteWindow(*window);
    return waitFor(options_.promptCaption).has_value();
}

bool DisplayLossSession::loseDisplay() {
    // Without this, a program that ended by itself too early would pass checkEnd as if it had
    // answered the loss.
    if (child_->poll()) {
        return log_.fail("the program ended before the display was lost; " + stateOf(child_.get()));
    }
    // The player's own connection goes first: it would be broken too.
    x_.reset();
    server_->end();
    // Taken once the server has ended, so that the time it needed for that is not counted as the
    // program's.
    lost_ = Clock::now();
    log_.step("ended the X server under the program");
    return true;
}

bool DisplayLossSession::checkEnd() {
    const auto end = child_->waitFor(options_.exitTimeout);
    if (!end) {
        return log_.fail("the program still runs " + millisecondsSince(lost_) +
                         " after its display was lost (it hangs)");
    }
    // Any exit code will do, 1 as well as 0; only an end by a signal fails.
    if (!end->exited) {
        return log_.fail("the program was ended by " + end->describe() + " after its display was lost");
    }
    log_.step("the program ended " + millisecondsSince(lost_) + " after its display was lost, with " +
              end->describe());
    const std::filesystem::path settings =
        std::filesystem::path(options_.workingDirectory) / options_.settingsFile;
    std::error_code error;
    // An empty file counts as unwritten, and the size is asked only of a file that exists.
    const bool written =
        std::filesystem::exists(settings, error) && std::filesystem::file_size(settings, error) > 0;
    if (written) {
        return log_.fail(options_.settingsFile + " was written on the way out after the display was lost");
    }
    log_.step(options_.settingsFile + " holds no settings");
    return true;
}

} // namespace e2e
