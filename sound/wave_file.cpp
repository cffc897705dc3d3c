/*
 * Opens a WAV file, checks its format and hands out its sample bytes piece by piece.
 * openWaveFile() closes what was open, readMMIO() checks the RIFF header and the fmt chunk, and
 * rewindWaveFile() then finds the data chunk and sets remaining_, which readWaveToBuffer() counts
 * down to 0. A failure while opening ends with the file closed, whereas a failed rewind or read
 * later on leaves it open. The class takes no lock, so a caller that shares it between threads has
 * to guard it, as StreamingSoundWave does with its mutex.
 */
#include "sound/wave_file.h"

#include "foundation/file_failure.h"
#include "foundation/zmessage_box.h"
#include "platform/riff/riff_files.h"
#include "platform/unicode.h"

#include <algorithm>
#include <array>
#include <string>

using namespace platform::riff;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

constexpr FourCC FOURCC_WAVE = makeFourCC('W', 'A', 'V', 'E');
constexpr FourCC FOURCC_FMT = makeFourCC('f', 'm', 't', ' ');
constexpr FourCC FOURCC_DATA = makeFourCC('d', 'a', 't', 'a');
constexpr std::uint32_t PCM_FORMAT_BYTES = 16;

std::uint16_t little16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Bytes are joined low first, so 44 AC 00 00 gives 0xAC44, or 44100. Both halves become unsigned
// 32-bit before the shift, since the upper half as a plain int could be shifted into the sign bit.
std::uint32_t little32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(little16(bytes)) | static_cast<std::uint32_t>(little16(bytes + 2))
                                                             << 16;
}

// The layouts the device plays: PCM, mono or stereo, 8 or 16 bits, frames of exactly those samples.
bool isPlayableLayout(const platform::audio::WaveFormat& format) {
    // For 16-bit stereo the frame must be 2 * 16 / 8 = 4 bytes. The check also rules out a
    // blockAlign of 0, by which rewindWaveFile() would otherwise divide.
    return (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8 && format.samplesPerSec > 0;
}

} // namespace

WaveFile::~WaveFile() {
    close();
}

bool WaveFile::open(const char16_t* path) {
    return openWaveFile(path);
}

bool WaveFile::open(const char* path) {
    if (!path) {
        return openWaveFile(nullptr);
    }
    const std::u16string wide = platform::fromUtf8(path);
    return openWaveFile(wide.c_str());
}

bool WaveFile::openWaveFile(const char16_t* path) {
    close();
    if (!path) {
        ZMessageBox::error(u"WaveFile.openWaveFile()", u"ファイル名が指定されていません。");
        return false;
    }
    platform::files::FileError error = platform::files::FileError::none;
    handle_ = riffFiles().open(path, &error);
    if (!handle_) {
        ZMessageBox::error(u"openWaveFile().ファイルが開けません。", io::pathWithReason(path, error).c_str());
        return false;
    }
    if (!readMMIO()) {
        close();
        ZMessageBox::error(u"WaveFile.open()", u"readMMIO()に失敗しました。");
        return false;
    }
    if (!rewindWaveFile()) {
        ZMessageBox::error(u"ちゃんと読み込めて…ない！？");
        close();
        return false;
    }
    return true;
}

// Returns false so that a check can report, close and give up in one statement. handle_ is null
// afterwards, so callers must return at once without touching it.
bool WaveFile::failRead(const char16_t* text) {
    ZMessageBox::error(text);
    close();
    return false;
}

bool WaveFile::readMMIO() {
    format_ = {};
    if (!descendIntoRiff()) {
        return failRead(u"チャンク進入エラー");
    }
    if (riffChunk_.id != FOURCC_RIFF || riffChunk_.formType != FOURCC_WAVE) {
        return failRead(u"有効なファイルでありません。");
    }
    ChunkInfo fmtChunk;
    fmtChunk.id = FOURCC_FMT;
    if (handle_->descend(fmtChunk, &riffChunk_, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return failRead(u"fmtチャンクが見つかりませんでした。");
    }
    // A longer fmt chunk is accepted: only its first 16 bytes are read, and ascend() then leaves
    // the chunk past whatever follows them.
    if (fmtChunk.size < PCM_FORMAT_BYTES) {
        return failRead(u"PCM_Waveフォーマットでありません。");
    }
    if (!readFormatChunk()) {
        return false;
    }
    if (handle_->ascend(fmtChunk) != MMSYSERR_NOERROR) {
        return failRead(u"fmtチャンクから抜け出せませんでした…");
    }
    return true;
}

// The first chunk of the file, which must be RIFF; a RIFF size beyond the end of a truncated file
// is cut to what the file holds.
bool WaveFile::descendIntoRiff() {
    riffChunk_ = {};
    return handle_->descend(riffChunk_, nullptr, RIFF_CLIP_TRUNCATED) == MMSYSERR_NOERROR;
}

bool WaveFile::readFormatChunk() {
    std::array<std::uint8_t, PCM_FORMAT_BYTES> bytes{};
    if (handle_->read(bytes.data(), PCM_FORMAT_BYTES) != static_cast<std::int32_t>(PCM_FORMAT_BYTES)) {
        return failRead(u"fmtチャンク読み出しに失敗しました。");
    }
    platform::audio::WaveFormat format{little16(bytes.data()),
                                       little16(bytes.data() + 2),
                                       little32(bytes.data() + 4),
                                       little32(bytes.data() + 8),
                                       little16(bytes.data() + 12),
                                       little16(bytes.data() + 14),
                                       0};
    if (format.formatTag != platform::audio::WAVE_FORMAT_PCM) {
        return failRead(u"PCMフォーマットじゃないよぉ…");
    }
    if (!isPlayableLayout(format)) {
        return failRead(u"PCM_Waveフォーマットでありません。");
    }
    // The sounds size their buffers from the rate and the frame size; a stated rate of bytes that
    // disagrees with them is replaced.
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    format_ = format;
    return true;
}

bool WaveFile::rewind() {
    return rewindWaveFile();
}

bool WaveFile::rewindQuietly() {
    return rewindWaveFile(false);
}

bool WaveFile::rewindWaveFile(bool report) {
    if (!handle_) {
        return false;
    }
    const auto fail = [report](const char16_t* text) {
        if (report) {
            ZMessageBox::error(u"rewindWaveFile()", text);
        }
        return false;
    };
    // The RIFF chunk's data begins with the four-byte form type, so + 4 lands on the first chunk
    // inside it. Starting there finds the data chunk wherever earlier reads had left the file.
    if (handle_->seek(static_cast<std::int32_t>(riffChunk_.dataOffset + 4), SEEK_FROM_START) == -1) {
        return fail(u"波形データの頭だしに失敗しました…");
    }
    if (!findDataChunk()) {
        return fail(u"チャンクのデータ部に進入できませんでした。");
    }
    // Only whole sample frames are played.
    dataChunk_.size -= dataChunk_.size % format_.blockAlign;
    // With 4-byte frames a data chunk of 1003 bytes counts as 1000; the cut size is also what
    // getTotalDataSize() returns.
    remaining_ = dataChunk_.size;
    return true;
}

// A data chunk that runs past the end of a truncated file is cut to what the file holds.
bool WaveFile::findDataChunk() {
    // Searched into a local, so that a failed search leaves the earlier dataChunk_ as it was.
    ChunkInfo chunk;
    chunk.id = FOURCC_DATA;
    if (handle_->descend(chunk, &riffChunk_, MMIO_FINDCHUNK | RIFF_CLIP_TRUNCATED) != MMSYSERR_NOERROR) {
        return false;
    }
    dataChunk_ = chunk;
    return true;
}

bool WaveFile::readWaveToBuffer(std::uint8_t* destination, std::uint32_t length, std::uint32_t* delivered) {
    if (!handle_ || !destination || !delivered) {
        return false;
    }
    *delivered = 0;
    // With 1000 bytes left, a request for 4096 delivers 1000. The next one returns true with 0
    // delivered, which is how a caller sees the end; false means an error.
    length = std::min(length, remaining_);
    if (length == 0) {
        return true;
    }
    const std::int32_t read = handle_->read(destination, static_cast<std::int32_t>(length));
    if (read != static_cast<std::int32_t>(length)) {
        ZMessageBox::error(u"WaveFile::readWaveToBuffer()", u"不正なEOFが検出されました");
        return false;
    }
    remaining_ -= length;
    *delivered = length;
    return true;
}

bool WaveFile::close() {
    if (!handle_) {
        return false;
    }
    handle_.reset();
    format_ = {};
    remaining_ = 0;
    dataChunk_ = {};
    riffChunk_ = {};
    return true;
}

} // namespace zolt::sound
