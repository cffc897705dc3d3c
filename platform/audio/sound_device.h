// The sound device and its buffers: what the framework's sounds create, fill and play. Every call
// answers a result code (audio_types.h) and is safe from any thread.
#pragma once

#include "platform/audio/audio_types.h"
#include "platform/backend.h"

#include <cstddef>
#include <memory>
#include <span>

namespace platform::window {
class Window;
}

namespace platform::audio {

// Sets the events of a buffer's notification positions; obtained from the buffer.
class SoundNotify {
public:
    virtual ~SoundNotify() = default;
    // Replaces the buffer's positions; the buffer must be stopped. An empty list removes them all.
    virtual HResult setNotificationPositions(std::span<const PositionNotify> positions) = 0;
};

// A primary or secondary sound buffer. Destroying it releases it: it goes silent, and the destructor
// waits for a mix in progress. Offsets and sizes are in bytes.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    virtual HResult getStatus(std::uint32_t* status) = 0;
    virtual HResult getFormat(WaveFormat* format) = 0;
    // Only the primary buffer takes a format, and only at the priority cooperative level.
    virtual HResult setFormat(const WaveFormat& format) = 0;

    // The play cursor is the next byte the mixer reads; the write cursor is where writing is safe.
    virtual HResult getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) = 0;
    virtual HResult setCurrentPosition(std::uint32_t position) = 0;

    // Hands out the region [offset, offset + bytes) as one or two parts (the second when it wraps to
    // the start); what is written there takes effect at unlock, for the byte counts given there.
    virtual HResult lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
                         void** part2, std::uint32_t* bytes2, std::uint32_t flags) = 0;
    virtual HResult unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) = 0;

    // Starts from the current position; with DSBPLAY_LOOPING it wraps, otherwise it stops at the end
    // and returns to position 0. Playing a playing buffer only changes the looping.
    virtual HResult play(std::uint32_t flags) = 0;
    // Stops and keeps the position.
    virtual HResult stop() = 0;

    virtual HResult setVolume(std::int32_t volume) = 0;
    virtual HResult getVolume(std::int32_t* volume) = 0;
    virtual HResult setPan(std::int32_t pan) = 0;
    virtual HResult getPan(std::int32_t* pan) = 0;
    // DSBFREQUENCY_ORIGINAL goes back to the format's rate.
    virtual HResult setFrequency(std::uint32_t frequency) = 0;
    virtual HResult getFrequency(std::uint32_t* frequency) = 0;

    // Gives a lost buffer its memory back (its contents are silence then, to be written again).
    virtual HResult restore() = 0;

    // The notification interface of a buffer made with DSBCAPS_CTRLPOSITIONNOTIFY.
    virtual HResult queryNotify(std::unique_ptr<SoundNotify>& notify) = 0;
};

// Something that adds its own sound to every mix (the MIDI synthesiser), called on the mixer's thread.
class MixStream {
public:
    virtual ~MixStream() = default;
    // Adds `frames` stereo frames to the interleaved left/right accumulator (full scale is 32768).
    virtual void render(float* accumulator, std::size_t frames) = 0;
};

// Keeps a stream in the mix until it is destroyed; the destructor waits for a mix in progress.
class StreamConnection {
public:
    virtual ~StreamConnection() = default;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    virtual HResult setCooperativeLevel(window::Window* window, std::uint32_t level) = 0;
    virtual HResult createSoundBuffer(const BufferDescription& description,
                                      std::unique_ptr<SoundBuffer>& buffer) = 0;
    // A buffer over the same sample memory with its own cursor, stopped at position 0.
    virtual HResult duplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) = 0;
    // Mixes the stream into the output until the connection is destroyed. The connection keeps
    // the mixer alive, so it may outlive the device.
    virtual std::unique_ptr<StreamConnection> connectStream(MixStream& stream) = 0;
};

// Opens sound devices: the entry point of the area.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // DSERR_NODRIVER when there is no device to play on.
    virtual HResult createDevice(std::unique_ptr<SoundDevice>& device) = 0;
};

} // namespace platform::audio

template <> platform::audio::AudioSystem& platform::Backend<platform::audio::AudioSystem>::real();

namespace platform::audio {

inline AudioSystem& audioSystem() {
    return Backend<AudioSystem>::get();
}

} // namespace platform::audio
