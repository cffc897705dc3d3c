// The sound manager as a scene reaches it, and playing the sounds it hands out (null for a file it
// cannot make a sound of).
#pragma once

#include "graphics/scene/scene_manager.h"
#include "sound/isound.h"

namespace vesk {

// Plays the sound once from where it stands; nothing for null.
inline void playOnce(zolt::sound::ISound* sound) {
    if (sound) {
        sound->play(false);
    }
}

// Stops the sound and plays it once from its start; nothing for null.
inline void replayOnce(zolt::sound::ISound* sound) {
    if (sound) {
        sound->stop();
        sound->play(false);
    }
}

// The sound manager of the scene's manager; null without either.
inline zolt::sound::SoundManager* soundsOf(const zolt::dxt::Scene& scene) {
    return scene.getManager() ? scene.getManager()->getSoundManager() : nullptr;
}

} // namespace vesk
