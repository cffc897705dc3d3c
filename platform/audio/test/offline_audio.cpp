#include "platform/audio/test/offline_audio.h"

#include "platform/audio/mixer_device.h"

namespace platform::audio::test {

HResult OfflineAudio::createDevice(std::unique_ptr<SoundDevice>& device) {
    if (auto failure = script_->enter(AudioCall::CreateDevice)) {
        return *failure;
    }
    device = std::make_unique<MixerDevice>(mixer_, script_);
    return DS_OK;
}

std::vector<std::int16_t> OfflineAudio::mix(std::size_t frames) {
    std::vector<std::int16_t> samples(frames * MIX_CHANNELS);
    mixer_->mix(samples.data(), frames);
    return samples;
}

void OfflineAudio::markLost(SoundBuffer& buffer) {
    if (auto* secondary = dynamic_cast<MixerBuffer*>(&buffer)) {
        secondary->markLost();
    }
}

void OfflineAudio::loseAllBuffers() {
    const auto guard = mixer_->lock();
    mixer_->loseAllBuffers();
}

std::size_t OfflineAudio::bufferCount() {
    const auto guard = mixer_->lock();
    return mixer_->voiceCount();
}

} // namespace platform::audio::test
