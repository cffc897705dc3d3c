/*
 * Checks a DirectSound-style audio layer through an offline backend that has no clock: a buffer
 * advances only when a test calls mix(frames), which returns that many interleaved 16-bit stereo
 * frames. The fixture opens a device, its helpers create buffers and fill them through lock and
 * unlock, and the tests compare mixed samples, byte cursors, status bits and result codes with
 * values worked out by hand. A derived fixture adds a ring of notification events that fire as
 * mixing moves the cursor. The last tests run mixing on its own thread, to check that buffer calls
 * can overlap it and are not held up by a slow stream.
 */
#include "platform/audio/test/offline_audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

namespace platform::audio {
namespace {

// Default flags of the helpers. Position notification is not among them, so a test that calls
// queryNotify has to add that flag itself.
constexpr std::uint32_t CONTROLS =
    DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS;
// One frame is 4 bytes, so a byte offset is the frame number times 4. Buffers in this format come
// out of mix frame for frame, without resampling, which lets tests compare samples exactly.
constexpr WaveFormat STEREO16 = pcmFormat(44100, 2, 16);

// Interleaved stereo frames of 16-bit samples as the bytes of a buffer.
std::vector<std::uint8_t> bytesOf(const std::vector<std::int16_t>& samples) {
    // Two bytes per sample, copied in the host's byte order.
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Frames whose left sample is 100 + i and right sample -(100 + i).
std::vector<std::int16_t> ramp(int frames) {
    // Each frame has its own value, so a heard sample tells which frame was played: 104 on the
    // left is frame 4. The opposite sign on the right shows up swapped channels.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(100 + i));
        samples.push_back(static_cast<std::int16_t>(-(100 + i)));
    }
    return samples;
}

// Counts frames, not samples: silence(3) is six zeros.
std::vector<std::int16_t> silence(std::size_t frames) {
    return std::vector<std::int16_t>(frames * 2, 0);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(audio.createDevice(device), DS_OK); }

    // Checks with EXPECT because gtest's fatal ASSERT macros cannot be used in a function that
    // returns a value. A refused description therefore records a failure and the test body goes on
    // with whatever came back.
    std::unique_ptr<SoundBuffer> makeBuffer(const WaveFormat& format, std::uint32_t bytes,
                                            std::uint32_t flags = CONTROLS) {
        BufferDescription description{BUFFER_DESCRIPTION_SIZE, flags, bytes, &format};
        std::unique_ptr<SoundBuffer> buffer;
        EXPECT_EQ(device->createSoundBuffer(description, buffer), DS_OK);
        return buffer;
    }

    // The buffer is exactly as long as the samples, so the end of the data is also the loop or
    // stop point: 100 stereo frames are 200 samples and 400 bytes.
    std::unique_ptr<SoundBuffer> bufferWith(const std::vector<std::int16_t>& samples,
                                            std::uint32_t flags = CONTROLS) {
        auto buffer = makeBuffer(STEREO16, static_cast<std::uint32_t>(samples.size() * 2), flags);
        write(*buffer, 0, bytesOf(samples));
        return buffer;
    }

    // Copies bytes in at a byte offset. A region that runs past the end comes back as two parts,
    // the second starting at the buffer's beginning, and the source is split at bytes1 to match. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void write(SoundBuffer& buffer, std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
        void* part1 = nullptr;
        void* part2 = nullptr;
        std::uint32_t bytes1 = 0;
        std::uint32_t bytes2 = 0;
        ASSERT_EQ(buffer.lock(offset, static_cast<std::uint32_t>(bytes.size()), &part1, &bytes1, &part2,
                              &bytes2, 0),
                  DS_OK);
        std::memcpy(part1, bytes.data(), bytes1);
        // Null when the region did not wrap, and then the first part took all the bytes.
        if (part2) {
            std::memcpy(part2, bytes.data() + bytes1, bytes2);
        }
        ASSERT_EQ(buffer.unlock(part1, bytes1, part2, bytes2), DS_OK);
    }

    static std::uint32_t status(SoundBuffer& buffer) {
        std::uint32_t value = 0;
        EXPECT_EQ(buffer.getStatus(&value), DS_OK);
        return value;
    }

    // Byte offset of the next frame to play. The write cursor is fetched only because the call
    // reports both.
    static std::uint32_t playCursor(SoundBuffer& buffer) {
        std::uint32_t play = 0;
        std::uint32_t write = 0;
        EXPECT_EQ(buffer.getCurrentPosition(&play, &write), DS_OK);
        return play;
    }

    // Declared before the device so that it is destroyed after it; buffers local to a test body
    // are gone before either.
    test::OfflineAudio audio;
    std::unique_ptr<SoundDevice> device;
};

// Setting the primary format is tried before and after raising the cooperative level, so the first
// refusal can only come from the level.
TEST_F(AudioTest, PrimaryFormatNeedsThePriorityLevel) {
    BufferDescription description{BUFFER_DESCRIPTION_SIZE, DSBCAPS_PRIMARYBUFFER, 0, nullptr};
    std::unique_ptr<SoundBuffer> primary;
    ASSERT_EQ(device->createSoundBuffer(description, primary), DS_OK);
    EXPECT_EQ(primary->setFormat(STEREO16), DSERR_PRIOLEVELNEEDED);

    ASSERT_EQ(device->setCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    WaveFormat broken = STEREO16;
    // The byte rate has to agree with the other fields, here 44100 * 4 = 176400. A value of 1
    // contradicts them while the rest of the format stays valid.
    broken.avgBytesPerSec = 1;
    EXPECT_EQ(primary->setFormat(broken), DSERR_BADFORMAT);
    EXPECT_EQ(primary->setFormat(STEREO16), DS_OK);
    // Released before the next one is created, so the format read below cannot come from this
    // object.
    primary.reset();

    ASSERT_EQ(device->createSoundBuffer(description, primary), DS_OK);
    WaveFormat format;
    ASSERT_EQ(primary->getFormat(&format), DS_OK);
    EXPECT_EQ(format, STEREO16) << "the format stays with the device when the primary buffer is released";
}

struct BadDescription {
    const char* name;
    BufferDescription description;
    HResult expected;
};

// The derived fields agree with each other (2 channels of 32 bits are 8 bytes, 44100 * 8 =
// 352800), so the refusal is about the kind of sample and not about the arithmetic.
constexpr WaveFormat FLOAT_FORMAT{3, 2, 44100, 352800, 8, 32, 0};
constexpr WaveFormat BITS24 = pcmFormat(44100, 2, 24);
constexpr WaveFormat SIX_CHANNELS = pcmFormat(44100, 6, 16);
// Only the block alignment is wrong: two 16-bit channels take 4 bytes, and the byte rate 176400 is
// already the one for 4.
constexpr WaveFormat WRONG_ALIGN{WAVE_FORMAT_PCM, 2, 44100, 176400, 2, 16, 0};
constexpr WaveFormat TOO_SLOW = pcmFormat(50, 1, 8);

TEST_F(AudioTest, RefusesBuffersItCannotPlay) {
    // Each row spoils one thing. 64 bytes would hold 16 stereo frames, whereas the 2 bytes of the
    // "too small" row are less than one frame. A primary buffer is described with size 0 and no
    // format, as the test above does, so giving it a size is an error.
    const BadDescription cases[] = {
        {"description of a wrong size", {12, CONTROLS, 64, &STEREO16}, DSERR_INVALIDPARAM},
        {"no format", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 64, nullptr}, DSERR_INVALIDPARAM},
        {"too small", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 2, &STEREO16}, DSERR_INVALIDPARAM},
        {"floating point", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 64, &FLOAT_FORMAT}, DSERR_BADFORMAT},
        {"24-bit", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 64, &BITS24}, DSERR_BADFORMAT},
        {"six channels", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 64, &SIX_CHANNELS}, DSERR_BADFORMAT},
        {"block alignment", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 64, &WRONG_ALIGN}, DSERR_BADFORMAT},
        {"rate", {BUFFER_DESCRIPTION_SIZE, CONTROLS, 64, &TOO_SLOW}, DSERR_BADFORMAT},
        {"primary with a size",
         {BUFFER_DESCRIPTION_SIZE, DSBCAPS_PRIMARYBUFFER, 64, nullptr},
         DSERR_INVALIDPARAM},
    };
    for (const BadDescription& bad : cases) {
        std::unique_ptr<SoundBuffer> buffer;
        EXPECT_EQ(device->createSoundBuffer(bad.description, buffer), bad.expected) << bad.name;
        // A refusal must also leave the output pointer empty.
        EXPECT_EQ(buffer, nullptr) << bad.name;
    }
}

TEST_F(AudioTest, OneShotPlaysItsSamplesExactlyAndStopsAtPositionZero) {
    const auto samples = ramp(100);
    auto buffer = bufferWith(samples);
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(status(*buffer), DSBSTATUS_PLAYING);

    // Runs 50 frames past the end. The result has 300 samples: the first 200 are the ramp, the
    // other 100 must be silence.
    const auto heard = audio.mix(150);
    EXPECT_EQ(std::vector<std::int16_t>(heard.begin(), heard.begin() + 200), samples);
    EXPECT_EQ(std::vector<std::int16_t>(heard.begin() + 200, heard.end()), silence(50));
    EXPECT_EQ(status(*buffer), 0u);
    EXPECT_EQ(playCursor(*buffer), 0u);

    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(audio.mix(1), (std::vector<std::int16_t>{100, -100})) << "a second play starts again";
}

TEST_F(AudioTest, LoopingWrapsWithoutAGap) {
    auto buffer = bufferWith(ramp(10));
    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    // Two and a half passes over 10 frames, so frame 10 must sound like frame 0 again and the
    // cursor ends at frame 5, byte 20.
    const auto heard = audio.mix(25);
    for (int frame = 0; frame < 25; ++frame) {
        EXPECT_EQ(heard[2 * frame], 100 + frame % 10) << frame;
    }
    EXPECT_EQ(status(*buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_EQ(playCursor(*buffer), 5u * 4);
}

TEST_F(AudioTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
    auto buffer = bufferWith(ramp(10));
    ASSERT_EQ(buffer->play(0), DS_OK);
    audio.mix(4);
    ASSERT_EQ(buffer->stop(), DS_OK);
    EXPECT_EQ(audio.mix(3), silence(3));
    // Four frames were mixed before the stop, 4 * 4 = 16 bytes; the three silent frames mixed
    // afterwards must not move the cursor.
    EXPECT_EQ(playCursor(*buffer), 16u);
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(audio.mix(1)[0], 104);

    // The buffer is 40 bytes long, so 40 is the first offset outside it.
    EXPECT_EQ(buffer->setCurrentPosition(40), DSERR_INVALIDPARAM);
    // Byte 11 lies inside frame 2, which starts at byte 8.
    ASSERT_EQ(buffer->setCurrentPosition(11), DS_OK);
    EXPECT_EQ(playCursor(*buffer), 8u) << "positions fall back to a whole frame";

    // 10 bytes hold two whole frames and 2 spare bytes, so offsets 0 to 7 are accepted and 8 and 9
    // are not. Looping must wrap after the second frame. Nothing was written to this buffer, so
    // only the length of the mix is checked.
    auto ragged = makeBuffer(STEREO16, 10);
    EXPECT_EQ(ragged->setCurrentPosition(9), DSERR_INVALIDPARAM) << "the bytes after the last whole frame";
    ASSERT_EQ(ragged->setCurrentPosition(7), DS_OK);
    ASSERT_EQ(ragged->play(DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(audio.mix(3).size(), 6u);
}

TEST_F(AudioTest, EightBitMonoIsCentredAndResampledToTheMixRate) {
    auto buffer = makeBuffer(pcmFormat(22050, 1, 8), 4);
    // Unsigned 8-bit samples have their zero at 0x80: 0xC0 is 64 above it and becomes 64 * 256 =
    // 0x4000, and 0x40 becomes -0x4000. At half the mix rate the four frames last eight mixed
    // frames, each odd one halfway between its neighbours, and the ninth is silence. Mono is heard
    // equally on both sides.
    write(*buffer, 0, {0x80, 0xC0, 0x40, 0x80});
    ASSERT_EQ(buffer->play(0), DS_OK);
    const auto heard = audio.mix(9);
    const std::vector<std::int16_t> expected{0,       0,       0x2000,  0x2000, 0x4000, 0x4000, 0, 0, -0x4000,
                                             -0x4000, -0x2000, -0x2000, 0,      0,      0,      0, 0, 0};
    EXPECT_EQ(heard, expected) << "each source frame lasts two mixed frames, interpolated between them";
}

TEST_F(AudioTest, FrequencyChangesTheRateAndTheOriginalComesBack) {
    auto buffer = bufferWith(ramp(8));
    ASSERT_EQ(buffer->setFrequency(88200), DS_OK);
    ASSERT_EQ(buffer->play(0), DS_OK);
    const auto fast = audio.mix(2);
    // At twice the mix rate each mixed frame steps over two source frames, so the second one,
    // whose left sample is at index 2, is source frame 2.
    EXPECT_EQ(fast[2], 102);
    EXPECT_EQ(buffer->setFrequency(50), DSERR_INVALIDPARAM);
    ASSERT_EQ(buffer->setFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    std::uint32_t frequency = 0;
    ASSERT_EQ(buffer->getFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 44100u);
}

struct GainCase {
    std::int32_t volume;
    std::int32_t pan;
    double left;
    double right;
};

TEST_F(AudioTest, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    const GainCase cases[] = {
        {0, 0, 1.0, 1.0},          {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
        {-2000, 0, 0.1, 0.1},      {-10000, 0, 0.0, 0.0},
        {0, -10000, 1.0, 0.0},     {0, 2000, 0.1, 1.0},
        {-2000, -2000, 0.1, 0.01},
    };
    // The same value in every sample, so the heard level depends on the gain alone.
    auto buffer = bufferWith(std::vector<std::int16_t>(64, 20000));
    for (const GainCase& gain : cases) {
        ASSERT_EQ(buffer->setVolume(gain.volume), DS_OK);
        ASSERT_EQ(buffer->setPan(gain.pan), DS_OK);
        // Needed in each round because stop keeps the position and the buffer has only 32 frames.
        ASSERT_EQ(buffer->setCurrentPosition(0), DS_OK);
        ASSERT_EQ(buffer->play(0), DS_OK);
        const auto heard = audio.mix(1);
        ASSERT_EQ(buffer->stop(), DS_OK);
        EXPECT_NEAR(heard[0], 20000 * gain.left, 1.0) << gain.volume << " " << gain.pan;
        EXPECT_NEAR(heard[1], 20000 * gain.right, 1.0) << gain.volume << " " << gain.pan;
    }
    // Volume runs from -10000 to 0, so it can only attenuate; pan runs from -10000 to 10000.
    EXPECT_EQ(buffer->setVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->setVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->setPan(10001), DSERR_INVALIDPARAM);
}

TEST_F(AudioTest, ControlsNeedTheirCapabilityFlags) {
    // Leaves out the frequency, pan, volume and notification flags. Reading a control is refused
    // like setting it, and the missing notification shows up as an absent interface.
    auto buffer = makeBuffer(STEREO16, 64, DSBCAPS_GLOBALFOCUS);
    std::int32_t value = 0;
    EXPECT_EQ(buffer->setVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->getVolume(&value), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->setPan(100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->setFrequency(22050), DSERR_CONTROLUNAVAIL);
    std::unique_ptr<SoundNotify> notify;
    EXPECT_EQ(buffer->queryNotify(notify), DSERR_NOINTERFACE);
}

TEST_F(AudioTest, SumsVoicesAndClipsAtFullScale) {
    auto loud = bufferWith({30000, -30000});
    auto quiet = bufferWith({-1000, -1000});
    auto other = bufferWith({30000, -30000});
    for (auto* buffer : {loud.get(), quiet.get(), other.get()}) {
        ASSERT_EQ(buffer->play(0), DS_OK);
    }
    // The left side sums to 30000 - 1000 + 30000 = 59000 and the right to -61000; both must stop
    // at the 16-bit limits instead of wrapping round.
    EXPECT_EQ(audio.mix(1), (std::vector<std::int16_t>{32767, -32768}));
}

TEST_F(AudioTest, LockWrapsAndTakesEffectAtUnlock) {
    auto buffer = bufferWith(ramp(8));
    void* part1 = nullptr;
    void* part2 = nullptr;
    std::uint32_t bytes1 = 0;
    std::uint32_t bytes2 = 0;
    // The buffer has 32 bytes, so 16 bytes from offset 24 are 8 up to the end (frames 6 and 7) and
    // 8 from the start (frames 0 and 1).
    ASSERT_EQ(buffer->lock(24, 16, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    ASSERT_EQ(bytes1, 8u);
    ASSERT_EQ(bytes2, 8u);
    std::int16_t first[4];
    std::memcpy(first, part1, sizeof first);
    EXPECT_EQ(first[0], 106) << "the staging copy starts out as the buffer's contents";
    std::int16_t written[8] = {1, 1, 2, 2, 3, 3, 4, 4};
    std::memcpy(part1, written, 8);
    std::memcpy(part2, written + 4, 8);

    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(audio.mix(1)[0], 100) << "nothing changes before the unlock";
    // The refused call gets the same part1 and bytes1 variables, and the unlock below still needs
    // the first lock's pointer, so a refusal must not overwrite it.
    EXPECT_EQ(buffer->lock(0, 4, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDCALL)
        << "one lock at a time";
    // A pointer that did not come from the lock is refused and the lock stays open, as the next
    // unlock succeeds.
    EXPECT_EQ(buffer->unlock(written, 8, nullptr, 0), DSERR_INVALIDPARAM);
    // Commits only 4 of the 8 bytes of the second part: frame 0 takes the value 3, while frame 1
    // never receives the 4.
    ASSERT_EQ(buffer->unlock(part1, 8, part2, 4), DS_OK);

    // Playback resumes at frame 1 after the single frame mixed above. Left samples 10, 12 and 14
    // of this mix are therefore buffer frames 6, 7 and, after the wrap, 0.
    const auto heard = audio.mix(8);
    EXPECT_EQ(heard[0], 101);
    EXPECT_EQ(heard[10], 1);
    EXPECT_EQ(heard[12], 2);
    EXPECT_EQ(heard[14], 3);
    EXPECT_EQ(audio.mix(1)[0], 101) << "the frame that the unlock left out kept its old value";
}

TEST_F(AudioTest, LockRefusesRegionsOutsideTheBuffer) {
    auto buffer = makeBuffer(STEREO16, 32);
    void* part1 = nullptr;
    std::uint32_t bytes1 = 0;
    // Offsets must lie below the size, and lengths from 1 up to the size.
    EXPECT_EQ(buffer->lock(32, 4, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->lock(0, 33, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->lock(0, 0, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->lock(16, 32, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDPARAM)
        << "a wrapping region needs the second part";
    // With this flag the length argument is ignored, so 0 is accepted and all 32 bytes are locked.
    ASSERT_EQ(buffer->lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(bytes1, 32u);
    EXPECT_EQ(buffer->unlock(part1, bytes1, nullptr, 0), DS_OK);
}

TEST_F(AudioTest, DuplicatesShareSamplesButKeepTheirOwnCursor) {
    auto original = bufferWith(ramp(10));
    ASSERT_EQ(original->setVolume(-2000), DS_OK);
    std::unique_ptr<SoundBuffer> copy;
    ASSERT_EQ(device->duplicateSoundBuffer(*original, copy), DS_OK);
    std::int32_t volume = 0;
    ASSERT_EQ(copy->getVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -2000);
    // Changes the copy alone: the original must stay at a tenth of its level for the sum below.
    ASSERT_EQ(copy->setVolume(0), DS_OK);

    ASSERT_EQ(original->play(0), DS_OK);
    audio.mix(5);
    ASSERT_EQ(copy->play(0), DS_OK);
    write(*original, 0, bytesOf({7000, 7000}));
    const auto heard = audio.mix(1);
    // The original is at frame 5 with factor 0.1, so 105 adds about 10 to the copy's 7000 at full
    // volume. The write went through the original yet reaches the copy, since both read the same
    // memory.
    EXPECT_EQ(heard[0], 7000 + 10) << "the copy hears the original's new first frame, the original its sixth";
    EXPECT_EQ(playCursor(*original), 24u);
    EXPECT_EQ(playCursor(*copy), 4u);

    original.reset();
    EXPECT_EQ(audio.mix(1)[0], 101) << "the copy keeps the memory when the original goes";
}

TEST_F(AudioTest, LostBuffersRefuseToPlayUntilRestored) {
    auto buffer = bufferWith(ramp(4));
    std::unique_ptr<SoundBuffer> copy;
    ASSERT_EQ(device->duplicateSoundBuffer(*buffer, copy), DS_OK);
    ASSERT_EQ(copy->play(DSBPLAY_LOOPING), DS_OK);
    audio.markLost(*buffer);

    EXPECT_EQ(status(*buffer), DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(status(*copy), DSBSTATUS_BUFFERLOST) << "the duplicate shares the lost memory";
    EXPECT_EQ(buffer->play(0), DSERR_BUFFERLOST);
    void* part1 = nullptr;
    std::uint32_t bytes1 = 0;
    EXPECT_EQ(buffer->lock(0, 4, &part1, &bytes1, nullptr, nullptr, 0), DSERR_BUFFERLOST);
    // The copy was looping when the memory was lost, so silence here shows that losing it also
    // ends playback.
    EXPECT_EQ(audio.mix(2), silence(2));

    ASSERT_EQ(buffer->restore(), DS_OK);
    // Restoring clears the lost state but does not start playback.
    EXPECT_EQ(status(*buffer), 0u);
    ASSERT_EQ(buffer->play(0), DS_OK);
    EXPECT_EQ(audio.mix(1), silence(1)) << "a restored buffer holds silence until it is written again";

    audio.loseAllBuffers();
    EXPECT_EQ(status(*buffer), DSBSTATUS_BUFFERLOST);
}

TEST_F(AudioTest, ScriptedFailuresAnswerTheirCodeAndChangeNothing) {
    auto buffer = bufferWith(ramp(4));
    audio.calls().failNext(AudioCall::Play, DSERR_PRIOLEVELNEEDED);
    EXPECT_EQ(buffer->play(0), DSERR_PRIOLEVELNEEDED);
    EXPECT_EQ(status(*buffer), 0u);
    EXPECT_EQ(buffer->play(0), DS_OK) << "the failure was for one call";

    // Three scripted failures, then success: with attempts starting at 1 for the first call, the
    // loop leaves it at 4.
    audio.calls().failNext(AudioCall::Restore, DSERR_BUFFERLOST, 3);
    int attempts = 1;
    while (buffer->restore() == DSERR_BUFFERLOST) {
        ++attempts;
    }
    EXPECT_EQ(attempts, 4);

    audio.calls().failAlways(AudioCall::CreateDevice, DSERR_NODRIVER);
    std::unique_ptr<SoundDevice> second;
    EXPECT_EQ(audio.createDevice(second), DSERR_NODRIVER);
    EXPECT_EQ(audio.createDevice(second), DSERR_NODRIVER);
    audio.calls().clearFailures();
    EXPECT_EQ(audio.createDevice(second), DS_OK);
    // Calls that were made to fail count too: one from SetUp, two refused and one granted.
    EXPECT_EQ(audio.calls().count(AudioCall::CreateDevice), 4);
}

TEST_F(AudioTest, TheTestBackendShowsEachLiveBuffer) {
    auto first = bufferWith(ramp(8));
    auto second = makeBuffer(pcmFormat(22050, 1, 8), 100, CONTROLS | DSBCAPS_CTRLPOSITIONNOTIFY);
    ASSERT_EQ(second->setVolume(-600), DS_OK);
    ASSERT_EQ(second->setPan(2500), DS_OK);
    std::unique_ptr<SoundNotify> notify;
    ASSERT_EQ(second->queryNotify(notify), DS_OK);
    const PositionNotify positions[] = {{49, std::make_shared<system::AutoResetEvent>()}};
    ASSERT_EQ(notify->setNotificationPositions(positions), DS_OK);
    ASSERT_EQ(second->play(DSBPLAY_LOOPING), DS_OK);
    // At 22050 Hz four mixed frames use up two source frames, which in 8-bit mono are 2 bytes, the
    // cursor expected below.
    audio.mix(4);

    const auto buffers = audio.buffers();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0].bytes, 32u);
    EXPECT_EQ(buffers[0].status, 0u);
    const test::BufferState& state = buffers[1];
    EXPECT_EQ(state.flags, CONTROLS | DSBCAPS_CTRLPOSITIONNOTIFY);
    EXPECT_EQ(state.bytes, 100u);
    EXPECT_EQ(state.format, pcmFormat(22050, 1, 8));
    EXPECT_EQ(state.volume, -600);
    EXPECT_EQ(state.pan, 2500);
    EXPECT_EQ(state.frequency, 22050u);
    EXPECT_EQ(state.status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_EQ(state.playCursor, 2u);
    EXPECT_EQ(state.notificationOffsets, std::vector<std::uint32_t>{49});
    first.reset();
    EXPECT_EQ(audio.buffers().size(), 1u);
}

// A buffer of 16 segments with a notification at the last byte of each, as a streamed sound uses.
class NotificationTest : public AudioTest {
protected:
    // A segment is 64 * 4 = 256 bytes and the whole buffer 4096 bytes or 1024 frames.
    static constexpr std::uint32_t SEGMENT_FRAMES = 64;
    static constexpr std::uint32_t SEGMENTS = 16;

    // Positions are set while the buffer is stopped, since a playing one refuses them. The notify
    // object goes away at the end of this method, but the positions stay with the buffer.
    void SetUp() override {
        AudioTest::SetUp();
        buffer = makeBuffer(STEREO16, SEGMENT_FRAMES * SEGMENTS * 4, CONTROLS | DSBCAPS_CTRLPOSITIONNOTIFY);
        std::unique_ptr<SoundNotify> notify;
        ASSERT_EQ(buffer->queryNotify(notify), DS_OK);
        std::vector<PositionNotify> positions;
        for (std::uint32_t k = 0; k < SEGMENTS; ++k) {
            events.push_back(std::make_shared<system::AutoResetEvent>());
            // Last byte of segment k: 255 for the first, 511 for the second, 4095 for the
            // sixteenth.
            positions.push_back({(k + 1) * SEGMENT_FRAMES * 4 - 1, events.back()});
        }
        stopped = std::make_shared<system::AutoResetEvent>();
        // Not a byte offset but a marker for the moment the buffer stops.
        positions.push_back({DSBPN_OFFSETSTOP, stopped});
        ASSERT_EQ(notify->setNotificationPositions(positions), DS_OK);
    }

    // Lists the segments whose events fired since the last call. A wait of zero time only polls,
    // and a successful one resets the event, so each firing is reported once.
    std::vector<int> setEvents() {
        std::vector<int> set;
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k]->waitFor(std::chrono::milliseconds(0))) {
                set.push_back(static_cast<int>(k));
            }
        }
        return set;
    }

    std::unique_ptr<SoundBuffer> buffer;
    std::vector<std::shared_ptr<system::AutoResetEvent>> events;
    std::shared_ptr<system::AutoResetEvent> stopped;
};

TEST_F(NotificationTest, EachPositionFiresWhenThePlayCursorPassesIt) {
    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    // Stops at byte 252, short of the first position at 255; one more frame takes the cursor to
    // 256 and past it.
    audio.mix(SEGMENT_FRAMES - 1);
    EXPECT_EQ(setEvents(), std::vector<int>{});
    audio.mix(1);
    EXPECT_EQ(setEvents(), std::vector<int>{0});
    audio.mix(SEGMENT_FRAMES * 2);
    EXPECT_EQ(setEvents(), (std::vector<int>{1, 2}));
    // The cursor is at frame 192. Adding 64 * 13 + 1 = 833 frames makes 1025, which passes the
    // remaining 13 positions and wraps to frame 1, still before the first position.
    audio.mix(SEGMENT_FRAMES * (SEGMENTS - 3) + 1);
    EXPECT_EQ(setEvents().size(), SEGMENTS - 3);
    audio.mix(SEGMENT_FRAMES);
    EXPECT_EQ(setEvents(), std::vector<int>{0}) << "the ring wrapped";
    // Wrapping round in a loop is not a stop.
    EXPECT_FALSE(stopped->waitFor(std::chrono::milliseconds(0)));
}

TEST_F(NotificationTest, StopFiresTheStopPositionOnStopAndAtTheEndOfAOneShot) {
    ASSERT_EQ(buffer->play(0), DS_OK);
    std::unique_ptr<SoundNotify> notify;
    ASSERT_EQ(buffer->queryNotify(notify), DS_OK);
    EXPECT_EQ(notify->setNotificationPositions({}), DSERR_INVALIDCALL)
        << "positions change only when stopped";
    ASSERT_EQ(buffer->stop(), DS_OK);
    // This wait also resets the event, so the same check after the second stop would only succeed
    // if it fired again.
    EXPECT_TRUE(stopped->waitFor(std::chrono::milliseconds(0)));
    ASSERT_EQ(buffer->stop(), DS_OK);
    EXPECT_FALSE(stopped->waitFor(std::chrono::milliseconds(0))) << "a stopped buffer does not stop again";

    ASSERT_EQ(buffer->play(0), DS_OK);
    // Ten frames beyond the end, so that the one-shot passes all 16 positions and then stops by
    // itself.
    audio.mix(SEGMENT_FRAMES * SEGMENTS + 10);
    EXPECT_EQ(setEvents().size(), SEGMENTS);
    EXPECT_TRUE(stopped->waitFor(std::chrono::milliseconds(0)));
}

TEST_F(NotificationTest, RefusesPositionsOutsideTheBufferOrWithoutAnEvent) {
    std::unique_ptr<SoundNotify> notify;
    ASSERT_EQ(buffer->queryNotify(notify), DS_OK);
    // 4096 is one past the last byte.
    const PositionNotify outside[] = {{SEGMENT_FRAMES * SEGMENTS * 4, events[0]}};
    EXPECT_EQ(notify->setNotificationPositions(outside), DSERR_INVALIDPARAM);
    const PositionNotify noEvent[] = {{0, nullptr}};
    EXPECT_EQ(notify->setNotificationPositions(noEvent), DSERR_INVALIDPARAM);
}

TEST_F(NotificationTest, WakesAThreadFromTheMixingThread) {
    ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
    std::thread mixing([this] { audio.mix(SEGMENT_FRAMES); });
    // The event stays set until a wait takes it, so it does not matter which thread gets there
    // first. There is no timeout: if the event never fired, the test would hang.
    events[0]->wait();
    mixing.join();
}

// Buffers are made, written, played and released on two threads while a third mixes.
TEST_F(AudioTest, BufferCallsAreSafeWhileTheMixerRuns) {
    std::atomic<bool> running{true};
    std::thread mixing([&] {
        while (running) {
            audio.mix(256);
        }
    });
    // Run by two threads on the one device, each round with a buffer of its own. The second write
    // replaces frames 32 to 63 while the buffer is already looping, and the cursor is read just to
    // add another call that can meet the mixer.
    auto work = [&] {
        for (int round = 0; round < 200; ++round) {
            auto buffer = bufferWith(ramp(64));
            ASSERT_EQ(buffer->play(DSBPLAY_LOOPING), DS_OK);
            write(*buffer, 128, bytesOf(ramp(32)));
            ASSERT_EQ(buffer->setVolume(-100 * (round % 10)), DS_OK);
            playCursor(*buffer);
        }
    };
    std::thread other(work);
    work();
    other.join();
    // Cleared after both workers are done, so the mixer runs through all their rounds.
    running = false;
    mixing.join();
    // Each round's buffer was released at the end of its round, so none may remain registered.
    EXPECT_EQ(audio.bufferCount(), 0u);
}

class ConstantStream final : public MixStream {
public:
    // Adds to the accumulator instead of assigning, because it already holds the buffers' sound.
    // Values are in 16-bit sample units, two per frame: 50.0f is heard as 50.
    void render(float* accumulator, std::size_t frames) override {
        for (std::size_t i = 0; i < frames * 2; ++i) {
            accumulator[i] += 50.0f;
        }
    }
};

TEST_F(AudioTest, ConnectedStreamsAddToTheMixUntilDisconnected) {
    // Declared before the connection so that it outlives it; the mixer calls render for as long as
    // the connection exists.
    ConstantStream stream;
    auto buffer = bufferWith({1000, 2000});
    ASSERT_EQ(buffer->play(0), DS_OK);
    auto connection = device->connectStream(stream);
    device.reset();
    // The buffer has a single frame, so the second mixed frame is the stream alone.
    EXPECT_EQ(audio.mix(2), (std::vector<std::int16_t>{1050, 2050, 50, 50}))
        << "the connection and the buffer outlive the device";
    connection.reset();
    EXPECT_EQ(audio.mix(1), silence(1));
}

// A stream whose render does not return until the test lets it, as a synthesiser busy with a song.
class StalledStream final : public MixStream {
public:
    // Reports its entry, then blocks. A promise can be fulfilled only once, so this stream
    // supports a single render call.
    void render(float*, std::size_t) override {
        entered_.set_value();
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return free_; });
    }
    void waitUntilEntered() { entered_.get_future().wait(); }
    void release() {
        {
            // Changed under the mutex so that a render which has just tested the flag and is about
            // to sleep cannot miss the notification.
            const std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }

private:
    std::promise<void> entered_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
};

TEST_F(AudioTest, BufferCallsDoNotWaitForAStreamsRender) {
    StalledStream stream;
    auto buffer = bufferWith(ramp(64));
    auto connection = device->connectStream(stream);
    std::thread mixing([this] { audio.mix(256); });
    // From here on the mixer is known to be inside render, so the calls below really overlap it.
    stream.waitUntilEntered();
    auto calls = std::async(std::launch::async, [&] {
        std::uint32_t value = 0;
        auto other = bufferWith(ramp(8));
        return other && buffer->getStatus(&value) == DS_OK && buffer->play(DSBPLAY_LOOPING) == DS_OK &&
               buffer->stop() == DS_OK && buffer->setVolume(-600) == DS_OK;
    });
    // If the calls had to wait for the render, they would time out here. The result is only
    // stored, because the stream must be released first: joining the mixing thread before that
    // would block forever. After the release the delayed calls can finish too, so the test reports
    // a failure instead of hanging.
    const bool answered = calls.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    stream.release();
    mixing.join();
    EXPECT_TRUE(answered) << "the buffer calls waited for the stream's render";
    EXPECT_TRUE(calls.get());
}

} // namespace
} // namespace platform::audio
