// The soak player: holds random keys in the program's window for a stretch of time (see usage) and
// exits 0 when the program held, 1 at the first failure, 2 on a wrong command line. A watchdog ends the
// run and the program if a step hangs.
#include "tests/e2e/soak_session.h"
#include "tests/e2e/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "usage: e2e_soak --program PATH [--working-directory DIR] [--error-log FILE] [--seconds N]\n"
    "                [--seed N] [--growth-limit-mb N]\n"
    "  Starts PATH in DIR and holds random keys (50 to 300 ms each) in its window for N seconds\n"
    "  (default 30; the environment variable VESK_SOAK_SECONDS sets another default). Fails on a\n"
    "  crash, a sanitizer report in the program's standard error (kept in FILE), an error box, or a\n"
    "  resident set that rises all through the time after its first minute, by N MB (default 32) in\n"
    "  all. The seed (default: from the clock) is printed, so a failing run can be played again.\n";

// Gives nothing for a command line that should print the usage. Numbers that std::stoi and its kin
// cannot read throw instead, and main treats both alike.
std::optional<e2e::SoakOptions> parse(int argc, char** argv) {
    e2e::SoakOptions options;
    options.seed = std::random_device{}();
    // Read before the arguments, so --seconds overrides it. std::atoi gives 0 for text that is no
    // number, which the length check below refuses unless --seconds replaces it.
    if (const char* seconds = std::getenv("VESK_SOAK_SECONDS")) {
        options.length = std::chrono::seconds(std::atoi(seconds));
    }
    // Takes the arguments in name and value pairs; a last name without a value is never looked at
    // here.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--program") {
            options.program = value;
        } else if (name == "--working-directory") {
            options.workingDirectory = value;
        } else if (name == "--error-log") {
            options.errorLog = value;
        } else if (name == "--seconds") {
            options.length = std::chrono::seconds(std::stoi(value));
        } else if (name == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::stoul(value));
        } else if (name == "--growth-limit-mb") {
            options.growthLimitKiB = std::stoll(value) * 1024;
        } else {
            return std::nullopt;
        }
    }
    // An even argc means such an unpaired name: with "--program PATH --seed" argc is 4, and the
    // loop stops before index 3.
    if (argc % 2 == 0 || options.program.empty() || options.length.count() <= 0) {
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<e2e::SoakOptions> options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception&) {
        options.reset();
    }
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    // The extra minute leaves room for starting and ending the program around the played time: the
    // default 30 s gives a limit of 90 s.
    e2e::installWatchdog(options->length + std::chrono::seconds(60));
    // Set before run() starts the program. x11 replaces any earlier choice, since the session
    // finds the window and holds keys through X; the dummy audio driver gives way to one already
    // set.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return e2e::SoakSession(*options).run();
}
