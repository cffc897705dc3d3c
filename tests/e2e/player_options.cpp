/*
 * Turns the player's command line into a PlayerOptions value, or into a one-line error. Two tables
 * map option names to small setters: one for options that take a value, one for plain flags. The
 * parser walks the arguments once, lets the matching setter convert and store the value, and
 * checks rules that span several options only at the end, so the order of options does not matter
 * for them. A repeated option overwrites its earlier value, except --argument, which collects.
 */
#include "tests/e2e/player_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace e2e {

namespace {

// The whole text must be a number: "2.5" passes, while "2.5s", " 2" and an empty text fail.
// from_chars ignores the locale, so the decimal sign is a point everywhere.
bool toNumber(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Also fails for numbers that do not fit an int. With "12x" the value is already set to 12 when
// false comes back, so callers must not use it after a failure.
bool toInteger(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool toMilliseconds(const std::string& text, std::chrono::milliseconds& value) {
    double seconds = 0.0;
    if (!toNumber(text, seconds) || seconds < 0.0) {
        return false;
    }
    // Converts seconds to whole milliseconds and cuts off the rest: "2.5" becomes 2500 and
    // "0.0015" becomes 1. Zero is allowed, a negative time is refused above.
    value = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
    return true;
}

// "800x600".
bool toSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, giving "800" and "600". "x600" fails on its empty first part and
    // "800x600x2" on "600x2", as both parts must be complete numbers above 0.
    const std::size_t cross = text.find('x');
    return cross != std::string::npos && toInteger(text.substr(0, cross), width) &&
           toInteger(text.substr(cross + 1), height) && width > 0 && height > 0;
}

// Writes the situation only for a known name. Once it is set, the player runs the display-loss
// session and needs no reference picture.
bool toSituation(const std::string& text, std::optional<LossSituation>& situation) {
    static const std::map<std::string, LossSituation> names{{"play", LossSituation::play},
                                                            {"prompt", LossSituation::prompt},
                                                            {"error-box", LossSituation::errorBox}};
    const auto found = names.find(text);
    if (found == names.end()) {
        return false;
    }
    situation = found->second;
    return true;
}

using Setter = std::function<bool(PlayerOptions&, const std::string&)>;

const std::map<std::string, Setter>& valueOptions() {
    // Each setter stores its value and returns whether it is acceptable. The text options assign
    // first and then test the stored string, so an empty text is refused; --argument takes an
    // empty one, because the comma expression yields true. --centre-tolerance accepts negative
    // numbers, which switch the position check off. The map is built on the first call and shared
    // afterwards, so find() and end() in the parser refer to the same object.
    static const std::map<std::string, Setter> options{
        {"--program", [](PlayerOptions& o, const std::string& v) { return !(o.program = v).empty(); }},
        {"--argument", [](PlayerOptions& o, const std::string& v) { return o.arguments.push_back(v), true; }},
        {"--working-directory",
         [](PlayerOptions& o, const std::string& v) { return !(o.workingDirectory = v).empty(); }},
        {"--caption", [](PlayerOptions& o, const std::string& v) { return !(o.caption = v).empty(); }},
        {"--prompt-caption",
         [](PlayerOptions& o, const std::string& v) { return !(o.promptCaption = v).empty(); }},
        {"--size", [](PlayerOptions& o, const std::string& v) { return toSize(v, o.width, o.height); }},
        {"--centre-tolerance",
         [](PlayerOptions& o, const std::string& v) { return toInteger(v, o.centreTolerance); }},
        {"--reference", [](PlayerOptions& o, const std::string& v) { return !(o.reference = v).empty(); }},
        {"--shot-at", [](PlayerOptions& o, const std::string& v) { return toMilliseconds(v, o.shotAt); }},
        {"--shot-until",
         [](PlayerOptions& o, const std::string& v) { return toMilliseconds(v, o.shotUntil); }},
        {"--shot-file", [](PlayerOptions& o, const std::string& v) { return !(o.shotFile = v).empty(); }},
        {"--pixel-tolerance",
         [](PlayerOptions& o, const std::string& v) { return toInteger(v, o.likeness.pixelTolerance); }},
        {"--settings-file",
         [](PlayerOptions& o, const std::string& v) { return !(o.settingsFile = v).empty(); }},
        {"--window-timeout",
         [](PlayerOptions& o, const std::string& v) { return toMilliseconds(v, o.windowTimeout); }},
        {"--prompt-timeout",
         [](PlayerOptions& o, const std::string& v) { return toMilliseconds(v, o.promptTimeout); }},
        {"--exit-timeout",
         [](PlayerOptions& o, const std::string& v) { return toMilliseconds(v, o.exitTimeout); }},
        {"--lose-display",
         [](PlayerOptions& o, const std::string& v) { return toSituation(v, o.loseDisplay); }},
        {"--box-caption", [](PlayerOptions& o, const std::string& v) { return !(o.boxCaption = v).empty(); }},
        {"--play-for", [](PlayerOptions& o, const std::string& v) { return toMilliseconds(v, o.playFor); }},
        {"--rounds",
         [](PlayerOptions& o, const std::string& v) { return toInteger(v, o.rounds) && o.rounds > 0; }},
        {"--watchdog",
         [](PlayerOptions& o, const std::string& v) {
             // Parsed into a local first, so the watchdog changes only for a valid, positive
             // number of whole seconds. The comma makes the assignment count as true.
             int seconds = 0;
             return toInteger(v, seconds) && seconds > 0 &&
                    (o.watchdog = std::chrono::seconds(seconds), true);
         }},
    };
    return options;
}

// Options without a value.
const std::map<std::string, void (*)(PlayerOptions&)>& flagOptions() {
    // These setters return nothing because a flag cannot be wrong, and the parser does not take
    // the next argument for them.
    static const std::map<std::string, void (*)(PlayerOptions&)> options{
        {"--yes-only", [](PlayerOptions& o) { o.answerNoFirst = false; }},
        {"--first-run", [](PlayerOptions& o) { o.firstRun = true; }},
    };
    return options;
}

} // namespace

std::optional<PlayerOptions> parsePlayerOptions(int argc, char** argv, std::string& error) {
    PlayerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Flags are looked up first and go on without consuming a value; any other name must be in
        // the value table.
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            flag->second(options);
            continue;
        }
        const auto found = valueOptions().find(name);
        if (found == valueOptions().end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // The bound is tested before argv[i + 1] is handed on. The next argument is taken as it
        // stands, even if it begins with dashes, so "--argument --fast" passes --fast to the
        // program.
        if (i + 1 >= argc || !found->second(options, argv[i + 1])) {
            error = "option " + name + " needs a valid value";
            return std::nullopt;
        }
        // Steps over the value just used. With --size at index 1 and 800x600 at 2, i becomes 2
        // here and the loop goes on at 3.
        ++i;
    }
    // Can only be decided after the loop, since --lose-display may come before or after the other
    // options.
    if (options.program.empty() || (options.reference.empty() && !options.loseDisplay)) {
        error = "--program and --reference (or --lose-display) are required";
        return std::nullopt;
    }
    // Equal times are allowed, and the session then still takes one shot. The defaults take part
    // too, so giving only one of the two options can fail here.
    if (options.shotUntil < options.shotAt) {
        error = "--shot-until lies before --shot-at";
        return std::nullopt;
    }
    return options;
}

// This text is kept by hand beside the two tables, so an option added or renamed there has to be
// changed here as well.
std::string playerUsage() {
    return "usage: e2e_player --program PATH --reference PNG [--argument ARG]... [--working-directory DIR]\n"
           "  [--caption TEXT] [--prompt-caption TEXT] [--size WxH] [--centre-tolerance PIXELS]\n"
           "  [--shot-at SECONDS] [--shot-until SECONDS] [--shot-file PNG] [--pixel-tolerance N]\n"
           "  [--settings-file NAME] [--first-run] [--yes-only] [--window-timeout SECONDS]\n"
           "  [--prompt-timeout SECONDS] [--exit-timeout SECONDS] [--watchdog SECONDS]\n"
           "  [--lose-display play|prompt|error-box] [--box-caption TEXT] [--play-for SECONDS]\n"
           "  [--rounds N]\n"
           "Starts the program under X11 (SDL_VIDEODRIVER=x11), finds its window by caption, checks its\n"
           "size and position, compares a shot of it with the reference picture, asks it to close,\n"
           "answers the prompt no (Escape) and then yes (Return), and checks that it ends with exit code 0\n"
           "after writing the settings file in its working directory (--first-run removes it first).\n"
           "With --lose-display it starts the program on an Xvfb of its own instead, plays for a while,\n"
           "opens the quit prompt, or waits for the error box (captioned --box-caption) that the program\n"
           "shows without its data, ends the X server, and checks that the program ends within the exit\n"
           "timeout without writing its settings file.\n";
}

} // namespace e2e
