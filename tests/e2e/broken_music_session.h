// The game started with a title song that holds nothing (a MIDI file of the header and one track
// holding only its end) in a copy of its data tree, on an X server of the player's own: it must refuse
// the song with its fatal error box, answer that box and end, never spinning in the synthesiser.
#pragma once

#include "tests/e2e/child_process.h"
#include "tests/e2e/game_captions.h"
#include "tests/e2e/run_log.h"
#include "tests/e2e/x_server.h"
#include "tests/e2e/x_session.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct BrokenMusicOptions {
    std::string program;
    // The build folder whose data tree ("image", "sound", "data", "script") is copied.
    std::string dataRoot;
    // Made anew for every run: the data tree's files linked but for the broken title song, and the
    // program's standard error in "stderr.log".
    std::string workingDirectory;
    std::string caption = gameCaption;
    std::string boxCaption = fatalBoxCaption;
    std::chrono::milliseconds windowTimeout{10000};
    // The logo plays before the title menu reads its song.
    std::chrono::milliseconds boxTimeout{30000};
    std::chrono::milliseconds exitTimeout{10000};
};

// The 26 bytes of a Standard MIDI File whose one track holds only its end, at tick 0.
std::vector<std::uint8_t> songOfNoLength();

class BrokenMusicSession {
public:
    explicit BrokenMusicSession(BrokenMusicOptions options);
    // 0 when every step passed, 1 at the first failure, 77 when there is no Xvfb to run.
    int run();

private:
    bool prepareFolder();
    bool start();
    bool answerErrorBox();
    bool checkEnd();
    bool checkErrorLog();

    BrokenMusicOptions options_;
    RunLog log_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<ChildProcess> child_;
};

} // namespace e2e
