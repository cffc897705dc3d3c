/*
 * Plays the program once from start to exit, as a chain of steps that stops at the first failure,
 * which the failing step has already logged. findWindow() must come early: it sets the window
 * handle that the later steps address and the moment from which the shots are timed. Both closing
 * steps share answerPrompt() and differ in the key they send and in what they expect afterwards.
 * The end is judged by the exit code and by a settings file written since the time acceptToClose()
 * noted.
 */
#include "tests/e2e/play_session.h"

#include "tests/e2e/settings_file.h"

#include <X11/keysym.h>

#include <cstdio>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Quotes and separates the texts for a message: a and b give "a", "b", and an empty list gives the
// word none.
std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += (all.empty() ? "\"" : ", \"") + text + "\"";
    }
    return all.empty() ? "none" : all;
}

} // namespace

PlaySession::PlaySession(PlayerOptions options) : options_(std::move(options)) {}

int PlaySession::run() {
    const bool passed = start() && findWindow() && checkGeometry() && checkPicture() &&
                        (!options_.answerNoFirst || refuseToClose()) && acceptToClose() && checkEnd();
    // Runs after success and failure alike, so a failed step leaves no program running; the child
    // is null when start() failed before creating it.
    if (child_) {
        child_->kill();
    }
    if (passed) {
        step("PASS");
    }
    return passed ? 0 : 1;
}

void PlaySession::step(const std::string& what) {
    log_.step(what);
}

bool PlaySession::fail(const std::string& reason) {
    return log_.fail(reason);
}

// Meaningful only after findWindow() has set windowSeen_; the steady clock keeps it unaffected by
// changes to the system time.
std::chrono::milliseconds PlaySession::sinceWindow() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - windowSeen_);
}

bool PlaySession::start() {
    if (!x_.open()) {
        return fail(x_.failure());
    }
    if (options_.firstRun) {
        std::error_code error;
        // A file that is already absent sets no error, so only a file that exists and cannot be
        // removed fails the step.
        std::filesystem::remove(std::filesystem::path(options_.workingDirectory) / options_.settingsFile,
                                error);
        if (error) {
            return fail("cannot remove " + options_.settingsFile + " for a first run: " + error.message());
        }
    }
    step("starting " + options_.program + " in " + options_.workingDirectory);
    child_ = std::make_unique<ChildProcess>(options_.program, options_.arguments, options_.workingDirectory);
    if (!child_->started()) {
        return fail(child_->failure());
    }
    return true;
}

bool PlaySession::findWindow() {
    const auto found =
        x_.waitForWindow(options_.caption, options_.windowTimeout, [this] { return !child_->poll(); });
    if (!found) {
        return fail("no window captioned \"" + options_.caption + "\" appeared (waited up to " +
                    std::to_string(options_.windowTimeout.count()) + " ms); " + stateOf(child_.get()) +
                    "; windows on the screen: " + joined(x_.viewableCaptions()));
    }
    window_ = *found;
    // Taken when the wait returns, so the shot times count from when the window was noticed, which
    // may be slightly after it appeared.
    windowSeen_ = Clock::now();
    step("window \"" + options_.caption + "\" is on the screen");
    return true;
}

bool PlaySession::checkGeometry() {
    const auto geometry = x_.geometry(window_);
    if (!geometry) {
        return fail("the window vanished; " + stateOf(child_.get()));
    }
    const std::string size = std::to_string(geometry->width) + " x " + std::to_string(geometry->height);
    if (geometry->width != options_.width || geometry->height != options_.height) {
        return fail("the window's drawing area is " + size + ", not " + std::to_string(options_.width) +
                    " x " + std::to_string(options_.height));
    }
    // On a 1280 x 1024 screen an 800 x 600 window is centred at (240, 212); a tolerance of 40 then
    // accepts x from 200 to 280 and y from 172 to 252, both ends included.
    const int centreX = (x_.screenWidth() - geometry->width) / 2;
    const int centreY = (x_.screenHeight() - geometry->height) / 2;
    const std::string place = "(" + std::to_string(geometry->x) + ", " + std::to_string(geometry->y) + ")";
    if (options_.centreTolerance >= 0 && (std::abs(geometry->x - centreX) > options_.centreTolerance ||
                                          std::abs(geometry->y - centreY) > options_.centreTolerance)) {
        return fail("the window lies at " + place + ", not centred on the screen at (" +
                    std::to_string(centreX) + ", " + std::to_string(centreY) + ")");
    }
    // Checked here because answerPrompt() closes the window with this very message.
    if (!x_.hasProtocol(window_, "WM_DELETE_WINDOW")) {
        return fail("the window does not take WM_DELETE_WINDOW, so a close box cannot ask it to close");
    }
    step("drawing area " + size + " at " + place + ", takes WM_DELETE_WINDOW");
    return true;
}

bool PlaySession::checkPicture() {
    std::string error;
    // Loaded before the wait, so that an unreadable reference fails at once and the time spent
    // decoding it counts towards shotAt instead of delaying the first shot.
    const auto reference = loadPicture(options_.reference, error);
    if (!reference) {
        return fail(error);
    }
    // If 300 ms have passed and shotAt is 1200 ms, this sleeps 900 ms; a negative remainder
    // returns at once.
    std::this_thread::sleep_for(options_.shotAt - sinceWindow());
    std::optional<Picture> shot;
    Likeness likeness;
    int shots = 0;
    // The limit is tested after each shot, so at least one is taken even when shotUntil has
    // already passed. With the default span of 1200 to 6000 ms and pauses of 100 ms there are at
    // most 49 shots. A failed capture ends the step without another try.
    do {
        shot = x_.capture(window_, error);
        if (!shot) {
            return fail("no shot of the window: " + error + "; " + stateOf(child_.get()));
        }
        ++shots;
        likeness = compare(*shot, *reference, options_.likeness);
        if (likeness.shows) {
            break;
        }
        std::this_thread::sleep_for(100ms);
    } while (sinceWindow() <= options_.shotUntil);
    std::string saved;
    // The last shot is saved whether it matched or not, so a failure can be looked at; a failed
    // save is only added to the message and does not fail the step.
    if (!options_.shotFile.empty()) {
        saved = savePicture(*shot, options_.shotFile, error) ? "; shot saved as " + options_.shotFile
                                                             : "; " + error;
    }
    const std::string found = "shot " + std::to_string(shots) + " at " +
                              std::to_string(sinceWindow().count()) + " ms: " + likeness.describe() +
                              ", mean brightness " + std::to_string(static_cast<int>(meanBrightness(*shot))) +
                              " (reference " + std::to_string(static_cast<int>(meanBrightness(*reference))) +
                              ")" + saved;
    if (!likeness.shows) {
        return fail("the window does not show " + options_.reference + " between " +
                    std::to_string(options_.shotAt.count()) + " and " +
                    std::to_string(options_.shotUntil.count()) + " ms after it appeared; last " + found);
    }
    step("the window shows the reference picture: " + found);
    return true;
}

// Asks the window to close, finds the prompt, checks that the program keeps pumping its events while
// the prompt is open, and answers it with a key.
bool PlaySession::answerPrompt(unsigned long keysym, const char* answer) {
    step("asking the window to close (WM_DELETE_WINDOW)");
    x_.sendDeleteWindow(window_);
    const auto prompt =
        x_.waitForWindow(options_.promptCaption, options_.promptTimeout, [this] { return !child_->poll(); });
    if (!prompt) {
        return fail("no prompt captioned \"" + options_.promptCaption + "\" appeared (waited up to " +
                    std::to_string(options_.promptTimeout.count()) + " ms after the close request); " +
                    stateOf(child_.get()) + "; windows on the screen: " + joined(x_.viewableCaptions()));
    }
    step("prompt \"" + options_.promptCaption + "\" is on the screen");
    // A ping is answered from the program's event handling, so a reply shows that the main window
    // is still served under the open prompt. The protocol is optional for a window: without it the
    // check is logged as left out, not failed.
    if (x_.hasProtocol(window_, "_NET_WM_PING")) {
        if (!x_.ping(window_, 2s)) {
            return fail("the program stopped answering its window's events while the prompt is open; " +
                        stateOf(child_.get()));
        }
        step("the program keeps answering its window while the prompt is open");
    } else {
        step("the window takes no _NET_WM_PING: whether the program runs on under the prompt is not checked");
    }
    std::string error;
    if (!x_.tapKey(*prompt, keysym, error)) {
        return fail("cannot answer the prompt: " + error);
    }
    // Sending the key does not prove that the prompt took it; only its disappearance does.
    if (!x_.waitUntilGone(*prompt, 3s)) {
        return fail(std::string("the prompt stayed open after ") + answer + "; " + stateOf(child_.get()));
    }
    step(std::string("answered the prompt with ") + answer);
    return true;
}

bool PlaySession::refuseToClose() {
    if (!answerPrompt(XK_Escape, "Escape (no)")) {
        return false;
    }
    // Gives a program that wrongly took Escape for yes half a second to end, since it could still
    // be running right after the prompt closed.
    std::this_thread::sleep_for(500ms);
    if (child_->poll()) {
        return fail("the program ended although the prompt was answered no; " + stateOf(child_.get()));
    }
    // A live process is not enough: the window must still exist and be viewable, so one that was
    // merely hidden fails too.
    const auto geometry = x_.geometry(window_);
    if (!geometry || !geometry->viewable) {
        return fail("the window closed although the prompt was answered no");
    }
    step("the program goes on after no");
    return true;
}

// The time is noted before answerPrompt(), hence before the close request as well, so a save made
// at any point of the closing is new enough for checkEnd().
bool PlaySession::acceptToClose() {
    // File times are coarse: a write just after the answer may carry a time a little before it.
    answeredYes_ = std::filesystem::file_time_type::clock::now() - 100ms;
    return answerPrompt(XK_Return, "Return (the default button, yes)");
}

bool PlaySession::checkEnd() {
    const auto end = child_->waitFor(options_.exitTimeout);
    if (!end) {
        return fail("the program still runs " + std::to_string(options_.exitTimeout.count()) +
                    " ms after the prompt was answered yes (did Return choose no?)");
    }
    // An end that was not an exit, such as by a signal, fails whatever its code says.
    if (!end->exited || end->code != 0) {
        return fail("the program ended with " + end->describe() + ", not exit code 0");
    }
    step("the program ended with exit code 0");
    // Read only once the program has ended, so the file is no longer being written by it.
    const SettingsFileCheck settings = checkSettingsFile(
        std::filesystem::path(options_.workingDirectory) / options_.settingsFile, answeredYes_);
    if (!settings.written) {
        return fail(settings.description);
    }
    step(settings.description);
    return true;
}

} // namespace e2e
