// The game with a FIFO in place of one of its files: started on an X server of its own in a copy of its
// data tree, it must start (or show its error box naming the file) and end, and never hang waiting for
// a writer that never comes.
#pragma once

#include "tests/e2e/child_process.h"
#include "tests/e2e/run_log.h"
#include "tests/e2e/x_session.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct FifoCase {
    std::string name;
    // The file, relative to the game's working directory, that is a FIFO.
    std::string fifo;
    // Whether the game's window comes first: it is then closed with its prompt answered yes.
    bool windowFirst = false;
    // The boxes that follow, by caption, in order; each is answered with Return.
    std::vector<std::string> boxes;
};

class FifoSession {
public:
    // The game's program, the build folder holding its data tree, and a folder for the runs.
    FifoSession(std::string program, std::filesystem::path dataRoot, std::filesystem::path workRoot);

    // 0 when the game passed the case, 1 when it did not.
    int run(const FifoCase& fifoCase);

private:
    bool prepare(const FifoCase& fifoCase);
    bool start(const FifoCase& fifoCase);
    bool closeWindow();
    bool answerBox(const std::string& caption);
    bool checkEnd(const FifoCase& fifoCase);
    std::optional<Window> waitFor(const std::string& caption);

    std::string program_;
    std::filesystem::path dataRoot_;
    std::filesystem::path workRoot_;
    std::filesystem::path directory_;
    RunLog log_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<ChildProcess> child_;
};

} // namespace e2e
