/*
 * Tests the buffered sounds, SoundWave and SoundOgg, by comparing what the offline device mixes
 * with the samples that went into the file. BufferedSound writes a fixture file, reads it and
 * keeps the expected samples in `source`; the tests then play, stop, pan or loop and mix an exact
 * number of frames. Lost buffers and failing device calls are injected through the audio backend,
 * and the message boxes are compared by text, order and caption. A table of failures runs the same
 * check over both kinds of sound, for reading and for playing.
 */
#include "sound_fixtures.h"

#include "sound/abstract_sound.h"
#include "sound/sound_ogg.h"
#include "sound/sound_wave.h"

#include <cmath>

using namespace sound_test;
using namespace platform::audio;
using zolt::sound::SoundOgg;
using zolt::sound::SoundWave;
using zolt::sound::volumeToHundredths;

namespace {

using sound_test::PrintTo;

// `stored` is the volume after clamping, and `hundredths` the attenuation in hundredths of a
// decibel, where 0 is full volume.
struct VolumeCase {
    int given;
    int stored;
    std::int32_t hundredths;
};

// Clamping comes before the conversion: 150 becomes 100 and converts to 0, and -5 becomes 0 and
// converts to the floor of -10000. From 90 up, the listed volumes convert to 0.
TEST(VolumeConversion, FollowsTheLogarithmicTable) {
    const VolumeCase cases[] = {{0, 0, -10000}, {1, 1, -4000},  {10, 10, -2000}, {25, 25, -1200},
                                {50, 50, -600}, {75, 75, -200}, {80, 80, -100},  {90, 90, 0},
                                {99, 99, 0},    {100, 100, 0},  {150, 100, 0},   {-5, 0, -10000}};
    for (const VolumeCase& c : cases) {
        EXPECT_EQ(volumeToHundredths(zolt::sound::clampVolume(c.given)), c.hundredths) << c.given;
        EXPECT_EQ(zolt::sound::clampVolume(c.given), c.stored) << c.given;
    }
}

// `source` belongs to the file written last. A test that calls both wave() and ogg() must compare
// the first sound before making the second, as the second call replaces the samples.
class BufferedSound : public SoundTest {
protected:
    // A WAV sound of `frames` frames of the pattern, read with `count` buffers.
    std::unique_ptr<SoundWave> wave(std::size_t frames = 4410, int count = 1) {
        source = pattern(frames, 2);
        write("tone.wav", waveFile(source, 2));
        auto sound = std::make_unique<SoundWave>();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(sound->read(&device, u"tone.wav", count));
        return sound;
    }

    std::unique_ptr<SoundOgg> ogg(std::size_t frames = 4410, int count = 1) {
        const std::string bytes = oggFile(pattern(frames, 2), 2);
        // Vorbis is lossy, so the expected samples are the decoded ones and not the pattern.
        source = decodeOgg(bytes);
        write("tone.ogg", bytes);
        auto sound = std::make_unique<SoundOgg>();
        EXPECT_TRUE(sound->read(&device, "tone.ogg", count));
        return sound;
    }

    static std::int32_t volumeOf(SoundWave& sound, int index = 0) {
        // Starts at 1, which is no valid attenuation, so a call that wrote nothing cannot pass for
        // full volume.
        std::int32_t volume = 1;
        EXPECT_EQ(sound.getBuffer(index)->getVolume(&volume), DS_OK);
        return volume;
    }

    // Frames count double, since the samples are stereo: slice(1000, 100) takes samples 2000 to
    // 2199. The range must end within `source`.
    Samples slice(std::size_t fromFrame, std::size_t frames) const {
        return Samples(source.begin() + static_cast<long>(fromFrame * 2),
                       source.begin() + static_cast<long>((fromFrame + frames) * 2));
    }

    Samples source;
};

TEST_F(BufferedSound, VolumeIsClampedStoredAndSetOnEveryBuffer) {
    auto sound = wave(441, 3);
    for (const VolumeCase& c :
         {VolumeCase{150, 100, 0}, VolumeCase{-5, 0, -10000}, VolumeCase{50, 50, -600}}) {
        sound->setVolume(c.given);
        EXPECT_EQ(sound->getVolume(), c.stored);
        // All copies are checked, because an overlapping play may use one other than the first.
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(volumeOf(*sound, index), c.hundredths);
        }
    }
}

TEST_F(BufferedSound, RendersTheSourceExactlyAtFullVolume) {
    auto sound = ogg();
    ASSERT_TRUE(sound->play(false));
    // The length comes from the decoded samples rather than from the 4410 frames encoded. Mixing
    // exactly that many must also bring the sound to its end.
    EXPECT_EQ(mix(source.size() / 2), source);
    EXPECT_FALSE(sound->isPlaying());

    // Replaces `source`, which is why the Ogg sound has been compared already.
    auto wav = wave();
    ASSERT_TRUE(wav->play(false));
    EXPECT_EQ(mix(4410), source);
}

TEST_F(BufferedSound, PanAttenuatesTheOtherSide) {
    auto sound = wave();
    sound->setPan(50);
    EXPECT_EQ(sound->getPan(), 5000);
    ASSERT_TRUE(sound->play(false));
    const Samples heard = mix(100);
    // A pan of 50 is held as 5000 hundredths, or 50 dB off the left side: the gain is about
    // 0.00316, and a sample of -10005 comes out near -32. The tolerance of 1 allows for rounding,
    // while the right side must be untouched.
    const double gain = std::pow(10.0, -5000 / 2000.0);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_NEAR(heard[2 * i], source[2 * i] * gain, 1.0);
        EXPECT_EQ(heard[2 * i + 1], source[2 * i + 1]);
    }
}

TEST_F(BufferedSound, VolumeZeroPlaysNothing) {
    auto sound = wave();
    sound->setVolume(0);
    // The play answers true though no buffer starts, so callers cannot take the answer to mean
    // that something is heard.
    EXPECT_TRUE(sound->play(false));
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(mix(100), Samples(200, 0));
}

TEST_F(BufferedSound, PlayWhilePlayingRefusesForWavAndOverlapsForOgg) {
    // Two buffers are read so that the refusal cannot be put down to a lack of copies: a WAV sound
    // refuses while it is playing even with one to spare.
    auto sound = wave(4410, 2);
    ASSERT_TRUE(sound->play(false));
    EXPECT_FALSE(sound->play(false));
    EXPECT_TRUE(sound->isPlaying());

    auto music = ogg(4410, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(music->play(false));
        // Advances a little between plays, so that the copies stand at different positions.
        mix(10);
    }
    for (int index = 0; index < 3; ++index) {
        std::uint32_t status = 0;
        music->getBuffer(index)->getStatus(&status);
        EXPECT_TRUE(status & DSBSTATUS_PLAYING) << index;
    }
    EXPECT_TRUE(music->play(false)) << "a fourth play picks one of the playing copies";
    // Covers the refused WAV play as well: a refusal is answered with false and shows no box.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(BufferedSound, StopKeepsThePositionAndResetRestarts) {
    auto sound = wave();
    ASSERT_TRUE(sound->play(false));
    mix(1000);
    ASSERT_TRUE(sound->stop());
    // Silence while stopped, and these 10 frames do not move the position: the next play goes on
    // at frame 1000, not 1010.
    EXPECT_EQ(mix(10), Samples(20, 0));
    ASSERT_TRUE(sound->play(false));
    EXPECT_EQ(mix(100), slice(1000, 100)) << "stop then play continues";
    ASSERT_TRUE(sound->togglePause());
    EXPECT_FALSE(sound->isPlaying());
    ASSERT_TRUE(sound->togglePause());
    // 1000 frames before the stop and 100 after it put the pause at frame 1100.
    EXPECT_EQ(mix(100), slice(1100, 100)) << "a paused sound resumes where it stood";
    ASSERT_TRUE(sound->stop());
    ASSERT_TRUE(sound->reset());
    ASSERT_TRUE(sound->play(false));
    EXPECT_EQ(mix(100), slice(0, 100)) << "reset then play starts at the beginning";
}

TEST_F(BufferedSound, AFinishedOneShotReplaysFromTheStart) {
    auto sound = wave(1000);
    ASSERT_TRUE(sound->play(false));
    // Mixes 200 frames past the end. The next play begins at frame 0 without a reset, unlike after
    // a stop halfway.
    mix(1200);
    EXPECT_FALSE(sound->isPlaying());
    ASSERT_TRUE(sound->play(false));
    EXPECT_EQ(mix(100), slice(0, 100));
}

TEST_F(BufferedSound, LoopingWraps) {
    auto sound = wave(1000);
    ASSERT_TRUE(sound->play(true));
    // Brings the sound exactly to its end, so the following 100 frames must be the first 100
    // again.
    mix(1000);
    EXPECT_EQ(mix(100), slice(0, 100));
    EXPECT_TRUE(sound->isLoop());
}

TEST_F(BufferedSound, ALostBufferIsRestoredAndRefilledBeforeItPlays) {
    auto sound = wave();
    audio.markLost(*sound->getBuffer(0));
    ASSERT_TRUE(sound->play(false));
    // Restoring a DirectSound buffer brings back its memory but not its contents, so only a refill
    // before the play can make the output equal the source.
    EXPECT_EQ(mix(4410), source);
    EXPECT_EQ(audio.calls().count(AudioCall::Restore), 1);
}

TEST_F(BufferedSound, ABufferThatStaysLostGivesUp) {
    auto sound = wave();
    audio.markLost(*sound->getBuffer(0));
    // Stays in force for the Ogg half of the test too. Reading the Ogg file still works, as only
    // Restore fails.
    audio.calls().failAlways(AudioCall::Restore, DSERR_BUFFERLOST);
    EXPECT_FALSE(sound->play(true));
    // The failed restore shows its own box first, and play then adds one for giving up.
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{u"Restore()に失敗しました。", RESTORE_FAILED}));
    EXPECT_TRUE(sound->isLoop()) << "a WAV sound takes the loop flag before anything else";

    auto music = ogg();
    audio.markLost(*music->getBuffer(0));
    boxes.clear();
    EXPECT_FALSE(music->play(true));
    EXPECT_EQ(boxes.shown().back().caption, u"SoundOgg::play()");
    EXPECT_FALSE(music->isLoop()) << "an Ogg sound takes it only once its buffer is restored";
}

TEST_F(BufferedSound, TogglePauseAnswersTrueWhenItResumesEvenIfThePlayFails) {
    auto sound = wave();
    // The sound is not playing, so the toggle takes the resuming path, and one Play fails. The
    // true answer says which way the toggle went, not that the sound is heard.
    audio.calls().failNext(AudioCall::Play, DSERR_BUFFERLOST);
    EXPECT_TRUE(sound->togglePause());
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{
                              u"Play()に失敗しました。：DSERR_BUFFERLOST(バッファメモリが失われました。)"});
    EXPECT_FALSE(sound->isPlaying());
    ASSERT_TRUE(sound->togglePause());
    EXPECT_TRUE(sound->isPlaying());
    audio.calls().failNext(AudioCall::Stop, DSERR_INVALIDCALL);
    EXPECT_FALSE(sound->togglePause()) << "a pause whose Stop fails answers false";
}

TEST_F(BufferedSound, AFailingPlayNamesTheError) {
    auto sound = wave();
    auto music = ogg();
    // The count of 2 makes both plays below fail. The WAV box names the error code, while the Ogg
    // box carries only the plain text.
    audio.calls().failNext(AudioCall::Play, DSERR_INVALIDPARAM, 2);
    EXPECT_FALSE(sound->play(false));
    EXPECT_FALSE(music->play(false));
    EXPECT_EQ(boxTexts(),
              (std::vector<std::u16string>{
                  u"Play()に失敗しました。：DSERR_INVALIDPARAM(無効なパラメータが関数に渡されました。)",
                  u"Play()に失敗しました。"}));
}

enum class Kind { wave, ogg };
enum class Step { read, play };

// A device call that fails from a step on: what the step answers and which boxes it shows.
struct BufferFailure {
    const char* name;
    Kind kind;
    int bufferCount;
    Step step;
    AudioCall call;
    // The buffer is lost before the play, so that it is restored and refilled first.
    bool lost;
    // What the step returns, which can be true even though a box was shown.
    bool answers;
    std::vector<std::u16string> boxes;
    // The caption of the last box only; earlier ones may come from another method.
    std::u16string caption;
};

const std::u16string WAVE_BUFFER_FAILED = u"CreateSoundWaveBuffer()に失敗しました。：tone.wav";

// The duplicate rows ask for two buffers, as a single one needs no duplication. The refill rows
// mark the buffer lost because play then has to lock it again, which is where the injected failure
// strikes. In those and the status rows, the box for the failing call comes before the one play
// adds.
std::vector<BufferFailure> bufferFailures() {
    using enum Kind;
    using enum Step;
    return {
        {"waveBuffer",
         wave,
         1,
         read,
         AudioCall::CreateSoundBuffer,
         false,
         false,
         {WAVE_BUFFER_FAILED},
         u"SoundWave.read()"},
        {"waveDuplicate",
         wave,
         2,
         read,
         AudioCall::DuplicateSoundBuffer,
         false,
         false,
         {WAVE_BUFFER_FAILED},
         u"SoundWave.read()"},
        {"oggBuffer",
         ogg,
         1,
         read,
         AudioCall::CreateSoundBuffer,
         false,
         false,
         {CREATE_BUFFER_FAILED},
         u"SoundOgg.read()"},
        {"oggDuplicate",
         ogg,
         2,
         read,
         AudioCall::DuplicateSoundBuffer,
         false,
         false,
         {CREATE_BUFFER_FAILED},
         u"SoundOgg.read()"},
        // A read answers true whatever its fill answered.
        {"waveFill", wave, 1, read, AudioCall::Lock, false, true, {LOCK_FAILED}, u"SoundWave.fillupBuffer()"},
        {"oggFill", ogg, 1, read, AudioCall::Lock, false, true, {LOCK_FAILED}, u"SoundOgg.fillupBuffer()"},
        {"waveStatus",
         wave,
         1,
         play,
         AudioCall::GetStatus,
         false,
         false,
         {STATUS_FAILED, RESTORE_FAILED},
         u"SoundWave::play()"},
        {"oggStatus",
         ogg,
         1,
         play,
         AudioCall::GetStatus,
         false,
         false,
         {STATUS_FAILED, RESTORE_FAILED},
         u"SoundOgg::play()"},
        {"waveRefill",
         wave,
         1,
         play,
         AudioCall::Lock,
         true,
         false,
         {LOCK_FAILED, REFILL_FAILED},
         u"SoundWave::play()"},
        {"oggRefill",
         ogg,
         1,
         play,
         AudioCall::Lock,
         true,
         false,
         {LOCK_FAILED, REFILL_FAILED},
         u"SoundOgg::play()"},
    };
}

class BufferSetUpFailure : public BufferedSound, public ::testing::WithParamInterface<BufferFailure> {
protected:
    // Writes both files whatever the case, so a read can fail only through the injected call and
    // not through a missing file.
    bool read(SoundWave& sound, const BufferFailure& failure) {
        write("tone.wav", waveFile(pattern(4410, 2), 2));
        write("tone.ogg", oggFile(pattern(4410, 2), 2));
        return failure.kind == Kind::wave ? sound.read(&device, u"tone.wav", failure.bufferCount)
                                          : sound.read(&device, "tone.ogg", failure.bufferCount);
    }
};

TEST_P(BufferSetUpFailure, ShowsItsBoxesInOrder) {
    const BufferFailure& failure = GetParam();
    const std::unique_ptr<SoundWave> sound =
        failure.kind == Kind::wave ? std::make_unique<SoundWave>() : std::make_unique<SoundOgg>();
    // For a failing play, the sound must be read and its buffer marked lost before the failure is
    // switched on; otherwise the read would meet the failure first.
    if (failure.step == Step::play) {
        ASSERT_TRUE(read(*sound, failure));
        if (failure.lost) {
            audio.markLost(*sound->getBuffer(0));
        }
    }
    audio.calls().failAlways(failure.call, DSERR_INVALIDCALL);
    const bool answer = failure.step == Step::read ? read(*sound, failure) : sound->play(false);
    EXPECT_EQ(answer, failure.answers);
    // Fatal on a mismatch, so the next line does not ask for the last of an empty list of boxes.
    ASSERT_EQ(boxTexts(), failure.boxes);
    EXPECT_EQ(boxes.shown().back().caption, failure.caption);
    // Leaves out the fill rows, whose read answers true. In the duplicate rows the first buffer
    // had been made before the second failed, so a count of 0 shows that it was released too.
    if (failure.step == Step::read && !failure.answers) {
        EXPECT_EQ(sound->getBufferCount(), 0) << "a failed read keeps no buffer";
        EXPECT_EQ(audio.bufferCount(), 0u);
    }
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, BufferSetUpFailure, ::testing::ValuesIn(bufferFailures()), caseName);

TEST_F(BufferedSound, AFailedReadReportsNoDataOnEveryUse) {
    SoundWave sound;
    EXPECT_FALSE(sound.read(&device, u"missing.wav", 1));
    // Drops the box of the failed read, so that only those of the calls below are counted.
    boxes.clear();
    EXPECT_FALSE(sound.play(false));
    EXPECT_FALSE(sound.stop());
    EXPECT_FALSE(sound.reset());
    // Three calls give four boxes, because play asks isPlaying() first and each of the two shows
    // one.
    EXPECT_EQ(boxCount(u"バッファーにデータがありません。"), 4);
    std::vector<std::u16string> captions;
    for (const auto& box : boxes.shown()) {
        captions.push_back(box.caption);
    }
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"SoundWave::isPlaying()", u"SoundWave::play()",
                                                     u"SoundWave::stop()", u"SoundWave::reset()"}))
        << "a play shows the isPlaying box first";

    SoundOgg music;
    EXPECT_FALSE(music.read(&device, "missing.ogg", 1));
    EXPECT_EQ(boxes.shown().back().text,
              u"OggFileを読み込めませんでした。：missing.ogg：ファイルがありません。");
    EXPECT_EQ(boxes.shown().back().caption, u"SoundOgg.read()");
    boxes.clear();
    EXPECT_FALSE(music.play(false));
    EXPECT_FALSE(music.stop());
    EXPECT_EQ(boxes.shown().back().caption, u"SoundOgg::stop()");
    // One box each for play and stop: unlike the WAV sound, an Ogg play adds none from
    // isPlaying().
    EXPECT_EQ(boxCount(u"バッファーにデータがありません。"), 2);
}

// The claimed 60,000,000 stereo frames of 4 bytes would take 240,000,000 bytes. The only box is
// the one for an unreadable file, without a buffer failure, so the claim is turned down before a
// buffer is asked for.
TEST_F(BufferedSound, AnOggClaimingALengthItsSizeCannotHoldGetsNoBuffer) {
    // A quarter of a second in a few pages of 12 KB, claiming what a buffer of 228 MiB holds.
    write("claims.ogg", withLastGranule(oggFile(pattern(11025, 2), 2), 60'000'000));
    SoundOgg music;
    EXPECT_FALSE(music.read(&device, "claims.ogg", 1));
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"OggFileを読み込めませんでした。：claims.ogg"});
    EXPECT_EQ(audio.bufferCount(), 0u) << "no buffer of 228 MiB was made";
}

TEST_F(BufferedSound, WithoutADeviceEverythingIsASilentNoOp) {
    audio.calls().failNext(AudioCall::CreateDevice, DSERR_NODRIVER);
    zolt::sound::ZDirectAudio none;
    none.create(nullptr);
    // Creating the device may show boxes of its own; the check at the end is only about the
    // sounds.
    boxes.clear();
    // Only the WAV file is written. The Ogg read names a file that does not exist and still shows
    // no box, so the device is checked before the file.
    write("tone.wav", waveFile(pattern(100, 2), 2));
    SoundWave sound;
    SoundOgg music;
    EXPECT_FALSE(sound.read(&none, u"tone.wav", 1));
    EXPECT_FALSE(music.read(&none, u"tone.ogg", 1));
    // The casts give both pointers one type, which the braced list needs, and every call then goes
    // through the common interface.
    for (zolt::sound::ISound* each :
         {static_cast<zolt::sound::ISound*>(&sound), static_cast<zolt::sound::ISound*>(&music)}) {
        EXPECT_FALSE(each->play(true));
        EXPECT_FALSE(each->isPlaying());
        EXPECT_FALSE(each->togglePause());
        EXPECT_FALSE(each->stop());
        each->setVolume(50);
        each->setPan(10);
    }
    EXPECT_FALSE(sound.reset());
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
