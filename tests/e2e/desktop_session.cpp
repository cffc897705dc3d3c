/*
 * Plays one chosen case of the game: starts it, mostly on an X server of its own, waits for
 * windows by their caption, acts on them with keys, close requests or signals, then judges how the
 * game ended, which boxes remain and what the settings file holds. The helpers log what they saw
 * and give false or nullopt when a step fails, so a case is a chain of early returns that run()
 * turns into an exit code. Server, connection and child are shared members: startServer comes
 * before any wait for a window, startGame before any wait for the game's end.
 */
#include "tests/e2e/desktop_session.h"

#include "tests/e2e/game_captions.h"
#include "tests/e2e/settings_file.h"

#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Kept apart from 1, so that a machine without Xvfb does not read as a failed check.
constexpr int skipCode = 77;
const std::string fontBoxCaption = "Font::createHandle()";
const std::string settingsName = "setting.env";

// The title menu comes once the logo has played; from it the configuration screen, the effect
// volume's row, and three steps down from 100.
constexpr auto logoTime = 8s;
// Three steps from 100 to 85 make 5 a step; this count and expectedEffectVolume have to change
// together.
constexpr int effectSteps = 3;
const std::string expectedEffectVolume = "85";

// The pixels of a box's text (light on the box's dark grey), its button's label among them.
int inkOf(const Picture& picture) {
    int ink = 0;
    for (const std::uint32_t pixel : picture.rgb) {
        const std::uint32_t red = pixel >> 16 & 0xFF;
        const std::uint32_t green = pixel >> 8 & 0xFF;
        const std::uint32_t blue = pixel & 0xFF;
        // Adds 1 for a pixel whose three channels all exceed 150: 0xC8C8C8 (200 each) counts,
        // 0x404040 (64 each) does not.
        ink += red > 150 && green > 150 && blue > 150;
    }
    return ink;
}

// A file that cannot be opened gives an empty string, which the caller's search for a message then
// fails on.
std::string textOf(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sets (or, with null, removes) an environment variable of the games started after it.
void setVariable(const char* name, const char* value) {
    // The change is made to the player's own environment, which execv passes on, so it holds for
    // later starts until it is set again.
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

} // namespace

std::optional<DesktopOptions> parseDesktopOptions(int argc, char** argv, std::string& error) {
    static const std::map<std::string, DesktopCase> cases{
        {"end-signal", DesktopCase::endSignal},    {"prompt-signal", DesktopCase::promptSignal},
        {"prompt-kill", DesktopCase::promptKill},  {"box-signal", DesktopCase::boxSignal},
        {"no-display", DesktopCase::noDisplay},    {"fatal-box", DesktopCase::fatalBox},
        {"missing-font", DesktopCase::missingFont}};
    DesktopOptions options;
    // Takes names and values in pairs. A last name without a value is not read here but makes argc
    // even: "e2e_desktop --program x --case" has an argc of 4, and the check after the loop
    // refuses it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--program") {
            options.program = value;
        } else if (name == "--working-directory") {
            options.playedDirectory = value;
        } else if (name == "--bare-directory") {
            options.bareDirectory = value;
        } else if (name == "--case" && cases.contains(value)) {
            // The condition has already found the value, so at() cannot throw; an unknown case
            // goes to the error below, like an unknown option.
            options.desktopCase = cases.at(value);
        } else {
            error = "unknown option or value: " + name + " " + value;
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || options.program.empty() || options.playedDirectory.empty() ||
        options.bareDirectory.empty()) {
        error = "--program, --working-directory and --bare-directory are required";
        return std::nullopt;
    }
    return options;
}

std::string desktopUsage() {
    return "usage: e2e_desktop --program PATH --working-directory DIR --bare-directory DIR\n"
           "  [--case end-signal|prompt-signal|prompt-kill|box-signal|no-display|fatal-box|missing-font]\n"
           "Plays the game as a desktop program on an Xvfb of its own (DIR holds its data tree, the bare\n"
           "DIR none): end-signal changes the effect volume on the configuration screen and sends SIGTERM\n"
           "(exit code 0, the volume saved); prompt-signal and prompt-kill open the quit prompt and send\n"
           "SIGTERM (exit code 0, the settings saved) or SIGKILL: the prompt must go with the game; "
           "no-display starts it without DISPLAY and with a DISPLAY of no\n"
           "server (a message and a failure exit code); fatal-box answers the boxes of a start without\n"
           "data under LANG=C.UTF-8 and LANG=C (a failure exit code, the same text drawn); missing-font\n"
           "starts it with a fontconfig that has no fonts (a box on the screen naming the face).\n";
}

DesktopSession::DesktopSession(DesktopOptions options) : options_(std::move(options)) {}

int DesktopSession::run() {
    bool passed = false;
    switch (options_.desktopCase) {
    case DesktopCase::endSignal:
        passed = endSignal();
        break;
    case DesktopCase::promptSignal:
        passed = promptSignal();
        break;
    case DesktopCase::promptKill:
        passed = promptKill();
        break;
    case DesktopCase::boxSignal:
        passed = boxSignal();
        break;
    case DesktopCase::noDisplay:
        passed = noDisplay();
        break;
    case DesktopCase::fatalBox:
        passed = fatalBox();
        break;
    case DesktopCase::missingFont:
        passed = missingFont();
        break;
    }
    // Whatever the outcome, the game's process group is killed, even if the game itself has ended:
    // a box runs in a process of its own and may be left.
    if (child_) {
        child_->kill();
    }
    // Asked before `passed`, which is false for a skipped case too.
    if (skipped_) {
        return skipCode;
    }
    if (passed) {
        log_.step("PASS");
    }
    return passed ? 0 : 1;
}

bool DesktopSession::startServer() {
    server_ = std::make_unique<XServer>();
    if (!server_->running()) {
        log_.step("SKIP: " + server_->failure());
        // The false that follows stops the case like a failure would; this flag makes run() give
        // 77 in place of 1.
        skipped_ = true;
        return false;
    }
    log_.step("X server " + server_->display() + " started");
    x_ = std::make_unique<XSession>();
    return x_->open() || log_.fail(x_->failure());
}

bool DesktopSession::startGame(const std::string& directory, const std::string& errorFile) {
    std::error_code error;
    // Settings left by an earlier run would spoil the checks on what this one writes. A file that
    // is not there sets no error, so a first run passes.
    fs::remove(fs::path(directory) / settingsName, error);
    if (error) {
        return log_.fail("cannot remove " + settingsName + " for a first run: " + error.message());
    }
    // fatalBox and noDisplay start the game twice; what is left of the first goes before the
    // second comes.
    if (child_) {
        child_->kill();
    }
    log_.step("starting " + options_.program + " in " + directory);
    child_ =
        std::make_unique<ChildProcess>(options_.program, std::vector<std::string>{}, directory, errorFile);
    return child_->started() || log_.fail(child_->failure());
}

std::optional<Window> DesktopSession::waitFor(const std::string& caption, std::chrono::milliseconds timeout) {
    // The lambda tells the wait whether the game still runs, since a game that has ended will open
    // no window however long the timeout is.
    const auto found = x_->waitForWindow(caption, timeout, [this] { return !child_->poll(); });
    if (!found) {
        log_.fail("no window captioned \"" + caption + "\" appeared on the screen; " + stateOf(child_.get()));
        return std::nullopt;
    }
    log_.step("\"" + caption + "\" is on the screen");
    return found;
}

// Any end is a result here, one by a signal too; the callers judge the exit code, because some
// cases want 0 and others a failure.
std::optional<ChildEnd> DesktopSession::waitForEnd(std::chrono::milliseconds timeout) {
    const auto end = child_->waitFor(timeout);
    if (!end) {
        log_.fail("the game still runs " + std::to_string(timeout.count()) + " ms later");
    } else {
        log_.step("the game ended with " + end->describe());
    }
    return end;
}

bool DesktopSession::answer(Window box, const std::string& caption) {
    std::string error;
    if (!x_->tapKey(box, XK_Return, error)) {
        return log_.fail("cannot answer \"" + caption + "\": " + error);
    }
    // A key that was sent does not prove that the box took it; only its window going does.
    if (!x_->waitUntilGone(box, 3s)) {
        return log_.fail("\"" + caption + "\" stayed open after Return");
    }
    log_.step("answered \"" + caption + "\" with Return");
    return true;
}

bool DesktopSession::settingsUnwritten(const std::string& directory) {
    std::error_code error;
    const fs::path settings = fs::path(directory) / settingsName;
    // An empty file passes like a missing one: what counts is that no settings were put in it.
    if (fs::exists(settings, error) && fs::file_size(settings, error) > 0) {
        return log_.fail(settingsName + " was written by a run that failed");
    }
    log_.step(settingsName + " holds no settings");
    return true;
}

bool DesktopSession::endSignal() {
    if (!startServer() || !startGame(options_.playedDirectory)) {
        return false;
    }
    const auto window = waitFor(gameCaption, 10s);
    if (!window) {
        return false;
    }
    // The keys are meant for the title menu, which is not there until the logo has played.
    std::this_thread::sleep_for(logoTime);
    // Down and z choose the configuration screen, two more Downs reach the effect volume's row,
    // and the Lefts lower it from 100 over 95 and 90 to 85.
    std::vector<unsigned long> keys{XK_Down, XK_z, XK_Down, XK_Down};
    keys.insert(keys.end(), effectSteps, XK_Left);
    std::string error;
    for (const unsigned long key : keys) {
        if (!x_->tapKey(*window, key, error)) {
            return log_.fail("cannot press a key: " + error);
        }
        // z changes the screen and gets 2 s; a step within a screen gets 600 ms.
        std::this_thread::sleep_for(key == XK_z ? 2s : 600ms);
    }
    log_.step("chose the configuration screen and turned the effect volume down");
    // Set 100 ms back so that a save stamped by a coarser file clock still counts as later than
    // the signal: with the signal at 10.000 s the mark is 9.900 s, and a stamp of 9.996 s passes.
    const auto signalled = fs::file_time_type::clock::now() - 100ms;
    kill(child_->pid(), SIGTERM);
    log_.step("sent SIGTERM");
    const auto end = waitForEnd(5s);
    if (!end) {
        return false;
    }
    // The code alone does not tell: poll() leaves it at 0 for an end by a signal, so a game that
    // SIGTERM simply struck down would pass without the test of `exited`.
    if (!end->exited || end->code != 0) {
        return log_.fail("the game ended with " + end->describe() + ", not exit code 0");
    }
    const fs::path settings = fs::path(options_.playedDirectory) / settingsName;
    const SettingsFileCheck check = checkSettingsFile(settings, signalled);
    if (!check.written) {
        return log_.fail(check.description);
    }
    const auto volume = settingValue(settings, "VOLUMEse");
    // A missing value compares unequal to any string, so it fails here as well, and the log line
    // below can read the value without a test.
    if (volume != expectedEffectVolume) {
        return log_.fail("the saved effect volume is " + volume.value_or("missing") + ", not the " +
                         expectedEffectVolume + " set in play");
    }
    log_.step(check.description + "; the effect volume set in play, " + *volume + ", was saved");
    return true;
}

// Hands back the prompt still open, so that promptSignal and promptKill can end the game under it.
// nullopt stands for a skipped case as well as for a failed step.
std::optional<Window> DesktopSession::openPrompt() {
    if (!startServer() || !startGame(options_.playedDirectory)) {
        return std::nullopt;
    }
    const auto window = waitFor(gameCaption, 10s);
    if (!window) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(2s);
    x_->sendDeleteWindow(*window);
    log_.step("asked the window to close (WM_DELETE_WINDOW)");
    return waitFor(promptCaption, 5s);
}

// A box runs in a process of its own, which must not outlive the game.
bool DesktopSession::boxGone(Window box, const std::string& caption) {
    // The box's process may end a moment after the game, so it has 3 s to go.
    if (!x_->waitUntilGone(box, 3s)) {
        return log_.fail("\"" + caption + "\" stays on the screen after the game has ended");
    }
    log_.step("\"" + caption + "\" went with the game");
    return true;
}

bool DesktopSession::promptSignal() {
    const auto prompt = openPrompt();
    if (!prompt) {
        return false;
    }
    const auto signalled = fs::file_time_type::clock::now() - 100ms;
    kill(child_->pid(), SIGTERM);
    log_.step("sent SIGTERM with the prompt open");
    const auto end = waitForEnd(5s);
    if (!end || !boxGone(*prompt, promptCaption)) {
        return false;
    }
    if (!end->exited || end->code != 0) {
        return log_.fail("the game ended with " + end->describe() + ", not exit code 0");
    }
    const SettingsFileCheck check =
        checkSettingsFile(fs::path(options_.playedDirectory) / settingsName, signalled);
    if (!check.written) {
        return log_.fail(check.description);
    }
    log_.step(check.description);
    return true;
}

bool DesktopSession::promptKill() {
    const auto prompt = openPrompt();
    if (!prompt) {
        return false;
    }
    // The game alone, not its process group: the prompt's process must go by itself.
    kill(child_->pid(), SIGKILL);
    log_.step("sent SIGKILL to the game with the prompt open");
    // No exit code or saved settings are asked for: SIGKILL cannot be caught, so the game has no
    // chance to do either.
    return waitForEnd(5s) && boxGone(*prompt, promptCaption);
}

// The box holds the main thread, in the scene's create; the signal ends it, and the failed create then
// ends the run without the fatal box and with a failure exit code.
bool DesktopSession::boxSignal() {
    // Started without a data tree, the game opens the logo's box, which this case needs.
    if (!startServer() || !startGame(options_.bareDirectory)) {
        return false;
    }
    const auto box = waitFor(logoBoxCaption, 10s);
    if (!box) {
        return false;
    }
    kill(child_->pid(), SIGTERM);
    log_.step("sent SIGTERM with the box open");
    const auto end = waitForEnd(5s);
    if (!end || !boxGone(*box, logoBoxCaption)) {
        return false;
    }
    // The reverse of endSignal's test: 0 would report a failed start as a success. An end by the
    // signal itself fails too, since the game has to leave by its own exit.
    if (!end->exited || end->code == 0) {
        return log_.fail("the game ended with " + end->describe() +
                         ", not the failure exit code of a failed start");
    }
    return settingsUnwritten(options_.bareDirectory);
}

bool DesktopSession::noDisplayWith(const char* display, const std::string& what) {
    setVariable("DISPLAY", display);
    // A relative directory works here, because the child opens this file before it changes to its
    // working directory.
    const std::string errors = (fs::path(options_.bareDirectory) / "no_display_stderr.log").string();
    log_.step("starting the game " + what);
    if (!startGame(options_.bareDirectory, errors)) {
        return false;
    }
    const auto end = waitForEnd(10s);
    if (!end) {
        return false;
    }
    if (!end->exited || end->code == 0) {
        return log_.fail("the game ended with " + end->describe() + ", not a failure exit code");
    }
    const std::string said = textOf(errors);
    // A start in the bare directory fails for want of data anyway, so the exit code proves little;
    // the message shows that the display was the cause.
    if (said.find("no display") == std::string::npos) {
        return log_.fail("standard error does not say that there is no display: \"" + said + "\"");
    }
    log_.step("standard error says: " + said.substr(said.find("vesk:")));
    return settingsUnwritten(options_.bareDirectory);
}

bool DesktopSession::noDisplay() {
    // The drivers that show nothing are what SDL would fall back on; none is named.
    unsetenv("SDL_VIDEODRIVER");
    // A Wayland display from the player's environment would give the game another place to open
    // its window.
    unsetenv("WAYLAND_DISPLAY");
    if (!noDisplayWith(nullptr, "without DISPLAY")) {
        return false;
    }
    // A display number whose server has just ended: nothing answers it.
    XServer ended;
    if (!ended.running()) {
        log_.step("SKIP: " + ended.failure());
        skipped_ = true;
        return false;
    }
    // A copy, because the name is still needed once the server has ended.
    const std::string display = ended.display();
    ended.end();
    return noDisplayWith(display.c_str(), "with DISPLAY=" + display + ", whose server has ended");
}

// One whole start under the given locale: measures the logo's box, answers it and the fatal box
// after it, and sees the game end with a failure exit code. nullopt means that a step failed,
// which keeps it apart from a box with 0 pixels of text.
std::optional<int> DesktopSession::fatalBoxInk(const std::string& locale) {
    setVariable("LANG", locale.c_str());
    // LC_ALL outranks LANG and the other LC_ variables, so one set in the player's environment
    // would decide the locale in place of LANG.
    setVariable("LC_ALL", locale.c_str());
    log_.step("under LANG=LC_ALL=" + locale + ":");
    if (!startGame(options_.bareDirectory)) {
        return std::nullopt;
    }
    const auto box = waitFor(logoBoxCaption, 10s);
    if (!box) {
        return std::nullopt;
    }
    // A window can be on the screen before its text is drawn, and an early shot would count too
    // little ink.
    std::this_thread::sleep_for(500ms);
    std::string error;
    const auto shot = x_->capture(*box, error);
    if (!shot) {
        log_.fail("no shot of the box: " + error);
        return std::nullopt;
    }
    const int ink = inkOf(*shot);
    log_.step("the box is " + std::to_string(shot->width) + " x " + std::to_string(shot->height) + " with " +
              std::to_string(ink) + " pixels of text");
    if (!answer(*box, logoBoxCaption)) {
        return std::nullopt;
    }
    const auto fatal = waitFor(fatalBoxCaption, 5s);
    if (!fatal || !answer(*fatal, fatalBoxCaption)) {
        return std::nullopt;
    }
    const auto end = waitForEnd(5s);
    if (!end) {
        return std::nullopt;
    }
    if (!end->exited || end->code == 0) {
        log_.fail("the game ended with " + end->describe() + " after its fatal box, not a failure exit code");
        return std::nullopt;
    }
    if (!settingsUnwritten(options_.bareDirectory)) {
        return std::nullopt;
    }
    return ink;
}

bool DesktopSession::fatalBox() {
    if (!startServer()) {
        return false;
    }
    const auto utf8 = fatalBoxInk("C.UTF-8");
    // The second start is left out when the first failed, so `utf8` holds a value whenever `plain`
    // does.
    const auto plain = utf8 ? fatalBoxInk("C") : std::nullopt;
    if (!plain) {
        return false;
    }
    // The same text in the same font: a box that leaves the Japanese out has a fraction of the ink.
    if (*plain * 10 < *utf8 * 9) {
        // Reached when the ink under C is less than nine tenths of that under C.UTF-8: against
        // 1000 pixels, 900 pass (9000 < 9000 is false) and 899 fail (8990 < 9000).
        return log_.fail("under LANG=C the box draws " + std::to_string(*plain) + " pixels of text, under " +
                         "C.UTF-8 " + std::to_string(*utf8) + ": its Japanese text is left out");
    }
    log_.step("the box draws its text under both locales");
    return true;
}

bool DesktopSession::missingFont() {
    const fs::path configuration = fs::path(options_.bareDirectory) / "no_fonts.conf";
    // The stream is a temporary that closes at the end of this statement, so the file is whole
    // before the game starts.
    std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                    "<fontconfig></fontconfig>\n";
    setVariable("FONTCONFIG_FILE", configuration.c_str());
    // The directory with the data tree, so that no box about missing data comes in place of the
    // font's.
    if (!startServer() || !startGame(options_.playedDirectory)) {
        return false;
    }
    const auto box = waitFor(fontBoxCaption, 15s);
    if (!box || !answer(*box, fontBoxCaption)) {
        return false;
    }
    // No window is the wanted outcome here, so the session is asked directly: waitFor would log a
    // failure.
    const auto again = x_->waitForWindow(fontBoxCaption, 2s, [this] { return !child_->poll(); });
    if (again) {
        return log_.fail("a second \"" + fontBoxCaption + "\" box came for the same face");
    }
    log_.step("no second box for the face");
    kill(child_->pid(), SIGTERM);
    const auto end = waitForEnd(5s);
    // A missing font does not make the start fail: the game goes on after the box, and SIGTERM
    // must still end it with exit code 0.
    return end && end->exited && end->code == 0;
}

} // namespace e2e
