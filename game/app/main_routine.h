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

// Returns when the program is to end. Framework exceptions pass out; "setting.env" is then not saved.
void runGame(const SceneRegistration& registerScenes = registerGameScenes);

// The entry's work: registers the data-file key, runs the game, releases the singletons after a normal
// end, and shows a framework exception in the fatal error box. Always 0.
int runProgram(const SceneRegistration& registerScenes = registerGameScenes);

} // namespace vesk
