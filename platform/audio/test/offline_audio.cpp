/*
 * Runs one mixer without a sound card: createDevice hands it to each device along with the call
 * script, and mix pulls samples from it on the caller's thread. The other methods change or
 * inspect the mixer's buffers directly, bypassing the devices.
 */
#include "platform/audio/test/offline_audio.h"

#include "platform/audio/mixer_device.h"

namespace platform::audio::test {

HResult OfflineAudio::createDevice(std::unique_ptr<SoundDevice>& device) {
    // Asked before anything is built, so a scripted failure leaves `device` as it was.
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
    // Any other kind of buffer is left alone without an error.
    if (auto* secondary = dynamic_cast<MixerBuffer*>(&buffer)) {
        secondary->markLost();
    }
}

void OfflineAudio::loseAllBuffers() {
    const auto guard = mixer_->lock();
    mixer_->loseAllBuffers();
}

std::vector<BufferState> OfflineAudio::buffers() {
    // Held for the whole walk, so the states all describe one moment between mixes.
    const auto guard = mixer_->lock();
    std::vector<BufferState> states;
    for (const Voice* voice : mixer_->voices()) {
        const SampleMemory& memory = *voice->memory;
        BufferState& state = states.emplace_back();
        state = {voice->flags,
                 static_cast<std::uint32_t>(memory.bytes.size()),
                 memory.format,
                 voice->volume,
                 voice->pan,
                 voice->frequency,
                 statusOf(*voice),
                 cursorBytesOf(*voice),
                 {}};
        for (const PositionNotify& notify : voice->notifications) {
            state.notificationOffsets.push_back(notify.offset);
        }
    }
    return states;
}

std::size_t OfflineAudio::bufferCount() {
    const auto guard = mixer_->lock();
    return mixer_->voices().size();
}

} // namespace platform::audio::test
