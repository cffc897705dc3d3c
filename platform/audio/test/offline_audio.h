// Test backend for the sound device: a mixer on a manual clock. The test mixes a number of frames
// and reads the 44.1 kHz 16-bit stereo samples that would have been heard; every call is recorded
// and can be told to fail, and buffers can be lost.
#pragma once

#include "platform/audio/audio_call.h"
#include "platform/audio/mixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio::test {

// What a test can see of one live secondary buffer.
struct BufferState {
    std::uint32_t flags;
    std::uint32_t bytes;
    WaveFormat format;
    std::int32_t volume;
    std::int32_t pan;
    std::uint32_t frequency;
    std::uint32_t status; // DSBSTATUS_* bits
    std::uint32_t playCursor;
    std::vector<std::uint32_t> notificationOffsets;
};

class OfflineAudio final : public AudioSystem {
public:
    // Every device created shares this backend's mixer.
    HResult createDevice(std::unique_ptr<SoundDevice>& device) override;

    // Mixes the next `frames` frames on the calling thread (which sets the notifications) and
    // answers them as interleaved left/right samples.
    std::vector<std::int16_t> mix(std::size_t frames);
    std::uint64_t mixedFrames() { return mixer_->mixedFrames(); }

    AudioCallScript& calls() { return *script_; }
    // Loses one buffer's sample memory (and so its duplicates'), or every buffer's.
    void markLost(SoundBuffer& buffer);
    void loseAllBuffers();
    // The secondary buffers alive, oldest first.
    std::vector<BufferState> buffers();
    std::size_t bufferCount();

private:
    const std::shared_ptr<Mixer> mixer_ = std::make_shared<Mixer>();
    const std::shared_ptr<AudioCallScript> script_ = std::make_shared<AudioCallScript>();
};

} // namespace platform::audio::test
