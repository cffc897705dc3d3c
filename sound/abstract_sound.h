// zolt::sound::AbstractSound: the loop flag, volume and pan every sound keeps, and the conversion of
// a volume percentage to the device's hundredths of a decibel.
#pragma once

#include "sound/isound.h"

#include <cstdint>

namespace zolt::sound {

// 0 gives -10000 (silence), 100 gives 0; between, 40 dB at 1 falling logarithmically to 0 dB at 100,
// in whole decibels. The percentage must already lie in 0 to 100.
std::int32_t volumeToHundredths(int percentage);
// The percentage limited to 0 to 100.
int clampVolume(int percentage);

class AbstractSound : public ISound {
public:
    using ISound::read;
    // Converts the UTF-8 path and reads the wide one.
    bool read(ZDirectAudio* device, const char* path, int bufferCount) override;
    bool isLoop() override { return loop_; }
    int getVolume() override { return volume_; }
    int getPan() override { return pan_; }
    void setLoop(bool loop) override { loop_ = loop; }

    // True when the last read found no open sound device: the sound then does nothing, silently.
    bool hasNoDevice() const { return noDevice_; }

protected:
    // Records whether the device given to read is missing; answers true when it is.
    bool deviceIsMissing(const ZDirectAudio* device);

    bool loop_ = false;
    int volume_ = 100;
    int pan_ = 0;
    bool noDevice_ = false;
};

} // namespace zolt::sound
