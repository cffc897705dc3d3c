/*
 * Plays generated audio through StreamingSoundWave and StreamingSoundOgg and compares what is
 * heard, sample by sample, with the samples of the file. A typical test writes a file, opens it on
 * the fixture's device, starts it and mixes; mixing moves the play cursor, and that makes refills
 * due. Wave tests wait for the notification thread to catch up before they mix on, while Ogg tests
 * mostly call pollOnce themselves. Without that step the cursor could reach a part of the ring not
 * yet refilled, and the exact comparison would fail by chance. The parameterised suites at the end
 * make one device call fail and check the message boxes.
 */
#include "sound_fixtures.h"

#include "sound/streaming_sound_ogg.h"
#include "sound/streaming_sound_wave.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace sound_test;
using namespace platform::audio;
using zolt::sound::StreamingSoundOgg;
using zolt::sound::StreamingSoundWave;

namespace {

using sound_test::PrintTo;

// File lengths and mixing lengths are both counted in frames at this rate. Samples holds two
// entries for a stereo frame, hence the factors of 2 in the comparisons.
constexpr std::size_t RATE = 44100;
// Frames of one segment of a 44.1 kHz stereo ring: 44100 × 4 × 3 / 16 bytes, whole frames.
constexpr std::size_t SEGMENT_FRAMES = 44100 * 4 * 3 / 16 / 4;
// Long enough that the Ogg thread only looks when a test calls pollOnce.
constexpr auto MANUAL = std::chrono::hours(1);

// Waits (at most a few seconds) until the condition holds.
template <class Condition> bool eventually(Condition condition) {
    // The condition is tried before the clock is looked at, so one that already holds costs no
    // sleep, and one that comes true during the last sleep still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Appends whole rounds and then cuts: a source of 3 samples asked for 7 grows to 9 and is resized
// to 7. The source must not be empty when samples is above zero, or the loop would never end.
Samples repeated(const Samples& source, std::size_t samples) {
    Samples out;
    while (out.size() < samples) {
        out.insert(out.end(), source.begin(), source.end());
    }
    out.resize(samples);
    return out;
}

// A count past the end is clamped, so head(heard, source.size()) equals source only if at least
// the whole file was heard.
Samples head(const Samples& samples, std::size_t count) {
    return Samples(samples.begin(), samples.begin() + static_cast<long>(std::min(count, samples.size())));
}

// Keeps the expected samples and an expected refill total beside the stream. Each step adds the
// segments it passed to refills, and the stream's own counter must reach that sum before the next
// step may mix.
class StreamingWave : public SoundTest {
protected:
    // The ASSERT macros need a function that returns void, and a failed one leaves only this
    // function; the calling test goes on.
    void open(std::size_t frames) {
        source = pattern(frames, 2);
        write("music.wav", waveFile(source, 2));
        ASSERT_TRUE(sound.read(&device, u"music.wav", 1));
        // 33075 bytes are not a whole number of 4-byte frames, so a segment is 8268 frames or
        // 33072 bytes. The tests step by exactly this much, which makes each step pass one segment
        // end.
        ASSERT_EQ(sound.getSegmentBytes(), SEGMENT_FRAMES * 4);
    }

    // Mixes `segments` segments at once and waits until the thread has refilled all it passed.
    Samples advance(std::size_t segments = 1) {
        const Samples heard = mix(SEGMENT_FRAMES * segments);
        // A running total rather than a difference: a thread that merges two wakes into one still
        // meets it once both segments are written.
        refills += segments;
        // A stream that has ended is not woken any more.
        EXPECT_TRUE(eventually([&] { return sound.getRefilledSegments() >= refills || !sound.isPlaying(); }));
        return heard;
    }

    // Mixes one segment at a time and waits until the thread has handled each notification, whatever
    // came of its refill; a stream that is no longer notified ends the mixing.
    Samples notify(std::size_t segments) {
        Samples heard;
        for (std::size_t done = 0; done < segments; ++done) {
            // Taken before mixing, because the thread may handle the notification while mix is
            // still running; a count taken afterwards would wait for one that has already come.
            const std::uint64_t before = sound.getNotifications();
            const Samples part = mix(SEGMENT_FRAMES);
            heard.insert(heard.end(), part.begin(), part.end());
            if (!eventually([&] { return sound.getNotifications() > before; })) {
                ADD_FAILURE() << "no notification after " << done << " segments";
                break;
            }
        }
        // Failed refills can leave the stream's count behind the number of notifications, so the
        // total is taken over from the stream and a later advance starts from the right value.
        refills = sound.getRefilledSegments();
        return heard;
    }

    // Goes on in whole steps, so a number of segments that is no multiple of step is rounded up:
    // play(5, 2) would mix 6.
    Samples play(std::size_t segments, std::size_t step = 1) {
        Samples heard;
        for (std::size_t done = 0; done < segments; done += step) {
            const Samples part = advance(step);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        return heard;
    }

    Samples source;
    StreamingSoundWave sound;
    std::uint64_t refills = 0;
};

TEST_F(StreamingWave, FiveSecondsComeThroughTheRingExactlyAndThenStop) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    // 220500 frames fill 26 segments and part of the 27th. The two added segments cover that part
    // and one segment of pure silence, 28 in all.
    const std::size_t segments = 5 * RATE / SEGMENT_FRAMES + 2;
    const Samples heard = play(segments);
    EXPECT_EQ(head(heard, source.size()), source);
    EXPECT_EQ(Samples(heard.begin() + static_cast<long>(source.size()), heard.end()),
              Samples(heard.size() - source.size(), 0));
    EXPECT_FALSE(sound.isPlaying()) << "the thread stops the stream within a segment of its end";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(StreamingWave, MergedWakesStillKeepTheRingInStep) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    // Fourteen mixes of 16536 frames each carry the cursor past two segment ends before the thread
    // is waited for. It must refill both, or old samples would be heard one round of the ring
    // later.
    const Samples heard = play(28, 2);
    EXPECT_EQ(head(heard, source.size()), source);
}

TEST_F(StreamingWave, LoopingRepeatsTheFile) {
    open(RATE / 2);
    ASSERT_TRUE(sound.play(true));
    // 40 segments are 330720 frames: almost 15 rounds of the 22050-frame file and two and a half
    // of the ring, so the seam of the file falls at many different places within a segment.
    const Samples heard = play(40);
    EXPECT_EQ(heard, repeated(source, heard.size()));
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(StreamingWave, AShortOneShotIsFollowedBySilenceAndStops) {
    open(RATE / 2);
    ASSERT_TRUE(sound.play(false));
    // The file ends in the third segment, as 22050 / 8268 is about 2.7. The ring has room for
    // several more rounds of it, and that room must hold silence.
    const Samples heard = play(6);
    EXPECT_EQ(head(heard, source.size()), source);
    EXPECT_EQ(Samples(heard.begin() + static_cast<long>(source.size()), heard.end()),
              Samples(heard.size() - source.size(), 0));
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(StreamingWave, PlayWhilePlayingRestartsKeepsTheLoopFlagAndReports) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    play(3);
    // The call answers false and shows a box, yet the stream has started over, as the samples
    // below prove.
    EXPECT_FALSE(sound.play(false));
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"Sound::play()に失敗しました。"});
    EXPECT_FALSE(sound.isLoop()) << "the loop flag stays as asked";
    // The restart may have changed the stream's count without an advance adding to refills, so the
    // expected total is taken afresh.
    refills = sound.getRefilledSegments();
    const Samples heard = play(3);
    EXPECT_EQ(heard, head(source, heard.size())) << "it goes on from the start";
}

TEST_F(StreamingWave, PauseAndResumeStartsAgainFromTheBeginning) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(true));
    play(2);
    ASSERT_TRUE(sound.togglePause());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(mix(100), Samples(200, 0));
    ASSERT_TRUE(sound.togglePause());
    EXPECT_TRUE(sound.isLoop());
    // Resuming a wave stream is a fresh start, unlike the Ogg stream, which goes on where it
    // stood. Half a segment is 4134 frames or 8268 samples, which is why SEGMENT_FRAMES serves
    // here as a count of samples.
    EXPECT_EQ(mix(SEGMENT_FRAMES / 2), head(source, SEGMENT_FRAMES));
}

TEST_F(StreamingWave, ReleaseRightAfterReadEndsTheThread) {
    open(RATE);
    // Nothing has been played, so no notification has come that could wake the thread; release has
    // to end it all the same, and it must be over when release returns.
    sound.release();
    EXPECT_FALSE(sound.isThreadRunning());
    EXPECT_EQ(audio.bufferCount(), 0u);
    EXPECT_FALSE(sound.play(true));

    ASSERT_TRUE(sound.read(&device, u"music.wav", 1));
    EXPECT_TRUE(sound.isThreadRunning()) << "a sound read again streams again";
    ASSERT_TRUE(sound.play(false));
    EXPECT_EQ(play(2), head(source, 2 * SEGMENT_FRAMES * 2));
}

TEST_F(StreamingWave, AnUnreadableFileIsReported) {
    EXPECT_FALSE(sound.read(&device, u"missing.wav", 1));
    EXPECT_EQ(boxes.shown().back().caption, u"StreamingSoundWave::read()");
    EXPECT_EQ(boxes.shown().back().text, u"WaveFileの読み込みに失敗しました。：missing.wav");
    boxes.clear();
    EXPECT_FALSE(sound.play(false));
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"バッファーにデータがありません。"});
}

TEST_F(StreamingWave, ALostRingIsRestoredAndRefilledByTheNextPlay) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    play(2);
    // A lost buffer has lost its contents too, so the next play must restore it and fill it from
    // the start of the file. The 20 segments mixed afterwards go four past the ring's 16, so
    // refills made after the restore are heard as well.
    audio.markLost(*sound.getBuffer(0));
    EXPECT_FALSE(sound.isPlaying());
    ASSERT_TRUE(sound.play(false));
    refills = sound.getRefilledSegments();
    const Samples heard = play(20);
    EXPECT_EQ(heard, head(source, heard.size()));
    EXPECT_TRUE(boxes.shown().empty());
}

const std::u16string SEEK_FAILED = u"波形データの頭だしに失敗しました…";
const std::u16string REWIND_FAILED = u"rewind()に失敗しました。";

TEST_F(StreamingWave, ALoopingRewindThatFailsIsTriedAgainAtTheNextNotification) {
    open(RATE / 2);
    ASSERT_TRUE(sound.play(true));
    // The ring holds six rounds of the file but for a few frames: the first refill reads them and
    // rewinds, and the next two notifications try the rewind again.
    riffFiles.calls().failNext(platform::riff::RiffCall::Seek, platform::E_FAIL, 3);
    // Six rounds are 132300 frames and the ring holds 16 × 8268 = 132288, so just 12 frames were
    // left to read at the first refill. What the three failed rewinds left open must be filled
    // before the cursor comes back to it, 16 segments after the start.
    const Samples heard = notify(40);
    EXPECT_EQ(heard, repeated(source, heard.size())) << "the ring caught up before it came round";
    EXPECT_TRUE(sound.isPlaying());
    // Three failed seeks but one pair of boxes: a failure that goes on is reported the first time
    // only.
    ASSERT_EQ(boxTexts(), (std::vector<std::u16string>{SEEK_FAILED, REWIND_FAILED}));
    EXPECT_EQ(boxes.shown().back().caption, u"handleWaveStreamNotification()");
}

TEST_F(StreamingWave, ARewindThatKeepsFailingIsReportedOnceAndTheStreamGoesOn) {
    open(RATE / 2);
    ASSERT_TRUE(sound.play(true));
    riffFiles.calls().failAlways(platform::riff::RiffCall::Seek, platform::E_FAIL);
    // What is heard meanwhile is not compared; the point is that the stream stays alive and shows
    // no further boxes.
    notify(24);
    EXPECT_TRUE(sound.isPlaying()) << "the stream does not end";
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{SEEK_FAILED, REWIND_FAILED}));

    riffFiles.calls().clearFailures();
    const Samples heard = notify(40);
    const std::size_t tail = 24 * SEGMENT_FRAMES * 2;
    // The file comes back at no fixed place, so it is looked for by its first 200 samples. If they
    // are not found, search returns the end of heard and the bound below fails. The bound leaves
    // 40 - 24 = 16 segments, one round of the ring, before the file must be heard again.
    const auto start = std::search(heard.begin(), heard.end(), source.begin(), source.begin() + 200);
    ASSERT_LE(start - heard.begin(), static_cast<long>(heard.size() - tail)) << "the file comes again";
    EXPECT_EQ(Samples(start, start + static_cast<long>(tail)), repeated(source, tail));

    riffFiles.calls().failNext(platform::riff::RiffCall::Seek, platform::E_FAIL);
    // Eight segments are 66144 frames, almost three rounds of the file, so the one failing rewind
    // is sure to be met.
    notify(8);
    EXPECT_EQ(boxCount(REWIND_FAILED), 2) << "a new failure after a rewind that worked is reported again";
}

// The Ogg buffer has two halves, and a poll refills according to where the cursor stands. With
// pollOnce called on the test's own thread the refills happen at known positions, so the results
// do not depend on timing.
class StreamingOgg : public SoundTest {
protected:
    void open(std::size_t frames, int channels = 2, long rate = 44100) {
        const std::string bytes = oggFile(pattern(frames, channels), channels, rate);
        // The expected samples are what the written file decodes to, not the pattern that was
        // encoded, since a lossy codec need not give the pattern back.
        source = decodeOgg(bytes);
        write("music.ogg", bytes);
        ASSERT_TRUE(sound.read(&device, "music.ogg", 1));
        EXPECT_EQ(sound.getStreamState(), StreamingSoundOgg::STATE_LOADED);
    }

    // Mixes in steps of a quarter second, looking at the position after each.
    Samples play(std::size_t quarters) {
        Samples heard;
        for (std::size_t i = 0; i < quarters; ++i) {
            // At 44.1 kHz a half lasts 66150 frames, which is six of these steps, so a poll sees
            // the cursor in each half well before it leaves.
            const Samples part = mix(RATE / 4);
            heard.insert(heard.end(), part.begin(), part.end());
            sound.pollOnce();
        }
        return heard;
    }

    Samples source;
    StreamingSoundOgg sound{MANUAL};
};

TEST_F(StreamingOgg, TheStreamComesThroughTheHalvesExactly) {
    open(5 * RATE);
    EXPECT_EQ(sound.getHalfBytes(), 3 * 176400u / 2);
    ASSERT_TRUE(sound.play(false));
    // 24 quarters are six seconds: five of sound, which end within the fourth half to be filled,
    // and one of silence.
    const Samples heard = play(24);
    EXPECT_EQ(head(heard, source.size()), source);
    EXPECT_EQ(Samples(heard.begin() + static_cast<long>(source.size()), heard.end()),
              Samples(heard.size() - source.size(), 0));
    EXPECT_TRUE(sound.isPlaying()) << "a finished one-shot stream plays silence until it is stopped";
    EXPECT_TRUE(sound.stop());
    EXPECT_FALSE(sound.stop());
}

TEST_F(StreamingOgg, LoopingRepeatsTheStream) {
    open(RATE);
    ASSERT_TRUE(sound.play(true));
    EXPECT_FALSE(sound.play(true)) << "a play while playing is refused";
    // A half lasts a second and a half, about one and a half rounds of this file, so a fill has to
    // rewind partway and go on in the same half.
    const Samples heard = play(20);
    const Samples expected = repeated(source, heard.size());
    // Compares by position, so a failure names the first wrong sample instead of printing two long
    // vectors.
    const auto mismatch = std::mismatch(heard.begin(), heard.end(), expected.begin());
    EXPECT_EQ(mismatch.first - heard.begin(), static_cast<long>(heard.size())) << source.size();
}

TEST_F(StreamingOgg, PauseResumesWhereItStood) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    const Samples before = play(2);
    ASSERT_TRUE(sound.togglePause());
    EXPECT_EQ(sound.getStreamState(), StreamingSoundOgg::STATE_PAUSED);
    EXPECT_EQ(mix(100), Samples(200, 0));
    ASSERT_TRUE(sound.togglePause());
    // Half a second from before the pause and half a second from after it must join without a gap
    // or a repeat.
    const Samples after = play(2);
    Samples heard = before;
    heard.insert(heard.end(), after.begin(), after.end());
    EXPECT_EQ(heard, head(source, heard.size()));
}

TEST_F(StreamingOgg, StopThenPlayWithinOnePollKeepsTheUnplayedData) {
    open(8 * RATE);
    ASSERT_TRUE(sound.play(false));
    // 70000 frames put the cursor 3850 frames past the border between the halves at 66150.
    mix(70000);
    sound.pollOnce(); // the cursor is in the second half: the first is refilled
    ASSERT_TRUE(sound.stop());
    ASSERT_TRUE(sound.play(false));
    sound.pollOnce(); // right after the restart, before the cursor has moved
    // Both halves are heard with no poll in between, so they must still hold the first three
    // seconds. Had the poll above gone by the position from before the stop, it would have
    // replaced a half not yet heard.
    const Samples heard = mix(2 * 66150);
    EXPECT_EQ(heard, head(source, heard.size()));
}

TEST_F(StreamingOgg, HalvesAreWholeFrames) {
    // At 11025 Hz stereo half of three seconds is 66150 bytes, half a frame more than whole frames.
    // Eight seconds go through both halves more than once.
    open(8 * 11025, 2, 11025);
    EXPECT_EQ(sound.getHalfBytes(), 66148u);
    ASSERT_TRUE(sound.play(false));
    // 36 quarters are nine seconds, one more than the file lasts. A half holds 16537 frames here,
    // about a second and a half.
    const Samples heard = play(36);
    // The device plays the stream at a quarter of its rate: every fourth frame it mixes is a frame
    // of the stream as it stands. A half that split a frame would swap the channels behind it.
    Samples streamFrames;
    // Stream frame 1 stands at device frame 4, that is at heard[8] and heard[9]; the three mixed
    // frames between two stream frames are skipped.
    for (std::size_t frame = 0; 2 * frame < heard.size(); frame += 4) {
        streamFrames.push_back(heard[2 * frame]);
        streamFrames.push_back(heard[2 * frame + 1]);
    }
    ASSERT_GT(streamFrames.size(), source.size());
    EXPECT_EQ(head(streamFrames, source.size()), source);
    EXPECT_EQ(Samples(streamFrames.begin() + static_cast<long>(source.size()), streamFrames.end()),
              Samples(streamFrames.size() - source.size(), 0));
}

TEST_F(StreamingOgg, AStreamOfNothingPlaysSilenceWithoutSpinning) {
    write("empty.ogg", oggFile({}, 2));
    ASSERT_TRUE(sound.read(&device, u"empty.ogg", 1));
    ASSERT_TRUE(sound.play(true));
    // A loop that rewound until the half was full would never end on a stream without samples.
    // Twelve quarters take the cursor through both halves, with a poll after each step.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(mix(RATE / 4), Samples(RATE / 2, 0));
        sound.pollOnce();
    }
}

TEST_F(StreamingOgg, AnUnreadableFileIsReported) {
    EXPECT_FALSE(sound.read(&device, u"missing.ogg", 1));
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{
                              u"OggFileの読み込みに失敗しました。：missing.ogg：ファイルがありません。"});
    boxes.clear();
    EXPECT_FALSE(sound.play(false));
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"バッファーにデータがありません。"});
}

TEST_F(StreamingOgg, ABufferThatCannotBePrimedStopsTheRefillThread) {
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    ASSERT_TRUE(sound.isThreadRunning());
    // Stopping prepares the buffer for the next play, and that needs a Lock. When it fails, the
    // stream falls back to idle and its thread ends, although stop still answers true.
    audio.calls().failNext(AudioCall::Lock, DSERR_INVALIDCALL);
    EXPECT_TRUE(sound.stop()) << "the stop itself worked";
    EXPECT_FALSE(sound.isThreadRunning());
    EXPECT_EQ(sound.getStreamState(), StreamingSoundOgg::STATE_IDLE);

    ASSERT_TRUE(sound.read(&device, "music.ogg", 1));
    EXPECT_TRUE(sound.isThreadRunning()) << "a read that primes the buffer starts it again";
    audio.calls().failNext(AudioCall::Lock, DSERR_INVALIDCALL);
    EXPECT_FALSE(sound.read(&device, "music.ogg", 1));
    EXPECT_FALSE(sound.isThreadRunning());
    // One box in all: the failed read reports, while the stop above, which answered true, shows
    // nothing.
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"initializeBuffer()に失敗しました。"});
}

TEST_F(StreamingOgg, ReleaseRightAfterReadEndsTheThread) {
    StreamingSoundOgg polled;
    write("music.ogg", oggFile(pattern(RATE, 2), 2));
    ASSERT_TRUE(polled.read(&device, "music.ogg", 1));
    EXPECT_TRUE(polled.isThreadRunning());
    polled.release();
    EXPECT_FALSE(polled.isThreadRunning());
    EXPECT_EQ(polled.getStreamState(), StreamingSoundOgg::STATE_IDLE);
}

TEST_F(StreamingOgg, ThePollingThreadFollowsThePlayback) {
    StreamingSoundOgg polled{std::chrono::milliseconds(1)};
    const std::string bytes = oggFile(pattern(4 * RATE, 2), 2);
    source = decodeOgg(bytes);
    write("music.ogg", bytes);
    ASSERT_TRUE(polled.read(&device, "music.ogg", 1));
    ASSERT_TRUE(polled.play(false));
    Samples heard;
    for (int i = 0; i < 16; ++i) {
        const Samples part = mix(RATE / 4);
        heard.insert(heard.end(), part.begin(), part.end());
        // Gives the 1 ms thread time to look between the steps. The cursor spends six steps in a
        // half, so about 180 ms pass there.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_EQ(head(heard, source.size()), head(source, heard.size()));
}

// What each failing device call in setting up a stream shows, the last box's caption, and that the
// stream answers false.
enum class StreamStep { waveRead, wavePlay, oggRead };

// One call to fail and what must be seen of it. The field step picks the method under test, boxes
// lists the texts in the order shown, inner failure first, and caption belongs to the last box
// alone.
struct SetUpFailure {
    const char* name;
    StreamStep step;
    AudioCall call;
    std::vector<std::u16string> boxes;
    std::u16string caption;
};

const std::u16string WAVE_READ = u"StreamingSoundWave::read()";
const std::u16string WAVE_PLAY = u"StreamingSoundWave::play()";
const std::u16string RESET_FAILED = u"reset()に失敗しました。";

std::vector<SetUpFailure> setUpFailures() {
    // The number of boxes tells how far a failure travels: a failed GetStatus in play goes through
    // restoring and reset() and shows three, while a buffer that cannot be created shows one.
    return {
        {"waveBuffer", StreamStep::waveRead, AudioCall::CreateSoundBuffer, {CREATE_BUFFER_FAILED}, WAVE_READ},
        {"waveNotify",
         StreamStep::waveRead,
         AudioCall::QueryNotify,
         {u"QueryInterface()に失敗しました。"},
         WAVE_READ},
        {"wavePositions",
         StreamStep::waveRead,
         AudioCall::SetNotificationPositions,
         {u"SetNotificationPositions()に失敗しました。"},
         WAVE_READ},
        {"resetStatus",
         StreamStep::wavePlay,
         AudioCall::GetStatus,
         {STATUS_FAILED, RESTORE_FAILED, RESET_FAILED},
         WAVE_PLAY},
        {"resetPosition",
         StreamStep::wavePlay,
         AudioCall::SetCurrentPosition,
         {u"SetCurrentPosition()に失敗しました。", RESET_FAILED},
         WAVE_PLAY},
        {"playFill", StreamStep::wavePlay, AudioCall::Lock, {LOCK_FAILED, REFILL_FAILED}, WAVE_PLAY},
        {"oggBuffer",
         StreamStep::oggRead,
         AudioCall::CreateSoundBuffer,
         {CREATE_BUFFER_FAILED},
         u"StreamingSoundOgg::read()"},
        {"oggPrime",
         StreamStep::oggRead,
         AudioCall::Lock,
         {u"initializeBuffer()に失敗しました。"},
         u"StreamingSoundOgg::read()"},
    };
}

// SoundTest is a GoogleTest fixture already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class StreamSetUpFailure : public SoundTest, public ::testing::WithParamInterface<SetUpFailure> {};

TEST_P(StreamSetUpFailure, ShowsItsBoxesAndAnswersFalse) {
    const SetUpFailure& failure = GetParam();
    write("music.wav", waveFile(pattern(RATE, 2), 2));
    write("music.ogg", oggFile(pattern(RATE, 2), 2));
    StreamingSoundWave wave;
    StreamingSoundOgg ogg{MANUAL};
    if (failure.step == StreamStep::wavePlay) {
        ASSERT_TRUE(wave.read(&device, u"music.wav", 1));
    }
    // Set only now, so that in the play cases the read above goes through and the failure meets a
    // call made by play.
    audio.calls().failNext(failure.call, DSERR_INVALIDCALL);
    switch (failure.step) {
    case StreamStep::waveRead:
        EXPECT_FALSE(wave.read(&device, u"music.wav", 1));
        break;
    case StreamStep::wavePlay:
        EXPECT_FALSE(wave.play(true));
        break;
    case StreamStep::oggRead:
        EXPECT_FALSE(ogg.read(&device, "music.ogg", 1));
        EXPECT_FALSE(ogg.isThreadRunning());
        break;
    }
    ASSERT_EQ(boxTexts(), failure.boxes);
    EXPECT_EQ(boxes.shown().back().caption, failure.caption);
}

INSTANTIATE_TEST_SUITE_P(Steps, StreamSetUpFailure, ::testing::ValuesIn(setUpFailures()), caseName);

struct NotificationFailure {
    const char* name;
    AudioCall call;
    std::vector<std::u16string> boxes;
};

class StreamNotificationFailure : public StreamingWave,
                                  public ::testing::WithParamInterface<NotificationFailure> {};

// One notification's call fails: its box comes from the thread, and the next notification refills
// what the failed one left, long before the ring comes round to it.
TEST_P(StreamNotificationFailure, IsReportedAndMadeGoodByTheNextNotification) {
    const NotificationFailure& failure = GetParam();
    open(5 * RATE);
    ASSERT_TRUE(sound.play(false));
    audio.calls().failNext(failure.call, DSERR_INVALIDCALL);
    // The ring holds 16 segments, so the last four of these 20 are heard from refilled ones,
    // beginning with the segment whose notification failed.
    const Samples heard = notify(20);
    EXPECT_EQ(heard, head(source, heard.size()));
    ASSERT_EQ(boxTexts(), failure.boxes);
    EXPECT_EQ(boxes.shown().back().caption, u"handleWaveStreamNotification()");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StreamNotificationFailure,
    ::testing::Values(NotificationFailure{"lock", AudioCall::Lock, {u"Lock()に失敗しました。"}},
                      NotificationFailure{"position",
                                          AudioCall::GetCurrentPosition,
                                          {u"GetCurrentPosition()に失敗しました。"}},
                      NotificationFailure{"status", AudioCall::GetStatus, {STATUS_FAILED, RESTORE_FAILED}}),
    caseName);

} // namespace
