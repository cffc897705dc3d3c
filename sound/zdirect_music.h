// ZDirectMusic: the MIDI half of the sound device: the loader that reads MIDI files into segments
// and the performance that plays them into the device's mix.
#pragma once

#include "platform/audio/sound_device.h"
#include "platform/midi/performance.h"

#include <memory>

namespace zolt::sound {

class ZDirectMusic {
public:
    ZDirectMusic() = default;
    ZDirectMusic(const ZDirectMusic&) = delete;
    ZDirectMusic& operator=(const ZDirectMusic&) = delete;
    virtual ~ZDirectMusic();

    // Creates the loader and the performance and starts it on the device; true or throws
    // zolt::excp::Exception.
    bool initializeDirectMusic(platform::audio::SoundDevice& device);
    // Closes the performance down and lets both go.
    void releaseDirectMusic();

    platform::midi::Loader* getLoader() const { return loader_.get(); }
    platform::midi::Performance* getPerformance() const { return performance_.get(); }

private:
    std::unique_ptr<platform::midi::Loader> loader_;
    std::unique_ptr<platform::midi::Performance> performance_;
};

} // namespace zolt::sound
