// What the player is told on its command line: the program and its working directory, what its window
// must look like, and the limits of every wait. The defaults describe the game.
#pragma once

#include "tests/e2e/game_captions.h"
#include "tests/e2e/picture.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What is on the screen when the player ends the X server under the program: its window in play, the
// quit prompt over it, or an error box.
enum class LossSituation { play, prompt, errorBox };

struct PlayerOptions {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory = ".";
    std::string caption = gameCaption;
    std::string promptCaption = e2e::promptCaption;
    int width = 800;
    int height = 600;
    // How far the window may lie from the centre of the screen; negative: not checked.
    int centreTolerance = 40;
    std::string reference;
    // The shots are taken from this long after the window appears until one matches or the end of the
    // span is reached. The logo counts frames, so on a busy machine it holds later than at full speed;
    // what follows it (the title menu) does not pass for it.
    std::chrono::milliseconds shotAt{1200};
    std::chrono::milliseconds shotUntil{6000};
    std::string shotFile;
    LikenessLimits likeness;
    std::string settingsFile = "setting.env";
    // Answers the first prompt with no (Escape) and checks that the program goes on.
    bool answerNoFirst = true;
    // Removes the settings file from the working directory before the start, as on a first run.
    bool firstRun = false;
    std::chrono::milliseconds windowTimeout{10000};
    std::chrono::milliseconds promptTimeout{5000};
    std::chrono::milliseconds exitTimeout{10000};
    // Set: instead of the play above, the program is started on an X server of the player's own, which
    // the player ends in this situation; the program must then end within the exit timeout, without
    // writing the settings file.
    std::optional<LossSituation> loseDisplay;
    // The caption of the error box that the program opens when it starts without its data.
    std::string boxCaption = logoBoxCaption;
    // How long the program plays before the display is lost (or the prompt is asked for).
    std::chrono::milliseconds playFor{5000};
    // How many times the program is started and its display lost: a hang on the way out depends on
    // which of its threads meets the broken connection first.
    int rounds = 1;
    // The whole run ends (the program killed) after this long, whatever it waits for.
    std::chrono::seconds watchdog{60};
};

// nullopt when the command line is wrong; the reason is in `error`.
std::optional<PlayerOptions> parsePlayerOptions(int argc, char** argv, std::string& error);
std::string playerUsage();

} // namespace e2e
