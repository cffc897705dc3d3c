/*
 * Reads a whole Ogg file into memory and lets libvorbisfile decode it from there through
 * callbacks. Opening clears the old state, loads the bytes, opens the decoder and checks the
 * stream's format and length; a failure at one of these steps leaves the object closed.
 * readWaveToBuffer then pulls PCM in small pieces and, with looping on, seeks back to the start at
 * the end. The decoder holds a pointer to this object and reads fileBytes_ at filePosition_, so
 * nothing but the callbacks may change those two while it is open.
 */
#include "sound/ogg_file.h"

#include "foundation/zmessage_box.h"
#include "platform/files/whole_file.h"
#include "platform/unicode.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

using platform::audio::WAVE_FORMAT_PCM;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

constexpr int READ_CHUNK = 4096;
constexpr int LITTLE_ENDIAN_SAMPLES = 0;
// ov_read takes the sample width in bytes, so 2 means 16 bits.
constexpr int SIXTEEN_BITS = 2;
constexpr int SIGNED_SAMPLES = 1;

} // namespace

OggFile::OggFile() {
    std::memset(&decoder_, 0, sizeof decoder_);
}

OggFile::~OggFile() {
    clear();
}

bool OggFile::open(const char* path) {
    if (!path) {
        return openOggFile(nullptr);
    }
    const std::u16string wide = platform::fromUtf8(path);
    return openOggFile(wide.c_str());
}

bool OggFile::open(const char16_t* path) {
    return openOggFile(path);
}

std::size_t OggFile::readCallback(void* destination, std::size_t size, std::size_t count, void* source) {
    auto& self = *static_cast<OggFile*>(source);
    if (size == 0) {
        return 0;
    }
    // Cannot underflow, because reads and seeks keep the position at or below the size. Whole
    // items are copied: with 10 bytes left, size 4 and count 5, two items or 8 bytes go out.
    const std::size_t available = self.fileBytes_.size() - self.filePosition_;
    const std::size_t items = std::min(count, available / size);
    // An empty file holds no bytes at all (its data pointer is null): nothing to copy.
    if (items == 0) {
        return 0;
    }
    std::memcpy(destination, self.fileBytes_.data() + self.filePosition_, items * size);
    self.filePosition_ += items * size;
    return items;
}

int OggFile::seekCallback(void* source, ogg_int64_t offset, int origin) {
    auto& self = *static_cast<OggFile*>(source);
    const auto size = static_cast<ogg_int64_t>(self.fileBytes_.size());
    ogg_int64_t base = 0;
    if (origin == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(self.filePosition_);
    } else if (origin == SEEK_END) {
        base = size;
    }
    const ogg_int64_t target = base + offset;
    // A target equal to the size is allowed, because the library seeks to the end to learn the
    // file's length. For 1000 bytes, SEEK_END with offset 0 gives 1000, and offset 1 is refused.
    if (target < 0 || target > size) {
        return -1;
    }
    self.filePosition_ = static_cast<std::size_t>(target);
    return 0;
}

long OggFile::tellCallback(void* source) {
    return static_cast<long>(static_cast<OggFile*>(source)->filePosition_);
}

bool OggFile::openOggFile(const char16_t* path) {
    clear();
    if (!path) {
        ZMessageBox::error(u"OggFile.openOggFile()", u"ファイル名が指定されていません。");
        return false;
    }
    openError_ = platform::files::FileError::none;
    auto bytes = platform::files::readWholeFile(path, &openError_);
    if (!bytes) {
        return false;
    }
    fileBytes_ = std::move(*bytes);
    filePosition_ = 0;
    // The null entry is the close callback: the bytes belong to this object, so the library has
    // nothing to close.
    const ov_callbacks callbacks{readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(this, &decoder_, nullptr, 0, callbacks) != 0) {
        std::memset(&decoder_, 0, sizeof decoder_);
        fileBytes_.clear();
        return false;
    }
    // Set before the format check, since clear calls ov_clear only when this flag is on; otherwise
    // a refused stream would leak the decoder's memory.
    isOpen_ = true;
    if (!takeStreamFormat()) {
        clear();
        return false;
    }
    return true;
}

// Takes the format and the decoded size; refuses streams the device cannot play (more than two
// channels) and streams whose length is unknown, does not fit the 32-bit size, or is more than a
// stream of the file's size can decode to: the length is read from the last page, which claims what
// it likes, and the buffered sound makes a buffer of that size.
bool OggFile::takeStreamFormat() {
    const vorbis_info* info = ov_info(&decoder_, -1);
    // The library reports an error as a negative total, which the test below refuses.
    const ogg_int64_t frames = ov_pcm_total(&decoder_, -1);
    const auto mostFrames = static_cast<ogg_int64_t>(fileBytes_.size()) * MAX_FRAMES_PER_FILE_BYTE;
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || frames < 0 ||
        frames > mostFrames) {
        return false;
    }
    const auto channels = static_cast<std::uint16_t>(info->channels);
    // Two bytes per sample, in 64-bit arithmetic: 2646000 stereo frames, a minute at 44100 Hz,
    // make 10584000 bytes.
    const auto bytes = frames * channels * 2;
    if (bytes > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    format_ = platform::audio::pcmFormat(static_cast<std::uint32_t>(info->rate), channels, 16);
    format_.formatTag = WAVE_FORMAT_PCM;
    dataBytes_ = static_cast<std::uint32_t>(bytes);
    return true;
}

bool OggFile::rewind() {
    if (!isOpen_) {
        return true;
    }
    return ov_time_seek(&decoder_, 0.0) == 0;
}

bool OggFile::readWaveToBuffer(std::uint8_t* destination, std::uint32_t length, std::uint32_t* delivered) {
    if (!isOpen_) {
        return false;
    }
    if (!destination) {
        if (delivered) {
            *delivered = 0;
        }
        return false;
    }
    std::memset(destination, 0, length);
    std::uint32_t count = 0;
    // A wrap that is followed by no data at all means the stream decodes to nothing: stop there.
    bool dataSinceWrap = true;
    while (count < length) {
        const int wanted = static_cast<int>(std::min<std::uint32_t>(READ_CHUNK, length - count));
        int bitstream = 0;
        const long result = ov_read(&decoder_, reinterpret_cast<char*>(destination + count), wanted,
                                    LITTLE_ENDIAN_SAMPLES, SIXTEEN_BITS, SIGNED_SAMPLES, &bitstream);
        if (result > 0) {
            count += static_cast<std::uint32_t>(result);
            dataSinceWrap = true;
        } else if (result == OV_HOLE) {
            // A hole is a gap in the data after which decoding can go on, not the end of the
            // stream.
            continue;
        } else if (result == 0 && loop_ && dataSinceWrap && ov_time_seek(&decoder_, 0.0) == 0) {
            dataSinceWrap = false;
        } else {
            // Reached at the end without looping, after a failed seek or on a decoding error; the
            // rest of the buffer stays zero and count tells how much was decoded.
            break;
        }
    }
    if (delivered) {
        *delivered = count;
    }
    return true;
}

bool OggFile::close() {
    clear();
    return true;
}

void OggFile::clear() {
    if (isOpen_) {
        ov_clear(&decoder_);
    }
    isOpen_ = false;
    // Looping is switched off here, and opening calls clear, so setLoop has to follow open.
    loop_ = false;
    format_ = {};
    dataBytes_ = 0;
    std::memset(&decoder_, 0, sizeof decoder_);
    fileBytes_.clear();
    filePosition_ = 0;
}

} // namespace zolt::sound
