// zolt::sound::OggFile: an Ogg Vorbis file decoded with libvorbisfile into 16-bit signed
// little-endian PCM, optionally wrapping to its start at the end of the stream.
#pragma once

#include "platform/files/file_system.h"
#include "sound/sound_file.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zolt::sound {

class OggFile : public SoundFile {
public:
    // The most frames a Vorbis stream can decode to per byte of its file: a packet of one byte and its
    // one lacing byte decode to half the largest block (4096 frames), page headers aside.
    static constexpr std::int64_t MAX_FRAMES_PER_FILE_BYTE = 2048;

    OggFile();
    ~OggFile() override;

    // The size of the whole decoded stream in bytes, whatever has been read.
    std::uint32_t getDataSize() override { return dataBytes_; }
    bool open(const char16_t* path) override;
    bool open(const char* path) override;
    // Seeks to the start; true when no file is open.
    bool rewind() override;
    // Fills the whole destination: what the stream does not cover stays zero (silence).
    bool readWaveToBuffer(std::uint8_t* destination, std::uint32_t length, std::uint32_t* delivered) override;
    bool close() override;
    virtual void clear();

    bool isOpen() const { return isOpen_; }
    // When set, reading past the end of the stream goes on from its start.
    void setLoop(bool loop) { loop_ = loop; }
    bool getLoop() const { return loop_; }
    // Why the last open could not read the file; none when it was read (or was never opened).
    platform::files::FileError openError() const { return openError_; }

private:
    static std::size_t readCallback(void* destination, std::size_t size, std::size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int origin);
    static long tellCallback(void* source);

    bool openOggFile(const char16_t* path);
    bool takeStreamFormat();

    OggVorbis_File decoder_;
    bool isOpen_ = false;
    bool loop_ = false;
    std::uint32_t dataBytes_ = 0;
    // The compressed file, read whole through the platform's file system; the decoder reads from it.
    std::vector<std::uint8_t> fileBytes_;
    std::size_t filePosition_ = 0;
    platform::files::FileError openError_ = platform::files::FileError::none;
};

} // namespace zolt::sound
