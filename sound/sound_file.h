// zolt::sound::SoundFile: what the WAV and Ogg sounds ask of a sound file: its PCM format, its
// data size, blocks of raw PCM bytes, and a rewind to loop.
#pragma once

#include "platform/audio/audio_types.h"

#include <cstdint>

namespace zolt::sound {

class SoundFile {
public:
    SoundFile() = default;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    virtual ~SoundFile() = default;

    // A byte count: for a WAV file the data bytes not yet read, for an Ogg file the whole stream.
    virtual std::uint32_t getDataSize() = 0;
    virtual bool open(const char16_t* path) = 0;
    // Narrow paths are UTF-8.
    virtual bool open(const char* path) = 0;
    // Back to the first PCM byte.
    virtual bool rewind() = 0;
    // Copies up to `length` PCM bytes and reports in `delivered` how many it copied.
    virtual bool readWaveToBuffer(std::uint8_t* destination, std::uint32_t length,
                                  std::uint32_t* delivered) = 0;
    virtual bool close() = 0;

    // The stream's format; all zero while no file is open.
    const platform::audio::WaveFormat& getFormat() const { return format_; }

protected:
    platform::audio::WaveFormat format_;
};

// The byte value of silence in the format: 0x80 for 8-bit samples, 0 otherwise.
inline std::uint8_t silenceOf(const platform::audio::WaveFormat& format) {
    return format.bitsPerSample == 8 ? 0x80 : 0x00;
}

} // namespace zolt::sound
