/*
 * Decodes an Ogg file into one sound buffer and plays it through the helpers of SoundWave. read
 * opens the reader, creates the buffers from its format and size, and fills the first. The reader
 * stays open afterwards, because prepareBuffer comes back through fillupBuffer and reader() to
 * decode the file again when a buffer has lost its memory.
 */
#include "sound/sound_ogg.h"

#include "foundation/file_failure.h"
#include "foundation/zmessage_box.h"
#include "sound/zdirect_audio.h"

using namespace platform::audio;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

constexpr std::uint32_t BUFFER_FLAGS =
    DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;

} // namespace

SoundOgg::~SoundOgg() {
    SoundOgg::release();
}

bool SoundOgg::openReader(const char16_t* path, const char16_t* caption) {
    oggFile_ = std::make_unique<OggFile>();
    // A stream without data is refused here, before a buffer of zero bytes could be asked for.
    if (!oggFile_->open(path) || oggFile_->getFormat().formatTag != WAVE_FORMAT_PCM ||
        oggFile_->getDataSize() == 0) {
        ZMessageBox::error(
            caption, io::namingFile(u"OggFileを読み込めませんでした。", path, oggFile_->openError()).c_str());
        oggFile_.reset();
        return false;
    }
    return true;
}

bool SoundOgg::read(ZDirectAudio* device, const char16_t* path, int bufferCount) {
    constexpr const char16_t* caption = u"SoundOgg.read()";
    if (deviceIsMissing(device)) {
        return false;
    }
    if (!path) {
        ZMessageBox::error(caption, u"ファイル名が不正です。(全角は指定できません。)");
        return false;
    }
    // A null path returns before this, so it leaves the loaded sound alone; a file that cannot be
    // opened does not.
    release();
    if (!openReader(path, caption)) {
        return false;
    }
    if (!createBuffers(*device->getDirectSound(), oggFile_->getFormat(), oggFile_->getDataSize(),
                       BUFFER_FLAGS, bufferCount, caption, u"CreateSoundBuffer()に失敗しました。")) {
        oggFile_.reset();
        return false;
    }
    // DirectSound duplicates share the sample memory of the first buffer, so one fill serves them
    // all.
    fillupBuffer(buffers_.front().get(), false);
    return true;
}

bool SoundOgg::fillupBuffer(SoundBuffer* buffer, bool) {
    return fillWhole(buffer, false, u"SoundOgg.fillupBuffer()");
}

bool SoundOgg::play(bool loop) {
    constexpr const char16_t* caption = u"SoundOgg::play()";
    if (noDevice_) {
        return false;
    }
    if (volume_ == 0) {
        return true;
    }
    if (!hasBuffers(caption)) {
        return false;
    }
    // There is no isPlaying test as in SoundWave::play, so a second call overlaps the first on a
    // free buffer.
    SoundBuffer* buffer = chooseBuffer();
    if (!buffer) {
        ZMessageBox::error(caption, u"フリーなバッファーがありません。");
        return false;
    }
    if (!prepareBuffer(*buffer, caption)) {
        return false;
    }
    setLoop(loop);
    return playPrepared(*buffer, loop, caption, false);
}

bool SoundOgg::stop() {
    return stopAll(u"SoundOgg::stop()");
}

bool SoundOgg::reset() {
    return resetAll(u"SoundOgg::reset()");
}

void SoundOgg::release() {
    SoundWave::release();
    oggFile_.reset();
}

} // namespace zolt::sound
