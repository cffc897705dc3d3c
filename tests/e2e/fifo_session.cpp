/*
 * Plays one case per call of run(): builds a fresh directory with the data tree linked in and a
 * FIFO put at the case's path, starts the program there, then works through its windows by
 * caption. Each step runs only if the one before it passed, and a failing step logs its own
 * reason. The program counts as passed when it exits with a failure code and the FIFO is still in
 * place.
 */
#include "tests/e2e/fifo_session.h"

#include "tests/e2e/data_tree_links.h"
#include "tests/e2e/game_captions.h"

#include <X11/keysym.h>

#include <sys/stat.h>

#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto windowTimeout = 20s;
constexpr auto exitTimeout = 10s;
// Looks at the name itself without following a link or opening it, so the check cannot block on
// the FIFO; a missing file gives false.
bool isFifo(const std::filesystem::path& path) {
    std::error_code failure;
    return std::filesystem::symlink_status(path, failure).type() == std::filesystem::file_type::fifo;
}

} // namespace

FifoSession::FifoSession(std::string program, std::filesystem::path dataRoot, std::filesystem::path workRoot)
    : program_(std::move(program)), dataRoot_(std::move(dataRoot)), workRoot_(std::move(workRoot)) {}

int FifoSession::run(const FifoCase& fifoCase) {
    log_.step("case " + fifoCase.name + ": a FIFO as " + fifoCase.fifo);
    // A case with windowFirst closes the window and answers the quit prompt here, so its boxes
    // list starts after the prompt; the picture case goes straight to its two boxes.
    bool passed = prepare(fifoCase) && start(fifoCase) && (!fifoCase.windowFirst || closeWindow());
    for (const std::string& caption : fifoCase.boxes) {
        passed = passed && answerBox(caption);
    }
    passed = passed && checkEnd(fifoCase);
    // No child exists when prepare() or the opening of the display failed.
    if (child_) {
        child_->kill();
    }
    return passed ? 0 : 1;
}

bool FifoSession::prepare(const FifoCase& fifoCase) {
    directory_ = workRoot_ / fifoCase.name;
    std::error_code failure;
    std::filesystem::remove_all(directory_, failure);
    std::filesystem::create_directories(directory_, failure);
    std::string error;
    if (failure || !linkDataTree(dataRoot_, directory_, error)) {
        return log_.fail(failure ? "cannot make " + directory_.string() + ": " + failure.message() : error);
    }
    const std::filesystem::path fifo = directory_ / fifoCase.fifo;
    // mkfifo fails on a name that already exists, so whatever stands there goes first; a symbolic
    // link is removed itself, not its target, and a missing entry is no error.
    std::filesystem::remove(fifo, failure);
    if (::mkfifo(fifo.c_str(), 0666) != 0) {
        return log_.fail("cannot make the FIFO " + fifo.string());
    }
    return true;
}

bool FifoSession::start(const FifoCase& fifoCase) {
    x_ = std::make_unique<XSession>();
    if (!x_->open()) {
        return log_.fail(x_->failure());
    }
    log_.step("starting " + program_ + " in " + directory_.string());
    child_ = std::make_unique<ChildProcess>(program_, std::vector<std::string>{}, directory_.string(),
                                            (workRoot_ / (fifoCase.name + "_stderr.log")).string());
    return child_->started() || log_.fail(child_->failure());
}

std::optional<Window> FifoSession::waitFor(const std::string& caption) {
    // The predicate turns false once the program has ended, so a dead program need not cost the
    // whole 20 s.
    const auto found = x_->waitForWindow(caption, windowTimeout, [this] { return !child_->poll(); });
    if (!found) {
        log_.fail("no window captioned \"" + caption + "\" appeared (a program blocked on the FIFO shows " +
                  "none); " + stateOf(child_.get()));
        return std::nullopt;
    }
    log_.step("\"" + caption + "\" is on the screen");
    return found;
}

bool FifoSession::closeWindow() {
    const auto window = waitFor(gameCaption);
    if (!window) {
        return false;
    }
    std::this_thread::sleep_for(1s);
    log_.step("asking the window to close (WM_DELETE_WINDOW)");
    x_->sendDeleteWindow(*window);
    return answerBox(promptCaption);
}

bool FifoSession::answerBox(const std::string& caption) {
    const auto box = waitFor(caption);
    if (!box) {
        return false;
    }
    std::string error;
    if (!x_->tapKey(*box, XK_Return, error)) {
        return log_.fail("cannot answer \"" + caption + "\": " + error);
    }
    log_.step("answered \"" + caption + "\" with Return");
    return true;
}

bool FifoSession::checkEnd(const FifoCase& fifoCase) {
    const auto end = child_->waitFor(exitTimeout);
    if (!end) {
        return log_.fail("the program still runs after its last box (it hangs)");
    }
    if (!end->exited || end->code == 0) {
        return log_.fail("the program ended with " + end->describe() +
                         " after its fatal error box, not with a failure exit code");
    }
    log_.step("the program ended with " + end->describe());
    // Looked at only after the program has ended, because a save on the way out could still
    // replace the FIFO.
    if (!isFifo(directory_ / fifoCase.fifo)) {
        return log_.fail(fifoCase.fifo + " was replaced: the FIFO should have been left alone");
    }
    log_.step(fifoCase.fifo + " is still the FIFO");
    return true;
}

} // namespace e2e
