// The game's sound effects, each synthesised from its recipe by name.
#pragma once

#include "content/tools/sounds/synth.h"

#include <string>
#include <vector>

namespace vesk::content {

// Level every effect is brought to (loudest 50 ms) and the peak none may pass.
inline constexpr float effectTargetRms = 0.22f;
inline constexpr float effectPeakLimit = 0.89f;

// The names of all effects; "name" is written as "sound/<name>.wav".
std::vector<std::string> soundEffectNames();

// Synthesises one effect, levelled and faded; throws std::invalid_argument for an unknown name.
synth::Signal makeSoundEffect(const std::string& name);

} // namespace vesk::content
