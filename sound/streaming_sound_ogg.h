// zolt::sound::StreamingSoundOgg: an Ogg Vorbis file streamed through a three-second buffer in two
// halves, refilled by a thread of its own that looks at the play position every 100 ms.
#pragma once

#include "sound/sound_ogg.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zolt::sound {

class StreamingSoundOgg : public SoundOgg {
public:
    using AbstractSound::read;
    static constexpr std::chrono::milliseconds POLL_INTERVAL{100};

    // Stream states.
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_LOADED = 1;
    static constexpr int STATE_PLAYING = 2;
    static constexpr int STATE_PAUSED = 3;
    static constexpr int STATE_STOPPED = 4;

    // Tests may poll less often and call pollOnce themselves.
    explicit StreamingSoundOgg(std::chrono::milliseconds pollInterval = POLL_INTERVAL);
    ~StreamingSoundOgg() override;

    bool read(ZDirectAudio* device, const char16_t* path, int bufferCount) override;
    bool isPlaying() override;
    // Plays on from where the stream stands: a paused stream resumes, a stopped one starts again.
    bool play(bool loop) override;
    bool togglePause() override;
    // Stops and primes the buffer again from the start of the stream.
    bool stop() override;
    // Stops and joins the refill thread before anything is freed.
    void release() override;

    int getStreamState() const { return streamState_.load(); }
    std::uint32_t getHalfBytes() const { return halfBytes_; }
    bool isThreadRunning() const { return threadRunning_.load(); }
    // One look of the refill thread at the play position.
    void pollOnce();

private:
    void refillLoop();
    // Rewinds and primes the whole buffer; a buffer that cannot be locked stops the refill thread
    // (`held` is the caller's lock of mutex_, let go while the thread is joined).
    bool initializeBuffer(std::unique_lock<std::mutex>& held);
    void refillHalf(bool first);
    void stopThread();

    const std::chrono::milliseconds pollInterval_;
    // Guards the reader, the buffer's fills and nextHalfIsFirst_, shared with the thread.
    std::mutex mutex_;
    std::uint32_t halfBytes_ = 0;
    bool nextHalfIsFirst_ = true;

    std::atomic<int> streamState_{STATE_IDLE};
    std::atomic<bool> threadRunning_{false};
    std::atomic<bool> quitRequested_{false};
    std::mutex quitMutex_;
    std::condition_variable quitSignal_;
    std::thread refillThread_;
};

} // namespace zolt::sound
