// The real sound device: the mixer played on an SDL2 audio device at 44.1 kHz, 16-bit stereo.
#pragma once

#include "platform/audio/sound_device.h"

namespace platform::audio::sdl {

class SdlAudio final : public AudioSystem {
public:
    // The device buffer in frames (about 23 ms): how far the mix runs ahead of what is heard.
    static constexpr std::uint16_t DEVICE_FRAMES = 1024;

    // Opens the default output; DSERR_NODRIVER when SDL has no audio device to open.
    HResult createDevice(std::unique_ptr<SoundDevice>& device) override;
};

} // namespace platform::audio::sdl
