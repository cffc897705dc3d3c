#include "sound/abstract_sound.h"

#include "platform/audio/audio_types.h"
#include "sound/zdirect_audio.h"

#include <algorithm>
#include <cmath>

namespace zolt::sound {

std::int32_t volumeToHundredths(int percentage) {
    if (percentage <= 0) {
        return platform::audio::DSBVOLUME_MIN;
    }
    if (percentage >= 100) {
        return platform::audio::DSBVOLUME_MAX;
    }
    const double decibels = 40.0 - 40.0 * std::log(static_cast<double>(percentage)) / std::log(100.0);
    return -100 * static_cast<std::int32_t>(std::trunc(decibels));
}

int clampVolume(int percentage) {
    return std::clamp(percentage, 0, 100);
}

bool AbstractSound::deviceIsMissing(const ZDirectAudio* device) {
    noDevice_ = !device || !device->getDirectSound();
    return noDevice_;
}

} // namespace zolt::sound
