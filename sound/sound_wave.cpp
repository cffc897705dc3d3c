/*
 * Loads a WAV file into a sound buffer and its duplicates, and supplies the restore, fill, choose
 * and play steps that the Ogg and streaming sounds reuse. A play goes from chooseBuffer to
 * prepareBuffer, which restores a lost buffer and refills it, and then to playPrepared, which sets
 * volume and pan and starts it. Refills go through the virtual fillupBuffer and reader, so a
 * subclass can put its own file behind the same path. The source file is therefore kept open until
 * release.
 */
#include "sound/sound_wave.h"

#include "foundation/file_failure.h"
#include "foundation/standard_rand.h"
#include "foundation/zmessage_box.h"
#include "sound/buffer_fill.h"
#include "sound/wave_file.h"
#include "sound/zdirect_audio.h"

#include <chrono>
#include <string>
#include <thread>

using namespace platform::audio;
using platform::failed;
using platform::HResult;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

constexpr std::uint32_t BUFFER_FLAGS =
    DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;
// With the pause below, a lost buffer blocks its caller for about half a second at most before the
// failure box: 50 tries of 10 ms.
constexpr int RESTORE_TRIES = 50;
constexpr auto RESTORE_PAUSE = std::chrono::milliseconds(10);
constexpr const char16_t* NO_DATA = u"バッファーにデータがありません。";

std::u16string describePlayError(HResult result) {
    switch (result) {
    case DSERR_BUFFERLOST:
        return u"DSERR_BUFFERLOST(バッファメモリが失われました。)";
    case DSERR_INVALIDCALL:
        return u"DSERR_INVALIDCALL(このオブジェクトの現在の状態では、この関数は有効ではありません。)";
    case DSERR_INVALIDPARAM:
        return u"DSERR_INVALIDPARAM(無効なパラメータが関数に渡されました。)";
    case DSERR_PRIOLEVELNEEDED:
        return u"DSERR_PRIOLEVELNEEDED(関数を成功させるために必要な優先レベルを持っていません。)";
    default:
        return u"";
    }
}

} // namespace

SoundWave::~SoundWave() {
    // The qualified name runs this class's release; the subclass parts are already destroyed here,
    // so each subclass destructor calls its own.
    SoundWave::release();
}

SoundBuffer* SoundWave::getBuffer(int index) const {
    if (index < 0 || index >= static_cast<int>(buffers_.size())) {
        return nullptr;
    }
    return buffers_[static_cast<std::size_t>(index)].get();
}

bool SoundWave::read(ZDirectAudio* device, const char16_t* path, int bufferCount) {
    constexpr const char16_t* caption = u"SoundWave.read()";
    if (deviceIsMissing(device)) {
        return false;
    }
    if (!path) {
        ZMessageBox::error(caption, u"ファイル名が指定されていません。");
        return false;
    }
    release();
    auto file = std::make_unique<WaveFile>();
    if (!file->open(path) || file->getDataSize() == 0) {
        ZMessageBox::error(caption, io::namingFile(u"WaveFileを読み込めませんでした。", path).c_str());
        return false;
    }
    // Size and format are taken before the move, after which the local pointer is null.
    const std::uint32_t bytes = file->getDataSize();
    const WaveFormat format = file->getFormat();
    file_ = std::move(file);
    if (!createBuffers(*device->getDirectSound(), format, bytes, BUFFER_FLAGS, bufferCount, caption,
                       io::namingFile(u"CreateSoundWaveBuffer()に失敗しました。", path).c_str())) {
        file_.reset();
        return false;
    }
    fillupBuffer(buffers_.front().get(), false);
    return true;
}

bool SoundWave::createBuffers(SoundDevice& device, const WaveFormat& format, std::uint32_t bytes,
                              std::uint32_t flags, int count, const char16_t* caption,
                              const char16_t* failure) {
    const BufferDescription description{BUFFER_DESCRIPTION_SIZE, flags, bytes, &format};
    // The set is built aside and moved into the member only when complete, so a failure half-way
    // leaves buffers_ and bufferBytes_ as they were.
    std::vector<std::unique_ptr<SoundBuffer>> created(1);
    if (failed(device.createSoundBuffer(description, created.front())) || !created.front()) {
        ZMessageBox::error(caption, failure);
        return false;
    }
    // The count includes the first buffer: 3 makes two duplicates, while 1, 0 or a negative count
    // makes none.
    for (int index = 1; index < count; ++index) {
        std::unique_ptr<SoundBuffer> duplicate;
        if (failed(device.duplicateSoundBuffer(*created.front(), duplicate)) || !duplicate) {
            ZMessageBox::error(caption, failure);
            return false;
        }
        created.push_back(std::move(duplicate));
    }
    buffers_ = std::move(created);
    bufferBytes_ = bytes;
    return true;
}

// Tells an intact buffer from a restored one because DirectSound gives back the memory but not the
// samples: after restored, the caller must fill the buffer before it is heard.
SoundWave::Restored SoundWave::restoreBuffer(SoundBuffer* buffer) {
    constexpr const char16_t* caption = u"SoundWave::restoreBuffer()";
    if (!buffer) {
        ZMessageBox::error(caption, u"NULL指定しないでよ(///)！！");
        return Restored::failed;
    }
    std::uint32_t status = 0;
    if (failed(buffer->getStatus(&status))) {
        ZMessageBox::error(caption, u"GetStatus()に失敗しました。");
        return Restored::failed;
    }
    if (!(status & DSBSTATUS_BUFFERLOST)) {
        return Restored::intact;
    }
    for (int attempt = 0; attempt < RESTORE_TRIES; ++attempt) {
        const HResult result = buffer->restore();
        // Only a buffer that is still lost is worth another try. Any other error leaves the loop
        // for the box at once.
        if (result != DSERR_BUFFERLOST) {
            if (failed(result)) {
                break;
            }
            return Restored::restored;
        }
        std::this_thread::sleep_for(RESTORE_PAUSE);
    }
    ZMessageBox::error(caption, u"Restore()に失敗しました。");
    return Restored::failed;
}

bool SoundWave::fillupBuffer(SoundBuffer* buffer, bool loop) {
    return fillWhole(buffer, loop, u"SoundWave.fillupBuffer()");
}

bool SoundWave::fillWhole(SoundBuffer* buffer, bool loop, const char16_t* caption) {
    if (!buffer) {
        ZMessageBox::error(u"バッファーないよ？");
        return false;
    }
    // A lost buffer cannot be locked, so the restore comes first. Restored and intact are treated
    // alike, since the whole buffer is written below anyway.
    if (restoreBuffer(buffer) == Restored::failed) {
        ZMessageBox::error(caption, u"restoreBuffer()に失敗しました。");
        return false;
    }
    const BufferLock lock(*buffer, 0, bufferBytes_);
    if (!lock.locked()) {
        ZMessageBox::error(caption, u"バッファのロック失敗しました。");
        return false;
    }
    SoundFile* file = reader();
    // The rewind makes the fill independent of where an earlier read left the file. A missing
    // reader, a failed rewind and a failed read share one box.
    if (!file || !file->rewind() || !fillLockFromFile(*file, lock, loop).readOk) {
        ZMessageBox::error(caption, u"readWaveToBuffer()失敗しました。");
        return false;
    }
    return true;
}

bool SoundWave::hasBuffers(const char16_t* caption) {
    if (buffers_.empty()) {
        ZMessageBox::error(caption, NO_DATA);
        return false;
    }
    return true;
}

bool SoundWave::isPlaying() {
    if (noDevice_ || !hasBuffers(u"SoundWave::isPlaying()")) {
        return false;
    }
    for (const auto& buffer : buffers_) {
        std::uint32_t status = 0;
        // A buffer whose status cannot be read counts as not playing.
        if (!failed(buffer->getStatus(&status)) && (status & DSBSTATUS_PLAYING)) {
            return true;
        }
    }
    return false;
}

void SoundWave::setVolume(int percentage) {
    // The percentage is kept as well as applied, so a volume set before read, when there are no
    // buffers, still takes effect at playPrepared.
    volume_ = clampVolume(percentage);
    for (const auto& buffer : buffers_) {
        buffer->setVolume(volumeToHundredths(volume_));
    }
}

void SoundWave::setPan(int pan) {
    // DirectSound takes pan in hundredths of a decibel from -10000 to 10000, so -50 is stored as
    // -5000. Nothing is clamped here; callers should stay within -100 to 100.
    pan_ = pan * 100;
    for (const auto& buffer : buffers_) {
        buffer->setPan(pan_);
    }
}

// The first idle buffer wins, in order of creation. A buffer whose status call fails is passed
// over, but the random choice below can still return it.
SoundBuffer* SoundWave::chooseBuffer() {
    for (const auto& buffer : buffers_) {
        std::uint32_t status = 0;
        if (!failed(buffer->getStatus(&status)) && !(status & DSBSTATUS_PLAYING)) {
            return buffer.get();
        }
    }
    if (buffers_.empty()) {
        return nullptr;
    }
    // The remainder keeps the index in range: with 3 buffers, a random 7 picks index 1. The empty
    // check above must stay ahead of it, or this would divide by zero.
    const auto index = static_cast<std::size_t>(util::standardRand()) % buffers_.size();
    return buffers_[index].get();
}

bool SoundWave::prepareBuffer(SoundBuffer& buffer, const char16_t* caption) {
    const Restored restored = restoreBuffer(&buffer);
    if (restored == Restored::failed) {
        ZMessageBox::error(caption, u"restoreBuffer()に失敗しました。");
        return false;
    }
    // Only a restored buffer is refilled; an intact one keeps its samples and its play position.
    // The fill is virtual, so an Ogg sound decodes its own file here.
    if (restored == Restored::restored && !fillupBuffer(&buffer, false)) {
        ZMessageBox::error(caption, u"fillupBuffer()に失敗しました。");
        return false;
    }
    return true;
}

bool SoundWave::startBuffer(SoundBuffer& buffer, bool looping, const char16_t* caption, bool describeError) {
    return prepareBuffer(buffer, caption) && playPrepared(buffer, looping, caption, describeError);
}

bool SoundWave::playPrepared(SoundBuffer& buffer, bool looping, const char16_t* caption, bool describeError) {
    // Both are set again at every start, which covers values stored while no buffer existed.
    buffer.setVolume(volumeToHundredths(volume_));
    buffer.setPan(pan_);
    const HResult result = buffer.play(looping ? DSBPLAY_LOOPING : 0);
    if (failed(result)) {
        std::u16string text = u"Play()に失敗しました。";
        if (describeError) {
            text += u"：" + describePlayError(result);
        }
        ZMessageBox::error(caption, text.c_str());
        return false;
    }
    return true;
}

bool SoundWave::play(bool loop) {
    constexpr const char16_t* caption = u"SoundWave::play()";
    if (noDevice_) {
        return false;
    }
    // A muted sound reports success without starting, and leaves the stored loop flag unchanged.
    if (volume_ == 0) {
        return true;
    }
    // The flag is stored before the checks below, so a call refused because the sound is playing
    // still changes what togglePause later passes to play.
    setLoop(loop);
    // Without buffers the isPlaying box comes first, then this one.
    if (isPlaying() || !hasBuffers(caption)) {
        return false;
    }
    SoundBuffer* buffer = chooseBuffer();
    if (!buffer) {
        ZMessageBox::error(caption, u"フリーなバッファーがありません。");
        return false;
    }
    return startBuffer(*buffer, loop_, caption, true);
}

bool SoundWave::togglePause() {
    if (noDevice_) {
        return false;
    }
    if (!isPlaying()) {
        // Resuming answers true whatever play answered; play reports its own failures.
        play(isLoop());
        return true;
    }
    // Stopping a DirectSound buffer leaves its position where it is, which is what lets a later
    // play go on from there.
    for (const auto& buffer : buffers_) {
        if (failed(buffer->stop())) {
            return false;
        }
    }
    return true;
}

// Stops without rewinding; a caller that wants the next play to begin at the start must also call
// reset.
bool SoundWave::stopAll(const char16_t* caption) {
    if (noDevice_ || !hasBuffers(caption)) {
        return false;
    }
    for (const auto& buffer : buffers_) {
        buffer->stop();
    }
    return true;
}

bool SoundWave::stop() {
    return stopAll(u"SoundWave::stop()");
}

bool SoundWave::resetAll(const char16_t* caption) {
    if (noDevice_ || !hasBuffers(caption)) {
        return false;
    }
    for (const auto& buffer : buffers_) {
        buffer->setCurrentPosition(0);
    }
    return true;
}

bool SoundWave::reset() {
    return resetAll(u"SoundWave::reset()");
}

// Can be called repeatedly and before any read, since it then finds nothing to stop. Volume, pan
// and the loop flag survive and apply to the next file.
void SoundWave::release() {
    for (const auto& buffer : buffers_) {
        buffer->stop();
    }
    buffers_.clear();
    bufferBytes_ = 0;
    file_.reset();
}

} // namespace zolt::sound
