/*
 * Runs the game once on a title song of no length and passes only if the game shows its error box,
 * closes it on Return, ends with a failure code and leaves a clean enough standard error. run()
 * drives the steps in a fixed order, and each relies on what the one before left behind: the
 * prepared folder, the X server, then the X session and child process that start() stores in
 * members. The steps report through the shared log and return false on failure, which ends the
 * chain. The error log is written by the child and read only after it has ended.
 */
#include "tests/e2e/broken_music_session.h"

#include "tests/e2e/data_tree_links.h"
#include "tests/e2e/soak_session.h"

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

namespace fs = std::filesystem;

constexpr int skipped = 77;
constexpr const char* titleSong = "title.mid";
// The child's standard error goes to this name in the working directory, and checkErrorLog reads
// it back from there.
const std::string errorLog = "stderr.log";

// What FluidSynth writes, in a tight loop, while it restarts a looping song that has no length.
constexpr const char* spinningSynthesiser = "Ringbuffer full";

} // namespace

// The 26 bytes hold one MThd and one MTrk chunk. prepareFolder writes them out as the title song
// and logs their number.
std::vector<std::uint8_t> songOfNoLength() {
    return {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 0,    0,    1,    0x01,
            0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00};
}

BrokenMusicSession::BrokenMusicSession(BrokenMusicOptions options) : options_(std::move(options)) {}

int BrokenMusicSession::run() {
    // The folder comes before the server, so a folder that cannot be made gives 1 even on a
    // machine where the run would otherwise be skipped.
    if (!prepareFolder()) {
        return 1;
    }
    server_ = std::make_unique<XServer>();
    // No X server says nothing about the game, so this ends with the skip code instead of a
    // failure.
    if (!server_->running()) {
        log_.step("SKIP: " + server_->failure());
        return skipped;
    }
    log_.step("X server " + server_->display() + " started");
    // The first step to fail keeps the later ones from running, which they need: answerErrorBox
    // uses the session and child made by start(), and checkErrorLog needs the program's end for
    // the log to be complete.
    const bool passed = start() && answerErrorBox() && checkEnd() && checkErrorLog();
    // There is no child if start() could not open the X session. The kill is reached after failed
    // steps too, so a game that hangs in its box is not left running.
    if (child_) {
        child_->kill();
    }
    if (passed) {
        log_.step("PASS");
    }
    return passed ? 0 : 1;
}

bool BrokenMusicSession::prepareFolder() {
    const fs::path folder = options_.workingDirectory;
    const fs::path data = options_.dataRoot;
    std::error_code error;
    // Whatever the working directory held is deleted, so no log or song of an earlier run can
    // affect this one.
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    std::string failure;
    // The old song is removed, not overwritten: if the entry is a link, writing to it would change
    // the build's own song. remove() also returns false when there is no such file, so a data tree
    // without a title song fails here.
    if (error || !linkDataTree(data, folder, failure) || !fs::remove(folder / "sound" / titleSong, error)) {
        return log_.fail("cannot make the data tree in " + folder.string() + ": " +
                         (failure.empty() ? error.message() : failure));
    }
    const std::vector<std::uint8_t> song = songOfNoLength();
    // The stream is a temporary, closed at the end of this statement, so the song is fully written
    // before the game starts.
    std::ofstream(folder / "sound" / titleSong, std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
    log_.step("sound/" + std::string(titleSong) + " is a song of no length (" + std::to_string(song.size()) +
              " bytes) in " + folder.string());
    return true;
}

bool BrokenMusicSession::start() {
    x_ = std::make_unique<XSession>();
    if (!x_->open()) {
        return log_.fail(x_->failure());
    }
    log_.step("starting " + options_.program);
    child_ = std::make_unique<ChildProcess>(options_.program, std::vector<std::string>{},
                                            options_.workingDirectory,
                                            (fs::path(options_.workingDirectory) / errorLog).string());
    if (!child_->started()) {
        return log_.fail(child_->failure());
    }
    // The child is polled during the wait, so that its having ended can be noticed before the
    // timeout; stateOf then adds its state to the message.
    if (!x_->waitForWindow(options_.caption, options_.windowTimeout, [this] { return !child_->poll(); })) {
        return log_.fail("no window captioned \"" + options_.caption + "\" appeared; " +
                         stateOf(child_.get()));
    }
    log_.step("the game's window is on the screen");
    return true;
}

bool BrokenMusicSession::answerErrorBox() {
    const auto box =
        x_->waitForWindow(options_.boxCaption, options_.boxTimeout, [this] { return !child_->poll(); });
    if (!box) {
        // The captions of the windows that are on the screen go into the message, to show what
        // came up in place of the box.
        std::string captions;
        for (const std::string& caption : x_->viewableCaptions()) {
            captions += " \"" + caption + "\"";
        }
        return log_.fail("no error box \"" + options_.boxCaption + "\" refused the song; " +
                         stateOf(child_.get()) + "; on the screen:" + captions);
    }
    log_.step("the error box \"" + options_.boxCaption + "\" is on the screen; pressing Return");
    std::string error;
    if (!x_->tapKey(*box, XK_Return, error)) {
        return log_.fail("cannot press Return in the box: " + error);
    }
    // Sending the key does not prove that the box took it; only its window going away does.
    if (!x_->waitUntilGone(*box, options_.exitTimeout)) {
        return log_.fail("the error box does not answer Return; " + stateOf(child_.get()));
    }
    return true;
}

bool BrokenMusicSession::checkEnd() {
    const auto end = child_->waitFor(options_.exitTimeout);
    if (!end) {
        return log_.fail("the program still runs after its error box was answered (it hangs)");
    }
    // A failure code alone is not enough: the program must have exited by itself. Exit code 1
    // passes, while 0 or an end that was no exit fails.
    if (!end->exited || end->code == 0) {
        return log_.fail("the program ended with " + end->describe() +
                         " after its fatal error box, not "
                         "with a failure exit code");
    }
    log_.step("the program ended with " + end->describe());
    return true;
}

bool BrokenMusicSession::checkErrorLog() {
    std::ifstream file(fs::path(options_.workingDirectory) / errorLog);
    std::stringstream text;
    text << file.rdbuf();
    // Looked for first, so a sanitizer's report is named as the cause even if the synthesiser's
    // warning is in the log as well.
    if (holdsSanitizerReport(text.str())) {
        return log_.fail("a sanitizer reported in the program's standard error (" + errorLog + ")");
    }
    if (text.str().find(spinningSynthesiser) != std::string::npos) {
        return log_.fail(std::string("the synthesiser spun on the song: its standard error holds \"") +
                         spinningSynthesiser + "\"");
    }
    log_.step("the synthesiser never spun on the song");
    return true;
}

} // namespace e2e
