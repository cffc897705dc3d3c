/*
 * Turns volume percentages into device attenuation and handles the parts of reading a sound that
 * do not depend on its kind: the path conversion and the check for a device.
 */
#include "sound/abstract_sound.h"

#include "platform/audio/audio_types.h"
#include "platform/unicode.h"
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
    // The ends are handled above, which also keeps 0 away from the logarithm. Fractions of a
    // decibel are cut: 50 gives about 6.02, so -600; 1 gives -4000; 99 gives 0.09, so 0, the same
    // as full volume.
    const double decibels = 40.0 - 40.0 * std::log(static_cast<double>(percentage)) / std::log(100.0);
    return -100 * static_cast<std::int32_t>(std::trunc(decibels));
}

int clampVolume(int percentage) {
    return std::clamp(percentage, 0, 100);
}

bool AbstractSound::read(ZDirectAudio* device, const char* path, int bufferCount) {
    if (!path) {
        // The cast selects the wide overload, which then decides what a null path means.
        return read(device, static_cast<const char16_t*>(nullptr), bufferCount);
    }
    const std::u16string wide = platform::fromUtf8(path);
    return read(device, wide.c_str(), bufferCount);
}

bool AbstractSound::deviceIsMissing(const ZDirectAudio* device) {
    // Set afresh on each call, so a later read with an open device clears the earlier state.
    noDevice_ = !device || !device->getDirectSound();
    return noDevice_;
}

} // namespace zolt::sound
