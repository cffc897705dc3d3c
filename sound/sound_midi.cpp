/*
 * Plays one MIDI segment through the loader and performance of the sound device. read must come
 * first: it loads the segment and downloads it to the performance, and playing throws when that
 * download failed. play and togglePause both start the music through playSegment and differ in the
 * start position they pass. When read found no device, play, stop and togglePause return false
 * without touching the performance.
 */
#include "sound/sound_midi.h"

#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/zstring.h"
#include "sound/zdirect_audio.h"

using namespace platform::midi;
using platform::failed;

namespace zolt::sound {

namespace {

const char16_t* const NOT_DOWNLOADED = u"MIDIがダウンロードできていません。";
const char16_t* const NOT_A_SONG = u"演奏できるMIDIファイルではありません。";

// The path and why it gave no segment: the file system's reason when the file could not be read, or
// that its bytes are no song the synthesiser can play (not a Standard MIDI File, or one of no length).
std::u16string pathWithCause(const char16_t* path, platform::HResult loaded,
                             platform::files::FileError error) {
    if (loaded == DMUS_E_UNSUPPORTED_STREAM) {
        return io::shownPath(path) + u"：" + NOT_A_SONG;
    }
    return io::pathWithReason(path, error);
}

} // namespace

SoundMIDI::~SoundMIDI() {
    SoundMIDI::release();
}

Performance* SoundMIDI::performance() const {
    return device_ ? device_->getPerformance() : nullptr;
}

bool SoundMIDI::read(ZDirectAudio* device, const char16_t* path, int) {
    noDevice_ = !device || !device->getDirectSound() || !device->getLoader() || !device->getPerformance();
    if (noDevice_) {
        return false;
    }
    // Runs while device_ still names the previous device, so the old segment is unloaded from the
    // performance it was downloaded to.
    release();
    device_ = device;
    if (!path) {
        throw excp::FileNotFoundException(u"");
    }
    platform::files::FileError error = platform::files::FileError::none;
    const platform::HResult loaded = device->getLoader()->loadSegmentFromFile(path, segment_, &error);
    if (failed(loaded) || !segment_) {
        segment_.reset();
        throw excp::FileNotFoundException(pathWithCause(path, loaded, error).c_str());
    }
    const ZString lowered = ZString(path).toLowerCase();
    if (lowered.indexOf(u"mid") >= 0 || lowered.indexOf(u"rmi") >= 0) {
        // Has to precede the download, which relies on this setting to choose the instruments of a
        // Standard MIDI File.
        if (failed(segment_->setStandardMidiFile())) {
            throw excp::Exception(u"セグメントにパラメータを設定できませんでした。");
        }
    }
    // A failed download does not fail the read; it shows later, when play throws.
    downloaded_ = !failed(performance()->download(*segment_));
    return true;
}

bool SoundMIDI::isPlaying() {
    if (noDevice_ || !segment_ || !performance()) {
        return false;
    }
    // S_FALSE, the answer for a segment that is not playing, is a success code as well, so the
    // result is compared with S_OK itself.
    return performance()->isPlaying(segment_.get()) == platform::S_OK;
}

void SoundMIDI::setVolume(int percentage) {
    volume_ = clampVolume(percentage);
    if (!noDevice_ && performance()) {
        performance()->setMasterVolume(volumeToHundredths(volume_));
    }
}

void SoundMIDI::playSegment(MusicTime start) {
    if (!downloaded_) {
        throw excp::Exception(NOT_DOWNLOADED);
    }
    segment_->setRepeats(loop_ ? DMUS_SEG_REPEAT_INFINITE : 0);
    segment_->setStartPoint(start);
    std::unique_ptr<SegmentState> state;
    if (!failed(performance()->playSegment(*segment_, DMUS_SEGF_BEAT, &state))) {
        segmentState_ = std::move(state);
    }
}

bool SoundMIDI::play(bool loop) {
    if (noDevice_) {
        return false;
    }
    // At volume 0 nothing is started, and raising the volume later does not start it. The test
    // precedes the download check, so a silent play does not throw.
    if (volume_ == 0) {
        return true;
    }
    if (!downloaded_) {
        throw excp::Exception(NOT_DOWNLOADED);
    }
    setLoop(loop);
    playSegment(0);
    return true;
}

bool SoundMIDI::stop() {
    if (noDevice_) {
        return false;
    }
    if (isPlaying()) {
        performance()->stop();
    }
    return true;
}

bool SoundMIDI::togglePause() {
    if (noDevice_) {
        return false;
    }
    if (!downloaded_) {
        return true;
    }
    if (isPlaying()) {
        // The music stops only if its position could be read, so that the next toggle has a place
        // to resume from.
        if (segmentState_ && !failed(segmentState_->getSeek(&pausedSeek_))) {
            stop();
        }
        return true;
    }
    playSegment(pausedSeek_);
    pausedSeek_ = 0;
    return true;
}

bool SoundMIDI::resetStartPoint() {
    if (segment_) {
        segment_->setStartPoint(0);
    }
    return true;
}

void SoundMIDI::release() {
    if (!device_) {
        return;
    }
    stop();
    // Unloading needs the segment, so it comes before the reset.
    if (downloaded_ && segment_ && performance()) {
        performance()->unload(*segment_);
    }
    downloaded_ = false;
    segment_.reset();
    segmentState_.reset();
}

} // namespace zolt::sound
