// Filling sound buffers from sound files: a lock that always unlocks, and the copy of PCM bytes
// from a reader into a locked region with silence wherever the reader had nothing.
#pragma once

#include "platform/audio/sound_device.h"
#include "sound/sound_file.h"

#include <cstdint>
#include <span>

namespace zolt::sound {

// Locks a region of a buffer for writing and unlocks it when it goes, whatever happened meanwhile.
class BufferLock {
public:
    BufferLock(platform::audio::SoundBuffer& buffer, std::uint32_t offset, std::uint32_t bytes,
               std::uint32_t flags = 0);
    ~BufferLock();
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;

    bool locked() const { return platform::succeeded(result_); }
    platform::HResult result() const { return result_; }
    // The locked region's two parts (the second is empty unless the region wraps).
    std::span<std::uint8_t> first() const { return {static_cast<std::uint8_t*>(part1_), bytes1_}; }
    std::span<std::uint8_t> second() const { return {static_cast<std::uint8_t*>(part2_), bytes2_}; }

private:
    platform::audio::SoundBuffer& buffer_;
    platform::HResult result_ = platform::E_FAIL;
    void* part1_ = nullptr;
    void* part2_ = nullptr;
    std::uint32_t bytes1_ = 0;
    std::uint32_t bytes2_ = 0;
};

struct FillResult {
    bool readOk = true;
    // The reader gave no more before the region was full (its end without looping, or a rewind
    // that failed); the rest is silence.
    bool ended = false;
    // The looping rewind failed: the reader stands at its end.
    bool rewindFailed = false;
    // The bytes that came from the reader.
    std::size_t filled = 0;
};

// Fills the region from the reader's current position. With `loop` the reader is rewound at its end
// and read on until the region is full; otherwise the rest is silence. A failing read or rewind
// leaves silence from there on.
FillResult fillFromFile(SoundFile& file, std::span<std::uint8_t> region, bool loop);

// Fills both parts of a lock, the second after the first.
FillResult fillLockFromFile(SoundFile& file, const BufferLock& lock, bool loop);

} // namespace zolt::sound
