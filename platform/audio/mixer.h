// The mixing core shared by every audio backend: the voices of the secondary buffers and the
// connected streams, mixed block by block into 44.1 kHz 16-bit stereo. The voices have a lock of
// their own, held only while they are mixed, so that buffer calls never wait for a stream's render.
#pragma once

#include "platform/audio/audio_types.h"
#include "platform/audio/sound_device.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

// The sample memory of a buffer, shared by the buffer and its duplicates.
struct SampleMemory {
    SampleMemory(const WaveFormat& format, std::uint32_t bytes);

    // The byte value of silence: 0x80 for unsigned 8-bit samples, 0 for signed 16-bit ones.
    std::uint8_t silence() const { return format.bitsPerSample == 8 ? 0x80 : 0x00; }
    std::uint32_t frames() const { return static_cast<std::uint32_t>(bytes.size() / format.blockAlign); }

    const WaveFormat format;
    std::vector<std::uint8_t> bytes;
    bool lost = false;
};

// The playback state of one buffer. Every field is guarded by the mixer's lock.
struct Voice {
    std::shared_ptr<SampleMemory> memory;
    std::uint32_t flags = 0; // the buffer's capabilities, fixed when it is made
    std::int32_t volume = DSBVOLUME_MAX;
    std::int32_t pan = DSBPAN_CENTER;
    std::uint64_t position = 0; // in frames, 32.32 fixed point
    std::uint32_t frequency = 0;
    bool playing = false;
    bool looping = false;
    float leftGain = 1.0f;
    float rightGain = 1.0f;
    std::vector<PositionNotify> notifications;
};

// The DSBSTATUS_* bits of the voice, and its play cursor in bytes.
std::uint32_t statusOf(const Voice& voice);
std::uint32_t cursorBytesOf(const Voice& voice);

class Mixer {
public:
    // The largest block mixed at once; notifications fire at the end of the block that passed them.
    static constexpr std::size_t BLOCK_FRAMES = 1024;

    // The lock of the voices, which every buffer call holds; a mix holds it while it mixes the voices
    // of a block, work that the block's size bounds.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    // The lock of the streams, which a mix holds for the whole block, the streams' renders included.
    std::unique_lock<std::mutex> lockStreams() { return std::unique_lock(streamMutex_); }

    // Called with the lock of the voices held.
    void addVoice(Voice& voice);
    void removeVoice(Voice& voice);
    // Called with the lock of the streams held.
    void addStream(MixStream& stream);
    void removeStream(MixStream& stream);
    // Stops the voice where it is and sets its stop notifications.
    static void stopVoice(Voice& voice);
    // Marks the memory lost and stops every voice that plays it, as when the device takes it away.
    void loseMemory(SampleMemory& memory);
    void loseAllBuffers();
    // The voices of the live buffers, oldest first.
    const std::vector<Voice*>& voices() const { return voices_; }

    // Mixes `frames` interleaved stereo frames into `output`, taking the locks block by block.
    void mix(std::int16_t* output, std::size_t frames);
    // Frames mixed since construction.
    std::uint64_t mixedFrames();

private:
    void mixVoices(std::size_t frames);
    void mixBlock(std::int16_t* output, std::size_t frames);

    // Taken before `mutex_` when both are held.
    std::mutex streamMutex_;
    std::vector<MixStream*> streams_;
    std::array<float, BLOCK_FRAMES * MIX_CHANNELS> accumulator_{};
    std::mutex mutex_;
    std::vector<Voice*> voices_;
    std::uint64_t mixedFrames_ = 0;
};

// The gain of an attenuation in hundredths of a decibel: 10^(-hundredths/2000), 0 at 10000 or more.
float attenuationGain(std::int32_t hundredths);

} // namespace platform::audio
