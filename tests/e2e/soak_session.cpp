#include "tests/e2e/soak_session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The keys a player of the game uses, the ones that move and decide more often than the rest.
struct WeightedKey {
    unsigned long keysym;
    int weight;
};
constexpr std::array keys{
    WeightedKey{XK_Left, 3}, WeightedKey{XK_Right, 6}, WeightedKey{XK_Up, 2}, WeightedKey{XK_Down, 2},
    WeightedKey{XK_z, 4},    WeightedKey{XK_x, 3},     WeightedKey{XK_c, 1},  WeightedKey{XK_v, 1},
    WeightedKey{XK_a, 1},    WeightedKey{XK_s, 1},
};

constexpr int chordOneIn = 10;

// How long a program whose window has gone may take to end before that counts as a fault.
constexpr std::chrono::seconds quittingTime{10};

// Memory is sampled once a second; fewer samples than this tell nothing of a trend.
constexpr std::size_t fewestSamplesForATrend = 20;

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::int64_t residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return 0;
}

// The lowest sample of each quarter is the floor the program's memory stands on then. A scene that
// needs more memory raises the floor once; a leak raises it in every quarter.
bool keepsGrowing(const std::vector<std::int64_t>& samplesKiB, std::int64_t limitKiB) {
    if (samplesKiB.size() < fewestSamplesForATrend) {
        return false;
    }
    const std::size_t quarter = samplesKiB.size() / 4;
    std::array<std::int64_t, 4> floors{};
    for (std::size_t index = 0; index < floors.size(); ++index) {
        const auto begin = samplesKiB.begin() + static_cast<std::ptrdiff_t>(index * quarter);
        const auto end =
            index + 1 == floors.size() ? samplesKiB.end() : begin + static_cast<std::ptrdiff_t>(quarter);
        floors[index] = *std::min_element(begin, end);
    }
    const std::int64_t step = limitKiB / 8;
    for (std::size_t index = 1; index < floors.size(); ++index) {
        if (floors[index] < floors[index - 1] + step) {
            return false;
        }
    }
    return floors.back() - floors.front() >= limitKiB;
}

bool holdsSanitizerReport(const std::string& text) {
    static constexpr std::array markers{"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                        "WARNING: ThreadSanitizer", "runtime error:"};
    return std::any_of(markers.begin(), markers.end(),
                       [&](const char* marker) { return text.find(marker) != std::string::npos; });
}

SoakSession::SoakSession(SoakOptions options)
    : options_(std::move(options)), random_(options_.seed), started_(Clock::now()) {}

int SoakSession::run() {
    step("seed " + std::to_string(options_.seed) + ", " + std::to_string(options_.length.count()) + " s");
    if (!x_.open()) {
        fail(x_.failure());
        return 1;
    }
    // Every soak starts from the default settings, as on a first run.
    std::filesystem::remove(std::filesystem::path(options_.workingDirectory) / "setting.env");
    bool passed = start();
    while (passed && Clock::now() - started_ < options_.length) {
        passed = holdRandomKey() && checkProgram() && checkErrorBoxes() && checkEverySecond();
    }
    if (child_) {
        child_->kill();
    }
    passed = passed && checkErrorLog();
    if (passed) {
        step("PASS: " + std::to_string(keys_) + " keys held over " + std::to_string(runs_) + " run(s)");
    }
    return passed ? 0 : 1;
}

void SoakSession::step(const std::string& what) {
    std::printf("[soak %7.2fs] %s\n", seconds(Clock::now() - started_), what.c_str());
    std::fflush(stdout);
}

bool SoakSession::fail(const std::string& reason) {
    std::fflush(stdout);
    std::fprintf(stderr, "[soak %7.2fs] FAIL: %s (seed %u)\n", seconds(Clock::now() - started_),
                 reason.c_str(), options_.seed);
    return false;
}

bool SoakSession::start() {
    ++runs_;
    child_ = std::make_unique<ChildProcess>(options_.program, std::vector<std::string>{},
                                            options_.workingDirectory, options_.errorLog);
    if (!child_->started()) {
        return fail(child_->failure());
    }
    programStarted_ = Clock::now();
    laterSamplesKiB_.clear();
    const auto window =
        x_.waitForWindow(options_.caption, options_.windowTimeout, [this] { return !child_->poll(); });
    if (!window) {
        return fail("no window captioned \"" + options_.caption + "\" appeared");
    }
    window_ = *window;
    step("run " + std::to_string(runs_) + ": the window is up");
    return true;
}

bool SoakSession::holdRandomKey() {
    std::vector<int> weights;
    for (const WeightedKey& key : keys) {
        weights.push_back(key.weight);
    }
    std::discrete_distribution<std::size_t> whichKey(weights.begin(), weights.end());
    std::uniform_int_distribution<long> holdMs(options_.shortestHold.count(), options_.longestHold.count());
    // Now and then two keys at once, as the pause screen's way back to the title asks (jump and skill).
    std::vector<unsigned long> held{keys[whichKey(random_)].keysym};
    if (std::uniform_int_distribution<int>(0, chordOneIn - 1)(random_) == 0) {
        held.push_back(keys[whichKey(random_)].keysym);
    }
    std::string error;
    ++keys_;
    if (x_.holdKeys(window_, held, std::chrono::milliseconds(holdMs(random_)), error)) {
        return true;
    }
    // A program on its way out (its window gone, its process still ending) takes no focus;
    // checkProgram says what became of it.
    if (child_->waitFor(quittingTime)) {
        return true;
    }
    return fail(error);
}

// The title menu's quit item ends the program normally: that is played again from the start. Any
// other end is a failure.
bool SoakSession::checkProgram() {
    const auto end = child_->poll();
    if (!end) {
        return true;
    }
    if (!end->exited || end->code != 0) {
        return fail("the program ended with " + end->describe());
    }
    step("run " + std::to_string(runs_) + ": the program quit normally after " +
         std::to_string(static_cast<int>(seconds(Clock::now() - programStarted_))) + " s");
    return checkErrorLog() && start();
}

bool SoakSession::checkEverySecond() {
    if (Clock::now() - lastCheck_ < 1s) {
        return true;
    }
    lastCheck_ = Clock::now();
    return checkMemory() && checkErrorLog();
}

bool SoakSession::checkMemory() {
    const std::int64_t resident = residentKiB(child_->pid());
    if (++samples_ % 10 == 0) {
        step(std::to_string(resident / 1024) + " MB resident, " + std::to_string(keys_) + " keys held");
    }
    if (Clock::now() - programStarted_ < options_.settling || resident == 0) {
        return true;
    }
    laterSamplesKiB_.push_back(resident);
    if (keepsGrowing(laterSamplesKiB_, options_.growthLimitKiB)) {
        return fail("memory keeps growing: " + std::to_string(laterSamplesKiB_.front() / 1024) +
                    " MB resident " + std::to_string(options_.settling.count()) + " s after the start, " +
                    std::to_string(resident / 1024) + " MB now, rising all the way");
    }
    return true;
}

bool SoakSession::checkErrorBoxes() {
    for (const std::string& caption : x_.viewableCaptions()) {
        if (!caption.empty() && caption != options_.caption) {
            return fail("an error box is open: \"" + caption + "\"");
        }
    }
    return true;
}

bool SoakSession::checkErrorLog() {
    const std::string log = readWhole(options_.errorLog);
    if (holdsSanitizerReport(log)) {
        return fail("a sanitizer reported a fault (see " + options_.errorLog + "):\n" + log.substr(0, 4000));
    }
    return true;
}

} // namespace e2e
