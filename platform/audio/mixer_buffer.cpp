/*
 * Implements the DirectSound-style calls on secondary and primary buffers. A secondary buffer
 * keeps its voice registered with the mixer for its whole life; calls change that voice under the
 * mixer's lock, and the next block mixed picks the change up. In the HResult calls defined here
 * enterCall runs first, and a failure it returns ends the call before arguments are checked or
 * state changes. Sample data is written through a staging copy: lock fills it, unlock commits it.
 * The primary buffer has no voice and works only on the shared device settings.
 */
#include "platform/audio/mixer_buffer.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

// The blockAlign check (16-bit stereo: 2 * 16 / 8 = 4) also rules out zero, which matters because
// frame counts and cursor positions divide by it. Mixing treats a width other than 8 as 16 bits
// and a channel count other than 1 as stereo, so it relies on this check.
bool isPlayableFormat(const WaveFormat& format) {
    return format.formatTag == WAVE_FORMAT_PCM && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8 &&
           format.samplesPerSec >= DSBFREQUENCY_MIN && format.samplesPerSec <= DSBFREQUENCY_MAX;
}

// Forwards to the buffer through a plain reference, so it must not be used after the buffer is
// destroyed.
class MixerBuffer::Notify final : public SoundNotify {
public:
    explicit Notify(MixerBuffer& buffer) : buffer_(buffer) {}
    HResult setNotificationPositions(std::span<const PositionNotify> positions) override {
        return buffer_.setNotificationPositions(positions);
    }

private:
    MixerBuffer& buffer_;
};

MixerBuffer::MixerBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<SampleMemory> memory,
                         std::uint32_t flags, std::shared_ptr<AudioCallScript> script)
    : mixer_(std::move(mixer)), script_(std::move(script)) {
    voice_.memory = std::move(memory);
    voice_.flags = flags;
    voice_.frequency = voice_.memory->format.samplesPerSec;
    const auto guard = mixer_->lock();
    // Added last, since the mixer may read the voice as soon as the lock is released. It keeps the
    // voice's address, so the buffer must stay where it is.
    mixer_->addVoice(voice_);
}

MixerBuffer::~MixerBuffer() {
    // Waits for a block in progress, so the voice is not destroyed while the mixer is reading it.
    const auto guard = mixer_->lock();
    mixer_->removeVoice(voice_);
}

std::unique_ptr<MixerBuffer> MixerBuffer::duplicate() {
    auto copy = std::make_unique<MixerBuffer>(mixer_, voice_.memory, voice_.flags, script_);
    // Taken only now because the constructor above takes the same non-recursive lock itself.
    const auto guard = mixer_->lock();
    copy->voice_.volume = voice_.volume;
    copy->voice_.pan = voice_.pan;
    copy->voice_.frequency = voice_.frequency;
    copy->updateGains();
    return copy;
}

void MixerBuffer::markLost() {
    const auto guard = mixer_->lock();
    mixer_->loseMemory(*voice_.memory);
}

HResult MixerBuffer::getStatus(std::uint32_t* status) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetStatus)) {
        return *failure;
    }
    if (!status) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    *status = statusOf(voice_);
    return DS_OK;
}

HResult MixerBuffer::getFormat(WaveFormat* format) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetFormat)) {
        return *failure;
    }
    if (!format) {
        return DSERR_INVALIDPARAM;
    }
    *format = voice_.memory->format;
    return DS_OK;
}

HResult MixerBuffer::setFormat(const WaveFormat&) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetFormat)) {
        return *failure;
    }
    return DSERR_INVALIDCALL;
}

HResult MixerBuffer::getCurrentPosition(std::uint32_t* playCursor, std::uint32_t* writeCursor) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetCurrentPosition)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    // The mixer reads at the play cursor when it mixes, so writing is safe from there on.
    if (playCursor) {
        *playCursor = cursorBytesOf(voice_);
    }
    if (writeCursor) {
        *writeCursor = cursorBytesOf(voice_);
    }
    return DS_OK;
}

HResult MixerBuffer::setCurrentPosition(std::uint32_t position) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetCurrentPosition)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    // A buffer whose size is not a whole number of frames plays only its whole frames.
    const std::uint32_t frame = position / voice_.memory->format.blockAlign;
    // With 4-byte frames and 10 bytes there are 2 whole frames: position 6 goes to frame 1, while
    // 9 lies inside the buffer but is refused as frame 2.
    if (position >= voice_.memory->bytes.size() || frame >= voice_.memory->frames()) {
        return DSERR_INVALIDPARAM;
    }
    voice_.position = std::uint64_t{frame} << 32;
    return DS_OK;
}

// Works on a copy so that the mixer goes on playing the old bytes until unlock commits the new
// ones, and the mixer's lock need not be held while the caller writes. The checks come before any
// state changes, so a refused call leaves an earlier lock intact. Each buffer has its own staging,
// so duplicates can be locked at the same time.
HResult MixerBuffer::lock(std::uint32_t offset, std::uint32_t bytes, void** part1, std::uint32_t* bytes1,
                          void** part2, std::uint32_t* bytes2, std::uint32_t flags) {
    if (auto failure = enterCall(script_.get(), AudioCall::Lock)) {
        return *failure;
    }
    if (!part1 || !bytes1) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    const auto size = static_cast<std::uint32_t>(voice_.memory->bytes.size());
    if (flags & DSBLOCK_FROMWRITECURSOR) {
        offset = cursorBytesOf(voice_);
    }
    if (flags & DSBLOCK_ENTIREBUFFER) {
        bytes = size;
    }
    if (offset >= size || bytes == 0 || bytes > size) {
        return DSERR_INVALIDPARAM;
    }
    if (voice_.memory->lost) {
        return DSERR_BUFFERLOST;
    }
    if (locked_) {
        return DSERR_INVALIDCALL;
    }
    // A range past the end wraps to the start: offset 900 and 300 bytes in a 1000-byte buffer give
    // parts of 100 and 200. They lie back to back in staging_.
    const std::uint32_t first = std::min(bytes, size - offset);
    const std::uint32_t second = bytes - first;
    if (second > 0 && (!part2 || !bytes2)) {
        return DSERR_INVALIDPARAM;
    }
    staging_.resize(bytes);
    const std::uint8_t* memory = voice_.memory->bytes.data();
    std::memcpy(staging_.data(), memory + offset, first);
    std::memcpy(staging_.data() + first, memory, second);
    locked_ = true;
    lockOffset_ = offset;
    lockBytes1_ = first;
    *part1 = staging_.data();
    *bytes1 = first;
    if (part2) {
        *part2 = second > 0 ? staging_.data() + first : nullptr;
    }
    if (bytes2) {
        *bytes2 = second;
    }
    return DS_OK;
}

HResult MixerBuffer::unlock(void* part1, std::uint32_t bytes1, void* part2, std::uint32_t bytes2) {
    if (auto failure = enterCall(script_.get(), AudioCall::Unlock)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    const std::uint32_t secondLocked = static_cast<std::uint32_t>(staging_.size()) - lockBytes1_;
    // The pointers must be the ones lock returned, but the counts may be smaller, and only that
    // many bytes are committed. A second count of 0 makes part2 irrelevant.
    const bool partsMatch =
        part1 == staging_.data() && bytes1 <= lockBytes1_ &&
        (bytes2 == 0 || (part2 == staging_.data() + lockBytes1_ && bytes2 <= secondLocked));
    if (!locked_ || !partsMatch) {
        return DSERR_INVALIDPARAM;
    }
    // A mismatch above leaves the lock in place, so the caller can try again; lost memory ends the
    // lock and drops the changes.
    locked_ = false;
    if (voice_.memory->lost) {
        return DSERR_BUFFERLOST;
    }
    std::uint8_t* memory = voice_.memory->bytes.data();
    std::memcpy(memory + lockOffset_, staging_.data(), bytes1);
    std::memcpy(memory, staging_.data() + lockBytes1_, bytes2);
    return DS_OK;
}

HResult MixerBuffer::play(std::uint32_t flags) {
    if (auto failure = enterCall(script_.get(), AudioCall::Play)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    if (voice_.memory->lost) {
        return DSERR_BUFFERLOST;
    }
    // The position is left alone: a stopped voice resumes where it was, and a playing one just
    // takes the new looping flag, so play without it lets a loop run out.
    voice_.playing = true;
    voice_.looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HResult MixerBuffer::stop() {
    if (auto failure = enterCall(script_.get(), AudioCall::Stop)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    Mixer::stopVoice(voice_);
    return DS_OK;
}

// Volume is 0 or negative and lowers both sides; a positive pan lowers only the left, a negative
// one only the right. Volume -600 with pan 1000 gives left 0.501 * 0.316 = 0.158 and right 0.501.
// The caller holds the lock, as the mixer reads both gains.
void MixerBuffer::updateGains() {
    voice_.leftGain = attenuationGain(-voice_.volume) * attenuationGain(std::max(voice_.pan, 0));
    voice_.rightGain = attenuationGain(-voice_.volume) * attenuationGain(std::max(-voice_.pan, 0));
}

HResult MixerBuffer::setVolume(std::int32_t volume) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetVolume)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLVOLUME)) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    voice_.volume = volume;
    updateGains();
    return DS_OK;
}

HResult MixerBuffer::getVolume(std::int32_t* volume) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetVolume)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLVOLUME)) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (!volume) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    *volume = voice_.volume;
    return DS_OK;
}

HResult MixerBuffer::setPan(std::int32_t pan) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetPan)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLPAN)) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    voice_.pan = pan;
    updateGains();
    return DS_OK;
}

HResult MixerBuffer::getPan(std::int32_t* pan) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetPan)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLPAN)) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (!pan) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    *pan = voice_.pan;
    return DS_OK;
}

HResult MixerBuffer::setFrequency(std::uint32_t frequency) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetFrequency)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLFREQUENCY)) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (frequency != DSBFREQUENCY_ORIGINAL &&
        (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    // The mixer derives its step from this at each block, so the pitch changes from the next one
    // without moving the position.
    voice_.frequency = frequency == DSBFREQUENCY_ORIGINAL ? voice_.memory->format.samplesPerSec : frequency;
    return DS_OK;
}

HResult MixerBuffer::getFrequency(std::uint32_t* frequency) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetFrequency)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLFREQUENCY)) {
        return DSERR_CONTROLUNAVAIL;
    }
    if (!frequency) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    *frequency = voice_.frequency;
    return DS_OK;
}

HResult MixerBuffer::restore() {
    if (auto failure = enterCall(script_.get(), AudioCall::Restore)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    SampleMemory& memory = *voice_.memory;
    // Overwrites the old contents with silence, so the caller must fill the memory again.
    // Duplicates share the memory and become playable with it; a buffer that is not lost is left
    // untouched.
    if (memory.lost) {
        std::fill(memory.bytes.begin(), memory.bytes.end(), memory.silence());
        memory.lost = false;
        voice_.position = 0;
    }
    return DS_OK;
}

HResult MixerBuffer::queryNotify(std::unique_ptr<SoundNotify>& notify) {
    if (auto failure = enterCall(script_.get(), AudioCall::QueryNotify)) {
        return *failure;
    }
    if (!(voice_.flags & DSBCAPS_CTRLPOSITIONNOTIFY)) {
        return DSERR_NOINTERFACE;
    }
    notify = std::make_unique<Notify>(*this);
    return DS_OK;
}

HResult MixerBuffer::setNotificationPositions(std::span<const PositionNotify> positions) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetNotificationPositions)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    const auto size = voice_.memory->bytes.size();
    // Checked as a whole before anything is stored, so one bad entry leaves the old list in force.
    // The mixer calls set on the events without a null check and relies on this test.
    const bool valid = std::all_of(positions.begin(), positions.end(), [size](const PositionNotify& notify) {
        return notify.event && (notify.offset == DSBPN_OFFSETSTOP || notify.offset < size);
    });
    if (!valid) {
        return DSERR_INVALIDPARAM;
    }
    if (voice_.playing) {
        return DSERR_INVALIDCALL;
    }
    // Reached only while the voice is stopped. Replaces the whole list, so an empty span removes
    // all notifications.
    voice_.notifications.assign(positions.begin(), positions.end());
    return DS_OK;
}

PrimaryBuffer::PrimaryBuffer(std::shared_ptr<Mixer> mixer, std::shared_ptr<DeviceSettings> settings,
                             std::shared_ptr<AudioCallScript> script)
    : mixer_(std::move(mixer)), settings_(std::move(settings)), script_(std::move(script)) {}

HResult PrimaryBuffer::getStatus(std::uint32_t* status) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetStatus)) {
        return *failure;
    }
    if (!status) {
        return DSERR_INVALIDPARAM;
    }
    *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
    return DS_OK;
}

HResult PrimaryBuffer::getFormat(WaveFormat* format) {
    if (auto failure = enterCall(script_.get(), AudioCall::GetFormat)) {
        return *failure;
    }
    if (!format) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    *format = settings_->primaryFormat;
    return DS_OK;
}

HResult PrimaryBuffer::setFormat(const WaveFormat& format) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetFormat)) {
        return *failure;
    }
    const auto guard = mixer_->lock();
    // The level is tested first, so below priority even an unplayable format reports the missing
    // level.
    if (settings_->cooperativeLevel < DSSCL_PRIORITY) {
        return DSERR_PRIOLEVELNEEDED;
    }
    // The byte rate must agree too: 44100 Hz with 4-byte frames needs 176400.
    if (!isPlayableFormat(format) || format.avgBytesPerSec != format.samplesPerSec * format.blockAlign) {
        return DSERR_BADFORMAT;
    }
    // The mixer always plays at 44.1 kHz 16-bit stereo; the format is kept for those who read it back.
    settings_->primaryFormat = format;
    return DS_OK;
}

} // namespace platform::audio
