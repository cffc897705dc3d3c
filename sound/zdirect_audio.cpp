/*
 * Opens the sound device in a fixed order: the device itself, its cooperative level, the primary
 * format, and last the MIDI performance that plays into it. A sound step that fails shows a box
 * and ends create with false, while a MIDI step that fails throws out of it. Teardown runs the
 * other way round.
 */
#include "sound/zdirect_audio.h"

#include "foundation/zmessage_box.h"

using namespace platform::audio;
using platform::failed;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

constexpr WaveFormat PRIMARY_FORMAT = pcmFormat(MIX_RATE, MIX_CHANNELS, MIX_BITS);

} // namespace

ZDirectAudio::~ZDirectAudio() {
    // The base class destructor runs after directSound_ is gone, so the performance has to be
    // released here, while its device still exists.
    release();
}

bool ZDirectAudio::create(platform::window::WindowHandle* window) {
    constexpr const char16_t* caption = u"ZDirectAudio::create()";
    release();
    if (failed(audioSystem().createDevice(directSound_)) || !directSound_) {
        directSound_.reset();
        ZMessageBox::error(caption, u"DirectSoundインターフェースの生成に失敗しました。");
        return false;
    }
    if (failed(directSound_->setCooperativeLevel(window ? *window : nullptr, DSSCL_PRIORITY))) {
        ZMessageBox::error(caption, u"協調レベルの設定に失敗しました。");
        return false;
    }
    // setPrimaryBuffer has already shown a box for the step that failed, so the user sees two.
    if (!setPrimaryBuffer()) {
        ZMessageBox::error(caption, u"プライマリの設定に失敗しました。");
        return false;
    }
    return initializeDirectMusic(*directSound_);
}

bool ZDirectAudio::setPrimaryBuffer() {
    constexpr const char16_t* caption = u"ZDirectAudio::setPrimaryBuffer()";
    if (!directSound_) {
        return false;
    }
    // A primary buffer is described with size 0 and no format; setFormat gives it the format
    // afterwards.
    const BufferDescription description{BUFFER_DESCRIPTION_SIZE, DSBCAPS_PRIMARYBUFFER, 0, nullptr};
    std::unique_ptr<SoundBuffer> primary;
    if (failed(directSound_->createSoundBuffer(description, primary)) || !primary) {
        ZMessageBox::error(caption, u"プライマリバッファの生成に失敗しました。");
        return false;
    }
    if (failed(primary->setFormat(PRIMARY_FORMAT))) {
        ZMessageBox::error(caption, u"フォーマットの設定に失敗しました。");
        return false;
    }
    return true;
}

void ZDirectAudio::release() {
    // The performance plays into the device's mix, so it goes first.
    releaseDirectMusic();
    directSound_.reset();
}

} // namespace zolt::sound
