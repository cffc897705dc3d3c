/*
 * Streams a WAV file through a looping ring of equal segments, refilled by a thread that sleeps on
 * an event the buffer signals at the end of each segment. A wake does not say which segment ended,
 * so handleWaveStreamNotification works it out from the play cursor and refills up to there. play
 * rewinds the file, clears the ring's counters and fills the whole ring before it starts the
 * buffer. The counters, reader and buffer are shared with the thread under mutex_, which must not
 * be held while the thread is joined.
 */
#include "sound/streaming_sound_wave.h"

#include "foundation/file_failure.h"
#include "foundation/zmessage_box.h"
#include "sound/buffer_fill.h"
#include "sound/zdirect_audio.h"

#include <algorithm>
#include <array>
#include <span>

using namespace platform::audio;
using platform::failed;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

// Position notifications must be asked for when the buffer is created, or queryNotify and the
// positions set below would not work.
constexpr std::uint32_t STREAM_FLAGS = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                                       DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GLOBALFOCUS |
                                       DSBCAPS_GETCURRENTPOSITION2;
constexpr const char16_t* READ_CAPTION = u"StreamingSoundWave::read()";
constexpr const char16_t* PLAY_CAPTION = u"StreamingSoundWave::play()";
constexpr const char16_t* RESET_CAPTION = u"StreamingSoundWave::reset()";
constexpr const char16_t* NOTIFY_CAPTION = u"handleWaveStreamNotification()";

} // namespace

StreamingSoundWave::StreamingSoundWave() {
    // The thread exists before any file is read. It just waits, as no buffer can signal the event
    // yet.
    startThread();
}

StreamingSoundWave::~StreamingSoundWave() {
    StreamingSoundWave::release();
}

void StreamingSoundWave::notificationLoop() {
    while (true) {
        notifyEvent_->wait();
        // stopThread wakes the thread with the same event as the buffer, so the flag is tested
        // before the wake is taken for a notification, and before the mutex is needed.
        if (quitRequested_) {
            break;
        }
        const std::lock_guard lock(mutex_);
        handleWaveStreamNotification(isLoop());
        ++notifications_;
    }
}

void StreamingSoundWave::startThread() {
    quitRequested_ = false;
    threadRunning_ = true;
    notifyThread_ = std::thread([this] { notificationLoop(); });
}

void StreamingSoundWave::stopThread() {
    if (notifyThread_.joinable()) {
        // The flag must be set before the event: a thread woken first would see no quit, handle a
        // notification and wait again, and the join would hang.
        quitRequested_ = true;
        notifyEvent_->set();
        notifyThread_.join();
    }
    threadRunning_ = false;
}

void StreamingSoundWave::release() {
    // The join comes before the base release because a notification under way still uses the
    // buffer and the file.
    stopThread();
    SoundWave::release();
}

bool StreamingSoundWave::read(ZDirectAudio* device, const char16_t* path, int) {
    if (deviceIsMissing(device)) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    buffers_.clear();
    auto file = std::make_unique<WaveFile>();
    if (!path || !file->open(path) || file->getDataSize() == 0) {
        ZMessageBox::error(READ_CAPTION,
                           path ? io::namingFile(u"WaveFileの読み込みに失敗しました。", path).c_str()
                                : u"WaveFileの読み込みに失敗しました。");
        return false;
    }
    const WaveFormat format = file->getFormat();
    totalDataBytes_ = file->getTotalDataSize();
    file_ = std::move(file);
    // createStreamBuffer adds the buffer to the list only after its notifications are set, so a
    // failure leaves no half-prepared one to play.
    if (!createStreamBuffer(*device->getDirectSound(), format)) {
        buffers_.clear();
        file_.reset();
        return false;
    }
    fillWhole(buffers_.front().get(), false, u"SoundWave.fillupBuffer()");
    buffers_.front()->setCurrentPosition(0);
    // A sound read again after a release needs its thread again.
    if (!notifyThread_.joinable()) {
        startThread();
    }
    return true;
}

bool StreamingSoundWave::createStreamBuffer(SoundDevice& device, const WaveFormat& format) {
    const std::uint32_t align = format.blockAlign;
    // The ring holds about three seconds, divided evenly into segments.
    segmentBytes_ = format.samplesPerSec * align * 3 / SEGMENTS;
    // Rounds down to whole sample frames, but never below one: with 4-byte frames, 130 becomes 128
    // and 3 becomes 4 rather than 0. The notification code divides by this size, so it must not be
    // zero.
    segmentBytes_ = std::max(segmentBytes_ - segmentBytes_ % align, align);
    const std::uint32_t bytes = SEGMENTS * segmentBytes_;
    const BufferDescription description{BUFFER_DESCRIPTION_SIZE, STREAM_FLAGS, bytes, &format};
    std::unique_ptr<SoundBuffer> buffer;
    if (failed(device.createSoundBuffer(description, buffer)) || !buffer) {
        ZMessageBox::error(READ_CAPTION, u"CreateSoundBuffer()に失敗しました。");
        return false;
    }
    std::unique_ptr<SoundNotify> notify;
    if (failed(buffer->queryNotify(notify)) || !notify) {
        ZMessageBox::error(READ_CAPTION, u"QueryInterface()に失敗しました。");
        return false;
    }
    std::array<PositionNotify, SEGMENTS> positions;
    for (std::uint32_t k = 0; k < SEGMENTS; ++k) {
        // Each position is the last byte of its segment: with 1000-byte segments, 999, 1999 and so
        // on. All of them share one event.
        positions[k] = {(k + 1) * segmentBytes_ - 1, notifyEvent_};
    }
    // DirectSound accepts positions only while the buffer is stopped, as this new one is.
    if (failed(notify->setNotificationPositions(positions))) {
        ZMessageBox::error(READ_CAPTION, u"SetNotificationPositions()に失敗しました。");
        return false;
    }
    buffers_.push_back(std::move(buffer));
    bufferBytes_ = bytes;
    return true;
}

bool StreamingSoundWave::reset() {
    const std::lock_guard lock(mutex_);
    return resetStream();
}

// Puts the counters in the state that fits a ring filled from its start with the cursor at 0. It
// touches neither the file nor the buffer, so callers must bring those into line.
void StreamingSoundWave::restartRing() {
    lastPlayCursor_ = playedBytes_ = writeOffset_ = segmentFilled_ = 0;
    endReached_ = rewindFailing_ = false;
}

// Expects mutex_ to be held: reset takes it just for this call, and play calls it under its own
// lock.
bool StreamingSoundWave::resetStream() {
    restartRing();
    if (buffers_.empty() || !file_) {
        return false;
    }
    SoundBuffer* buffer = buffers_.front().get();
    const Restored restored = restoreBuffer(buffer);
    if (restored == Restored::failed) {
        ZMessageBox::error(RESET_CAPTION, u"restoreBuffer()に失敗しました。");
        return false;
    }
    if (restored == Restored::restored && !fillWhole(buffer, false, u"SoundWave.fillupBuffer()")) {
        ZMessageBox::error(RESET_CAPTION, u"fillupBuffer()に失敗しました。");
        return false;
    }
    file_->rewind();
    if (failed(buffer->setCurrentPosition(0))) {
        ZMessageBox::error(RESET_CAPTION, u"SetCurrentPosition()に失敗しました。");
        return false;
    }
    return true;
}

bool StreamingSoundWave::play(bool loop) {
    if (noDevice_) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    setLoop(loop);
    if (!hasBuffers(PLAY_CAPTION)) {
        return false;
    }
    if (!resetStream()) {
        ZMessageBox::error(PLAY_CAPTION, u"reset()に失敗しました。");
        return false;
    }
    SoundBuffer& buffer = *buffers_.front();
    // read filled the ring without looping, so it is filled again now that the loop choice is
    // known.
    if (!fillWhole(&buffer, loop, u"SoundWave.fillupBuffer()")) {
        ZMessageBox::error(PLAY_CAPTION, u"fillupBuffer()に失敗しました。");
        return false;
    }
    // At zero volume the stream is rewound and filled but not started, and the call still
    // succeeds.
    if (volume_ == 0) {
        return true;
    }
    // A stream that already plays has been rewound and refilled and goes on from the start.
    if (SoundWave::isPlaying() || !startBuffer(buffer, true, u"SoundWave::play()", true)) {
        ZMessageBox::error(PLAY_CAPTION, u"Sound::play()に失敗しました。");
        return false;
    }
    return true;
}

// Runs with mutex_ held. A false return leaves the segment position where it was, so the next
// notification takes up the same segment again.
bool StreamingSoundWave::handleWaveStreamNotification(bool loop) {
    if (buffers_.empty() || !file_) {
        return false;
    }
    SoundBuffer& buffer = *buffers_.front();
    const Restored restored = restoreBuffer(&buffer);
    if (restored == Restored::failed) {
        ZMessageBox::error(NOTIFY_CAPTION, u"restoreBuffer()に失敗しました。");
        return false;
    }
    if (restored == Restored::restored) {
        // The lost samples are replaced from the start of the file, so the counters start over
        // with them.
        restartRing();
        if (!fillWhole(&buffer, false, u"SoundWave.fillupBuffer()")) {
            ZMessageBox::error(NOTIFY_CAPTION, u"fillupBuffer()に失敗しました。");
            return false;
        }
        return true;
    }
    std::uint32_t cursor = 0;
    if (failed(buffer.getCurrentPosition(&cursor, nullptr))) {
        ZMessageBox::error(NOTIFY_CAPTION, u"GetCurrentPosition()に失敗しました。");
        return false;
    }
    // Every segment the cursor has wholly passed is refilled, so that wakes the event merged, or
    // that came late, still leave the ring in step with the cursor.
    const std::uint32_t cursorSegment = cursor / segmentBytes_;
    // The segment under the cursor is never written. In a ring of four 1000-byte segments, with
    // the write offset at 1000 and the cursor at 3200, segments 1 and 2 are refilled and the
    // offset ends at 3000.
    while (writeOffset_ / segmentBytes_ != cursorSegment) {
        if (!refillSegment(buffer, loop)) {
            return false;
        }
        writeOffset_ = (writeOffset_ + segmentBytes_) % bufferBytes_;
        ++refilledSegments_;
    }
    // Counts the bytes heard since the last look, across the wrap if needed: in a 4000-byte ring,
    // going from 3900 to 100 adds 200. This holds only if less than one full turn passed between
    // looks.
    playedBytes_ +=
        cursor >= lastPlayCursor_ ? cursor - lastPlayCursor_ : bufferBytes_ - lastPlayCursor_ + cursor;
    lastPlayCursor_ = cursor;
    // Reaching the end of the file means only that its last data is in the ring. The buffer runs
    // on until that much has been heard, and then stops.
    if (endReached_ && playedBytes_ >= totalDataBytes_) {
        buffer.stop();
    }
    return true;
}

bool StreamingSoundWave::refillSegment(SoundBuffer& buffer, bool loop) {
    const BufferLock lock(buffer, writeOffset_, segmentBytes_);
    if (!lock.locked()) {
        ZMessageBox::error(NOTIFY_CAPTION, u"Lock()に失敗しました。");
        return false;
    }
    // The segments tile the ring, so the lock never wraps.
    const std::span<std::uint8_t> segment = lock.first();
    // Once the file has ended, further segments get silence, or the ring would repeat old sound
    // until the stop.
    if (endReached_) {
        std::fill(segment.begin(), segment.end(), silenceOf(file_->getFormat()));
        return true;
    }
    // The reader stands at its end after a rewind that failed and was reported. The retry is quiet,
    // so that a rewind that keeps failing shows its boxes once and not at every notification; a
    // stream that no longer loops simply ends.
    if (rewindFailing_) {
        // The cast holds because read puts nothing but a WaveFile into file_.
        if (loop && !static_cast<WaveFile&>(*file_).rewindQuietly()) {
            return false;
        }
        rewindFailing_ = false;
    }
    // A refill that failed part-way goes on behind what it had filled, so no data is lost.
    const FillResult result = fillFromFile(*file_, segment.subspan(segmentFilled_), loop);
    segmentFilled_ += static_cast<std::uint32_t>(result.filled);
    if (!result.readOk) {
        ZMessageBox::error(NOTIFY_CAPTION, u"readWaveToBuffer()に失敗しました。");
        return false;
    }
    if (result.rewindFailed) {
        rewindFailing_ = true;
        ZMessageBox::error(NOTIFY_CAPTION, u"rewind()に失敗しました。");
        return false;
    }
    // Cleared only once the segment is complete, so the next one is filled from its first byte.
    segmentFilled_ = 0;
    endReached_ = result.ended;
    return true;
}

} // namespace zolt::sound
