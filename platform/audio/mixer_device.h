// The sound device over a mixer: creates primary, secondary and duplicate buffers and connects
// streams. Backends differ only in what drives the mixer (a sound card, or a test's mix calls).
#pragma once

#include "platform/audio/mixer_buffer.h"

#include <memory>

namespace platform::audio {

class MixerDevice final : public SoundDevice {
public:
    // `output` is whatever keeps the mixer playing (the opened sound card); it is closed first when
    // the device goes. `script` may be null.
    MixerDevice(std::shared_ptr<Mixer> mixer, std::shared_ptr<AudioCallScript> script,
                std::shared_ptr<void> output = nullptr);
    ~MixerDevice() override;

    HResult setCooperativeLevel(window::Window* window, std::uint32_t level) override;
    HResult createSoundBuffer(const BufferDescription& description,
                              std::unique_ptr<SoundBuffer>& buffer) override;
    HResult duplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) override;
    std::unique_ptr<StreamConnection> connectStream(MixStream& stream) override;

private:
    HResult createSecondaryBuffer(const BufferDescription& description, std::unique_ptr<SoundBuffer>& buffer);

    const std::shared_ptr<Mixer> mixer_;
    const std::shared_ptr<AudioCallScript> script_;
    const std::shared_ptr<DeviceSettings> settings_ = std::make_shared<DeviceSettings>();
    std::shared_ptr<void> output_;
};

} // namespace platform::audio
