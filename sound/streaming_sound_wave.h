// zolt::sound::StreamingSoundWave: a WAV file streamed through a ring of 16 segments (about three
// seconds), refilled by a thread of its own that the device wakes at the end of each segment.
#pragma once

#include "platform/system/auto_reset_event.h"
#include "sound/sound_wave.h"
#include "sound/wave_file.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace zolt::sound {

class StreamingSoundWave : public SoundWave {
public:
    using AbstractSound::read;
    static constexpr std::uint32_t SEGMENTS = 16;

    // Starts the notification thread, which waits until the sound is read and played.
    StreamingSoundWave();
    ~StreamingSoundWave() override;

    // The buffer count must be 1.
    bool read(ZDirectAudio* device, const char16_t* path, int bufferCount) override;
    // Rewinds, fills the ring from the start of the file and plays it as a ring; looping decides
    // whether the file wraps or the stream ends.
    bool play(bool loop) override;
    // Ends and joins the notification thread before anything is freed.
    void release() override;
    bool reset() override;
    bool isLoop() override { return streamLoop_.load(); }
    void setLoop(bool loop) override { streamLoop_.store(loop); }

    std::uint32_t getSegmentBytes() const { return segmentBytes_; }
    // Segments refilled by the thread since construction (for tests that follow the ring).
    std::uint64_t getRefilledSegments() const { return refilledSegments_.load(); }
    // Notifications handled since construction, whether their refills succeeded or not.
    std::uint64_t getNotifications() const { return notifications_.load(); }
    bool isThreadRunning() const { return threadRunning_.load(); }

private:
    void notificationLoop();
    bool handleWaveStreamNotification(bool loop);
    bool refillSegment(platform::audio::SoundBuffer& buffer, bool loop);
    // Back to the first segment with nothing played and nothing pending.
    void restartRing();
    bool resetStream();
    bool createStreamBuffer(platform::audio::SoundDevice& device, const platform::audio::WaveFormat& format);
    void startThread();
    void stopThread();

    // Guards the reader, the ring's fills and the counters below, shared with the thread.
    std::mutex mutex_;
    std::uint32_t lastPlayCursor_ = 0;
    std::uint32_t playedBytes_ = 0;
    std::uint32_t segmentBytes_ = 0;
    std::uint32_t writeOffset_ = 0;
    std::uint32_t totalDataBytes_ = 0;
    bool endReached_ = false;
    // The bytes of the segment at writeOffset_ that a refill which failed part-way has filled.
    std::uint32_t segmentFilled_ = 0;
    // A looping rewind failed and was reported; the next refill tries it again quietly.
    bool rewindFailing_ = false;

    std::atomic<bool> streamLoop_{false};
    std::atomic<bool> quitRequested_{false};
    std::atomic<bool> threadRunning_{false};
    std::atomic<std::uint64_t> refilledSegments_{0};
    std::atomic<std::uint64_t> notifications_{0};
    const std::shared_ptr<platform::system::AutoResetEvent> notifyEvent_ =
        std::make_shared<platform::system::AutoResetEvent>();
    std::thread notifyThread_;
};

} // namespace zolt::sound
