/*
 * Streams an Ogg file through one looping buffer, refilling each half after the play cursor has
 * left it. read creates and primes the buffer and starts a thread that calls pollOnce at
 * intervals; play, togglePause and stop steer it through streamState_, and refills happen only in
 * the playing state. mutex_ keeps the reader and buffer from changing during a poll, while
 * quitMutex_ serves only to end the thread. The thread must be joined without mutex_ held, because
 * a poll may be waiting for it.
 */
#include "sound/streaming_sound_ogg.h"

#include "foundation/file_failure.h"
#include "foundation/zmessage_box.h"
#include "sound/buffer_fill.h"
#include "sound/zdirect_audio.h"

using namespace platform::audio;
using platform::failed;
using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

constexpr std::uint32_t BUFFER_FLAGS =
    DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;
constexpr const char16_t* READ_CAPTION = u"StreamingSoundOgg::read()";

} // namespace

StreamingSoundOgg::StreamingSoundOgg(std::chrono::milliseconds pollInterval) : pollInterval_(pollInterval) {}

StreamingSoundOgg::~StreamingSoundOgg() {
    StreamingSoundOgg::release();
}

bool StreamingSoundOgg::read(ZDirectAudio* device, const char16_t* path, int) {
    if (deviceIsMissing(device)) {
        return false;
    }
    {
        // A thread from an earlier read may still be polling, so the reader and buffer are
        // replaced under the lock.
        std::unique_lock lock(mutex_);
        streamState_ = STATE_STOPPED;
        buffers_.clear();
        oggFile_ = std::make_unique<OggFile>();
        if (!path || !oggFile_->open(path) || !oggFile_->isOpen()) {
            constexpr const char16_t* text = u"OggFileの読み込みに失敗しました。";
            ZMessageBox::error(u"StreamingSound::read()",
                               path ? io::namingFile(text, path, oggFile_->openError()).c_str() : text);
            oggFile_.reset();
            return false;
        }
        // Halves of whole sample frames, so that neither refill splits a frame.
        const WaveFormat& format = oggFile_->getFormat();
        // Half is one and a half seconds. At 11025 Hz, mono, 16 bits, 22050 bytes per second give
        // 33075, cut to 33074 for the 2-byte frame, and a buffer of 66148 bytes.
        halfBytes_ = format.avgBytesPerSec * 3 / 2;
        halfBytes_ -= halfBytes_ % format.blockAlign;
        const BufferDescription description{BUFFER_DESCRIPTION_SIZE, BUFFER_FLAGS, 2 * halfBytes_, &format};
        std::unique_ptr<SoundBuffer> buffer;
        if (failed(device->getDirectSound()->createSoundBuffer(description, buffer)) || !buffer) {
            ZMessageBox::error(READ_CAPTION, u"CreateSoundBuffer()に失敗しました。");
            return false;
        }
        buffers_.push_back(std::move(buffer));
        bufferBytes_ = 2 * halfBytes_;
        if (!initializeBuffer(lock)) {
            ZMessageBox::error(READ_CAPTION, u"initializeBuffer()に失敗しました。");
            return false;
        }
    }
    // A second read keeps the running thread. It is started anew after a release or after a failed
    // priming has stopped it.
    if (!refillThread_.joinable()) {
        quitRequested_ = false;
        threadRunning_ = true;
        refillThread_ = std::thread([this] { refillLoop(); });
    }
    streamState_ = STATE_LOADED;
    return true;
}

bool StreamingSoundOgg::initializeBuffer(std::unique_lock<std::mutex>& held) {
    if (!oggFile_ || buffers_.empty()) {
        return false;
    }
    SoundBuffer& buffer = *buffers_.front();
    // Reader, cursor and flag go back together: with the whole buffer filled from the start, the
    // first half is the first to be played out and need new data.
    oggFile_->rewind();
    buffer.setCurrentPosition(0);
    nextHalfIsFirst_ = true;
    {
        const BufferLock lock(buffer, 0, 0, DSBLOCK_ENTIREBUFFER);
        if (lock.locked()) {
            fillLockFromFile(*oggFile_, lock, false);
            return true;
        }
    }
    // A buffer that cannot be primed is not refilled either. The thread takes the same mutex for
    // each look, so it is let go while the thread is joined.
    held.unlock();
    stopThread();
    held.lock();
    return false;
}

void StreamingSoundOgg::refillLoop() {
    // The quit mutex is held from the test of the flag into the wait, so a quit cannot slip in
    // between and be missed. It is let go during the poll, so stopThread can set the flag
    // meanwhile.
    std::unique_lock quitLock(quitMutex_);
    while (!quitRequested_) {
        quitLock.unlock();
        pollOnce();
        quitLock.lock();
        quitSignal_.wait_for(quitLock, pollInterval_, [this] { return quitRequested_.load(); });
    }
}

void StreamingSoundOgg::pollOnce() {
    const std::lock_guard lock(mutex_);
    if (streamState_ == STATE_STOPPED) {
        nextHalfIsFirst_ = true;
    }
    if (streamState_ != STATE_PLAYING || buffers_.empty() || !oggFile_) {
        return;
    }
    std::uint32_t cursor = 0;
    if (failed(buffers_.front()->getCurrentPosition(&cursor, nullptr))) {
        return;
    }
    // With halves of 1000 bytes, a cursor at 1200 means the first half has been heard and can be
    // overwritten. The second then waits until the cursor wraps below 1000. One look refills at
    // most one half, so looks must come more often than a half lasts.
    if (nextHalfIsFirst_ && cursor >= halfBytes_) {
        refillHalf(true);
    } else if (!nextHalfIsFirst_ && cursor < halfBytes_) {
        refillHalf(false);
    }
}

void StreamingSoundOgg::refillHalf(bool first) {
    const BufferLock lock(*buffers_.front(), first ? 0 : halfBytes_, halfBytes_);
    if (!lock.locked()) {
        return;
    }
    fillLockFromFile(*oggFile_, lock, false);
    // The turn passes on only after a lock succeeded; otherwise the next poll tries the same half
    // again.
    nextHalfIsFirst_ = !first;
}

void StreamingSoundOgg::stopThread() {
    // The idle state makes a poll that has not yet looked return without refilling.
    streamState_ = STATE_IDLE;
    if (refillThread_.joinable()) {
        {
            const std::lock_guard lock(quitMutex_);
            quitRequested_ = true;
        }
        quitSignal_.notify_all();
        refillThread_.join();
    }
    threadRunning_ = false;
    // Cleared after the join, so that a thread started by a later read does not quit at once.
    quitRequested_ = false;
}

void StreamingSoundOgg::release() {
    // The join comes first because the thread uses the buffer and reader that the base release
    // frees.
    stopThread();
    SoundOgg::release();
}

bool StreamingSoundOgg::isPlaying() {
    return streamState_ == STATE_PLAYING;
}

bool StreamingSoundOgg::play(bool loop) {
    constexpr const char16_t* caption = u"StreamingSoundOgg::play()";
    if (noDevice_ || streamState_ == STATE_PLAYING) {
        return false;
    }
    if (!hasBuffers(caption)) {
        return false;
    }
    std::unique_lock lock(mutex_);
    setLoop(loop);
    // A stream that stands at its start was primed without knowing whether it loops; one shorter
    // than the buffer must be primed again, or its first round ends in silence.
    const bool atStart = streamState_ == STATE_LOADED || streamState_ == STATE_STOPPED;
    const bool primedOtherwise = oggFile_->getLoop() != loop;
    oggFile_->setLoop(loop);
    if (atStart && primedOtherwise) {
        initializeBuffer(lock);
    }
    // The buffer loops whatever the caller asked, since it is a ring. Whether the music repeats is
    // decided by the loop setting given to the reader above.
    if (failed(buffers_.front()->play(DSBPLAY_LOOPING))) {
        return false;
    }
    streamState_ = STATE_PLAYING;
    return true;
}

bool StreamingSoundOgg::togglePause() {
    if (noDevice_) {
        return false;
    }
    if (streamState_ != STATE_PLAYING) {
        // Passing the stored loop flag lets a paused stream resume in the mode it was started
        // with.
        play(isLoop());
        return true;
    }
    if (buffers_.empty() || failed(buffers_.front()->stop())) {
        return false;
    }
    streamState_ = STATE_PAUSED;
    return true;
}

bool StreamingSoundOgg::stop() {
    if (noDevice_ || streamState_ == STATE_STOPPED) {
        return false;
    }
    if (!hasBuffers(u"StreamingSoundOgg::stop()")) {
        return false;
    }
    std::unique_lock lock(mutex_);
    // The state changes under the lock and before the buffer stops, so no poll refills a half
    // while the stream is being rewound.
    streamState_ = STATE_STOPPED;
    if (failed(buffers_.front()->stop())) {
        return false;
    }
    initializeBuffer(lock);
    return true;
}

} // namespace zolt::sound
