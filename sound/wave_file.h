// zolt::sound::WaveFile: a RIFF/WAVE file of PCM samples read through the platform's RIFF reader,
// with every chunk size and the format checked before anything is played.
#pragma once

#include "platform/riff/riff_reader.h"
#include "sound/sound_file.h"

#include <memory>

namespace zolt::sound {

class WaveFile : public SoundFile {
public:
    WaveFile() = default;
    ~WaveFile() override;

    // The data bytes not yet read: the whole data chunk after open or rewind, 0 at its end.
    std::uint32_t getDataSize() override { return remaining_; }
    // The whole data chunk, whatever has been read.
    std::uint32_t getTotalDataSize() const { return dataChunk_.size; }
    bool open(const char16_t* path) override;
    bool open(const char* path) override;
    bool rewind() override;
    // The same without the reader's own boxes: for a caller that retries a failed rewind and
    // reports a lasting failure once itself.
    bool rewindQuietly();
    bool readWaveToBuffer(std::uint8_t* destination, std::uint32_t length, std::uint32_t* delivered) override;
    bool close() override;

private:
    bool openWaveFile(const char16_t* path);
    bool readMMIO();
    bool readFormatChunk();
    bool rewindWaveFile(bool report = true);
    bool findDataChunk();
    bool descendIntoRiff();
    bool failRead(const char16_t* text);

    std::unique_ptr<platform::riff::RiffReader> handle_;
    platform::riff::ChunkInfo riffChunk_;
    platform::riff::ChunkInfo dataChunk_;
    std::uint32_t remaining_ = 0;
};

} // namespace zolt::sound
