/*
 * Moves PCM bytes from a sound file into locked buffer memory and pads the rest with the format's
 * silence, so no old sound is left in the region. BufferLock holds the memory for its lifetime,
 * and its one or two parts are filled in order from the same reader position. Check locked()
 * before relying on the parts, since a failed lock gives empty ones.
 */
#include "sound/buffer_fill.h"

#include <algorithm>

namespace zolt::sound {

namespace {

void silenceFrom(std::span<std::uint8_t> region, std::size_t from,
                 const platform::audio::WaveFormat& format) {
    std::fill(region.begin() + static_cast<std::ptrdiff_t>(from), region.end(), silenceOf(format));
}

} // namespace

BufferLock::BufferLock(platform::audio::SoundBuffer& buffer, std::uint32_t offset, std::uint32_t bytes,
                       std::uint32_t flags)
    : buffer_(buffer) {
    result_ = buffer.lock(offset, bytes, &part1_, &bytes1_, &part2_, &bytes2_, flags);
    // A lock that succeeds without giving memory is released at once and turned into a failure, so
    // the destructor does not unlock it a second time.
    if (locked() && !part1_) {
        buffer_.unlock(part1_, bytes1_, part2_, bytes2_);
        result_ = platform::E_POINTER;
    }
    if (!locked()) {
        part1_ = part2_ = nullptr;
        bytes1_ = bytes2_ = 0;
    }
    if (!part2_) {
        bytes2_ = 0;
    }
}

BufferLock::~BufferLock() {
    if (locked()) {
        buffer_.unlock(part1_, bytes1_, part2_, bytes2_);
    }
}

FillResult fillFromFile(SoundFile& file, std::span<std::uint8_t> region, bool loop) {
    const platform::audio::WaveFormat format = file.getFormat();
    FillResult result;
    std::size_t& filled = result.filled;
    // Whether the reader gave anything since it was last rewound: a file that gives nothing right
    // after a rewind has no data to loop over.
    bool dataSinceRewind = true;
    while (filled < region.size()) {
        std::uint32_t delivered = 0;
        const auto wanted = static_cast<std::uint32_t>(region.size() - filled);
        if (!file.readWaveToBuffer(region.data() + filled, wanted, &delivered)) {
            // Bytes from the failing call are not counted and are overwritten with silence;
            // earlier ones stay.
            silenceFrom(region, filled, format);
            result.readOk = false;
            return result;
        }
        // The cap keeps filled within the region even if the reader reports more than was asked;
        // otherwise the remaining size would wrap around.
        filled += std::min<std::size_t>(delivered, wanted);
        if (delivered > 0) {
            dataSinceRewind = true;
            continue;
        }
        // With 400 bytes of data and a 1000-byte region, the reads give 400, 0, 400, 0, 200 with a
        // rewind at each 0. If nothing follows a rewind, the loop ends in silence instead of
        // running forever.
        result.rewindFailed = loop && dataSinceRewind && !file.rewind();
        if (!loop || !dataSinceRewind || result.rewindFailed) {
            silenceFrom(region, filled, format);
            result.ended = true;
            return result;
        }
        dataSinceRewind = false;
    }
    return result;
}

FillResult fillLockFromFile(SoundFile& file, const BufferLock& lock, bool loop) {
    FillResult result = fillFromFile(file, lock.first(), loop);
    if (lock.second().empty()) {
        return result;
    }
    // The second part continues where the first stopped, but only if the reader neither failed nor
    // ended; otherwise it is silenced whole.
    if (result.readOk && !result.ended) {
        return fillFromFile(file, lock.second(), loop);
    }
    silenceFrom(lock.second(), 0, file.getFormat());
    return result;
}

} // namespace zolt::sound
