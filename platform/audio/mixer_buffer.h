// The buffers of a mixer device: secondary buffers that play sample memory through the mixer, and
// the primary buffer that carries the device's output format.
#pragma once

#include "platform/audio/audio_call.h"
#include "platform/audio/mixer.h"

#include <memory>

namespace platform::audio {

// What the device and its primary buffers share: the cooperative level and the primary format.
struct DeviceSettings {
    std::uint32_t cooperativeLevel = 0;
    WaveFormat primaryFormat = pcmFormat(22050, 2, 8);
};

// Whether a secondary buffer can hold this format: PCM, 8-bit unsigned or 16-bit signed, mono or stereo.
bool isPlayableFormat(const WaveFormat& format);

class MixerBuffer final : public SoundBuffer {
public:
    MixerBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<SampleMemory> memory, std::uint32_t flags,
                std::shared_ptr<AudioCallScript> script);
    ~MixerBuffer() override;
    MixerBuffer(const MixerBuffer&) = delete;
    MixerBuffer& operator=(const MixerBuffer&) = delete;

    // A buffer over the same memory with this one's flags, volume, pan and frequency, stopped at 0.
    std::unique_ptr<MixerBuffer> duplicate();
    // Loses the sample memory, as a device does when another program takes it.
    void markLost();

    HResult getStatus(std::uint32_t* status) override;
    HResult getFormat(WaveFormat* format) override;
    HResult setFormat(const WaveFormat& format) override;
    HResult getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) override;
    HResult setCurrentPosition(std::uint32_t position) override;
    HResult lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1, void** part2,
                 std::uint32_t* bytes2, std::uint32_t flags) override;
    HResult unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) override;
    HResult play(std::uint32_t flags) override;
    HResult stop() override;
    HResult setVolume(std::int32_t volume) override;
    HResult getVolume(std::int32_t* volume) override;
    HResult setPan(std::int32_t pan) override;
    HResult getPan(std::int32_t* pan) override;
    HResult setFrequency(std::uint32_t frequency) override;
    HResult getFrequency(std::uint32_t* frequency) override;
    HResult restore() override;
    HResult queryNotify(std::unique_ptr<SoundNotify>& notify) override;

private:
    class Notify;

    HResult setNotificationPositions(std::span<const PositionNotify> positions);
    void updateGains();

    const std::shared_ptr<Mixer> mixer_;
    const std::shared_ptr<AudioCallScript> script_;
    Voice voice_;
    // The copy that a lock hands out, committed to the sample memory at unlock.
    std::vector<std::uint8_t> staging_;
    bool locked_ = false;
    std::uint32_t lockOffset_ = 0;
    std::uint32_t lockBytes1_ = 0;
};

// The primary buffer: only its format can be read and (at the priority level) set.
class PrimaryBuffer final : public SoundBuffer {
public:
    PrimaryBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<DeviceSettings> settings,
                  std::shared_ptr<AudioCallScript> script);

    HResult getStatus(std::uint32_t* status) override;
    HResult getFormat(WaveFormat* format) override;
    HResult setFormat(const WaveFormat& format) override;
    HResult getCurrentPosition(std::uint32_t*, std::uint32_t*) override { return DSERR_INVALIDCALL; }
    HResult setCurrentPosition(std::uint32_t) override { return DSERR_INVALIDCALL; }
    HResult lock(std::uint32_t, std::uint32_t, void**, std::uint32_t*, void**, std::uint32_t*,
                 std::uint32_t) override {
        return DSERR_INVALIDCALL;
    }
    HResult unlock(void*, std::uint32_t, void*, std::uint32_t) override { return DSERR_INVALIDCALL; }
    // The device mixes all the time; playing and stopping the primary buffer changes nothing.
    HResult play(std::uint32_t) override { return DS_OK; }
    HResult stop() override { return DS_OK; }
    HResult setVolume(std::int32_t) override { return DSERR_CONTROLUNAVAIL; }
    HResult getVolume(std::int32_t*) override { return DSERR_CONTROLUNAVAIL; }
    HResult setPan(std::int32_t) override { return DSERR_CONTROLUNAVAIL; }
    HResult getPan(std::int32_t*) override { return DSERR_CONTROLUNAVAIL; }
    HResult setFrequency(std::uint32_t) override { return DSERR_CONTROLUNAVAIL; }
    HResult getFrequency(std::uint32_t*) override { return DSERR_CONTROLUNAVAIL; }
    HResult restore() override { return DS_OK; }
    HResult queryNotify(std::unique_ptr<SoundNotify>&) override { return DSERR_NOINTERFACE; }

private:
    const std::shared_ptr<Mixer> mixer_;
    const std::shared_ptr<DeviceSettings> settings_;
    const std::shared_ptr<AudioCallScript> script_;
};

} // namespace platform::audio
