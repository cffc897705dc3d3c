// The soak: the program played for a long stretch with random keys held as a person mashing the
// controls would, through every scene it reaches, watched for a crash, a sanitizer report, an error
// box and memory that keeps growing.
#pragma once

#include "tests/e2e/child_process.h"
#include "tests/e2e/game_captions.h"
#include "tests/e2e/x_session.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace e2e {

struct SoakOptions {
    std::string program;
    std::string workingDirectory = ".";
    std::string caption = gameCaption;
    // Where the program's standard error is kept, to be searched for sanitizer reports.
    std::string errorLog = "soak_stderr.log";
    std::chrono::seconds length{30};
    std::uint32_t seed = 0;
    // Memory may rise while the first minute brings new scenes; after it, a program whose resident
    // set rises all the way, by this much in all, is leaking (see keepsGrowing).
    std::chrono::seconds settling{60};
    std::int64_t growthLimitKiB = 32 * 1024;
    std::chrono::milliseconds shortestHold{50};
    std::chrono::milliseconds longestHold{300};
    std::chrono::milliseconds windowTimeout{20000};
};

// The resident set of a process in KiB, from /proc; 0 once it is gone.
std::int64_t residentKiB(pid_t pid);

// True when the resident set, sampled at even intervals, rose in every quarter of the samples (by at
// least an eighth of the limit each time) and by the limit in all: growth that goes on, not the one
// step up of a scene that needs more memory than the last.
bool keepsGrowing(const std::vector<std::int64_t>& samplesKiB, std::int64_t limitKiB);

// True when a sanitizer has written a report into the text.
bool holdsSanitizerReport(const std::string& text);

class SoakSession {
public:
    explicit SoakSession(SoakOptions options);
    // 0 when the program held for the whole stretch, 1 at the first failure (said on standard error).
    int run();

private:
    bool start();
    bool holdRandomKey();
    bool checkProgram();
    bool checkEverySecond();
    bool checkMemory();
    bool checkErrorBoxes();
    bool checkErrorLog();

    bool fail(const std::string& reason);
    void step(const std::string& what);

    SoakOptions options_;
    XSession x_;
    std::mt19937 random_;
    std::unique_ptr<ChildProcess> child_;
    Window window_ = None;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point programStarted_;
    std::chrono::steady_clock::time_point lastCheck_;
    std::vector<std::int64_t> laterSamplesKiB_;
    int runs_ = 0;
    int keys_ = 0;
    int samples_ = 0;
};

} // namespace e2e
