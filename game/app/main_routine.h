// The program's main routine: builds the long-lived objects of the game, runs the fixed-rate frame loop
// until the program ends, and tears everything down in a fixed order; and the entry's work around it.
#pragma once

#include <functional>

namespace zolt::dxt {
class SceneManager;
}

namespace vesk {

class GameSettings;

namespace action::data {
class PlayerData;
}

// Registers the scenes of a run with the scene manager, in order under the ids 1, 2, ...
using SceneRegistration = std::function<void(zolt::dxt::SceneManager& manager, GameSettings& settings,
                                             action::data::PlayerData& playerData)>;

// The game's own scenes.
void registerGameScenes(zolt::dxt::SceneManager& manager, GameSettings& settings,
                        action::data::PlayerData& playerData);

// Returns when the program is to end: true after a run, false when no window or device could be made
// to play in. Framework exceptions pass out; "setting.env" is then not saved. SIGTERM, SIGINT and
// SIGHUP (while the entry's handlers are installed) end the run as a normal exit, without the prompt.
bool runGame(const SceneRegistration& registerScenes = registerGameScenes);

// The entry's work: ends at once with a message on standard error when there is no display; otherwise
// handles the end signals, registers the data-file key, runs the game, releases the singletons after
// a normal end, and shows a framework exception in the fatal error box. The exit status: 0 after a
// run that ended normally (by a signal too), 1 after the fatal box or when the game could not be
// shown.
int runProgram(const SceneRegistration& registerScenes = registerGameScenes);

} // namespace vesk
