/*
 * Runs the SDL backend against whatever audio driver the environment selects, so the mixing
 * happens on the device's own thread and in real time. The tests therefore wait on events or sleep
 * instead of asking for frames. They cover failure to open, a sound played to its end, and buffers
 * released in the middle of playing.
 */
#include "platform/audio/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform::audio {
namespace {

// Plays on the SDL audio device; skipped where no device opens (CI opens SDL's dummy driver).
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (failed(backend.createDevice(device))) {
            GTEST_SKIP() << "no audio device opens here";
        }
    }

    // The device is declared after the backend and so is destroyed before it.
    sdl::SdlAudio backend;
    std::unique_ptr<SoundDevice> device;
};

// Runs without a device of its own: SDL is pointed at a driver that does not exist.
TEST(SdlAudioFailureTest, NoDriverFailsCleanlyWithTheDriverCode) {
    const char* configured = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string previous = configured ? configured : "";
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    sdl::SdlAudio backend;
    std::unique_ptr<SoundDevice> device;
    EXPECT_EQ(backend.createDevice(device), DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
    if (configured) {
        ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(SdlAudioTest, AOneShotPlaysToItsEndAndNotifies) {
    constexpr WaveFormat format = pcmFormat(44100, 2, 16);
    // 4410 frames of 4 bytes make a tenth of a second of sound, far below the ten seconds allowed
    // for the stop event.
    BufferDescription description{BUFFER_DESCRIPTION_SIZE, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY,
                                  4410 * 4, &format};
    std::unique_ptr<SoundBuffer> buffer;
    ASSERT_EQ(device->createSoundBuffer(description, buffer), DS_OK);
    std::unique_ptr<SoundNotify> notify;
    ASSERT_EQ(buffer->queryNotify(notify), DS_OK);
    auto stopped = std::make_shared<system::AutoResetEvent>();
    const PositionNotify positions[] = {{DSBPN_OFFSETSTOP, stopped}};
    ASSERT_EQ(notify->setNotificationPositions(positions), DS_OK);

    ASSERT_EQ(buffer->play(0), DS_OK);
    ASSERT_TRUE(stopped->waitFor(std::chrono::seconds(10)))
        << "the device's thread mixes the buffer to its end";
    // Starts as nonzero so that the 0 below must have been written by getStatus.
    std::uint32_t status = 1;
    ASSERT_EQ(buffer->getStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
}

TEST_F(SdlAudioTest, ReleasingWhileTheDeviceMixesIsSafe) {
    constexpr WaveFormat format = pcmFormat(22050, 1, 8);
    for (int round = 0; round < 50; ++round) {
        BufferDescription description{BUFFER_DESCRIPTION_SIZE, 0, 2048, &format};
        std::unique_ptr<SoundBuffer> buffer;
        ASSERT_EQ(device->createSoundBuffer(description, buffer), DS_OK);
        ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
        // The buffer holds about 93 ms and loops, so it is still playing when the round ends and
        // releases it.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    device.reset();
}

} // namespace
} // namespace platform::audio
