/*
 * Plays small MIDI files built in memory through a DirectMusic-style loader, segment and
 * performance, and judges them by the samples an offline mixer returns. The music moves on as a
 * test mixes, so mixing a number of seconds is also how a test lets time pass. Bytes go through
 * the loader into a segment, which is marked as a standard MIDI file, downloaded and then played
 * on a performance initialised with the sound device. Some tests build a Segment directly to get
 * past the loader's checks, and the last one calls the performance while another thread mixes.
 */
#include "platform/audio/test/offline_audio.h"
#include "platform/midi/test/midi_file_builder.h"
#include "platform/midi/test/scripted_midi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace platform::midi {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::midiFile;
using test::TICKS_PER_SECOND;
// A frame is one left and one right sample, so a second of sound is this many frames but twice as
// many values in the mixed vector.
constexpr std::size_t FRAMES_PER_SECOND = audio::MIX_RATE;

// Loudness of the samples from one index up to another, counted in samples and not frames. The end
// is clamped to the vector, and an empty range gives 0 instead of dividing by zero.
double rms(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The longest run of frames whose left sample stays within ±threshold.
std::size_t longestQuietRun(const std::vector<std::int16_t>& samples, int threshold) {
    std::size_t longest = 0;
    std::size_t run = 0;
    // Steps over the right samples, so the result counts frames. With a threshold of 30, left
    // samples 10, -20, 500, 5 give runs of 1, 2, 0, 1 and the result 2.
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        run = std::abs(samples[i]) <= threshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A render that never returns ends the test program with a failure instead of hanging it.
void mixOrFail(audio::test::OfflineAudio& audio, std::size_t frames) {
    auto mixing = std::async(std::launch::async, [&audio, frames] { audio.mix(frames); });
    if (mixing.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fputs("FAIL: the synthesiser's render did not return\n", stderr);
        // Returning normally would not help: the future of an async task waits for it in its
        // destructor. _Exit runs no destructors, and stderr is unbuffered, so the message is
        // already out.
        std::_Exit(1);
    }
}

// A file of one short note whose header has two bytes more than it defines and whose track follows a
// chunk of another kind.
Bytes withUnknownChunk(const Bytes& file) {
    const Bytes padAndJunk{0xAB, 0xCD, 'J', 'U', 'N', 'K', 0, 0, 0, 2, 1, 2};
    Bytes changed;
    changed.reserve(file.size() + padAndJunk.size());
    // The first 14 bytes are the whole header chunk: 4 for its name, 4 for its length, 6 of data.
    // Byte 7 is the low byte of the big-endian length; raising it from 6 to 8 takes in 0xAB and
    // 0xCD. The JUNK chunk then declares and holds two bytes.
    changed.insert(changed.end(), file.begin(), file.begin() + 14);
    changed[7] = 8;
    changed.insert(changed.end(), padAndJunk.begin(), padAndJunk.end());
    changed.insert(changed.end(), file.begin() + 14, file.end());
    return changed;
}

class MidiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(audio.createDevice(device), audio::DS_OK);
        ASSERT_EQ(midi.createLoader(loader), S_OK);
        ASSERT_EQ(midi.createPerformance(performance), S_OK);
        // The performance needs the sound device, so the device is created first. ASSERT stops the
        // set-up at the first failure, before a null pointer is used.
        ASSERT_EQ(performance->initAudio(*device, DMUS_APATH_DYNAMIC_STEREO, 64, DMUS_AUDIOF_ALL), S_OK);
    }

    // Returns a segment ready to play, or null with the failure recorded if the loader refused the
    // file.
    std::unique_ptr<Segment> load(const Bytes& file) {
        std::unique_ptr<Segment> segment;
        EXPECT_EQ(loader->loadSegmentFromMemory(file, segment), S_OK);
        if (segment) {
            EXPECT_EQ(segment->setStandardMidiFile(), S_OK);
            EXPECT_EQ(performance->download(*segment), S_OK);
        }
        return segment;
    }

    // Mixes that much sound and returns it. A fraction of a frame is cut off, and tests that only
    // need time to pass ignore the result.
    std::vector<std::int16_t> seconds(double length) {
        return audio.mix(static_cast<std::size_t>(length * FRAMES_PER_SECOND));
    }

    // Members are destroyed in reverse order, so the performance goes first, then the loader and
    // the device, and the mixer and MIDI service they came from go last.
    audio::test::OfflineAudio audio;
    test::ScriptedMidi midi;
    std::unique_ptr<audio::SoundDevice> device;
    std::unique_ptr<Loader> loader;
    std::unique_ptr<Performance> performance;
};

TEST_F(MidiTest, AFileMadeHereRendersAndEndsWhenPlayedOnce) {
    auto segment = load(test::shortNoteFile());
    EXPECT_EQ(segment->length(), 960);
    ASSERT_EQ(performance->playSegment(*segment, DMUS_SEGF_BEAT, nullptr), S_OK);
    EXPECT_EQ(performance->isPlaying(segment.get()), S_OK);
    const auto heard = seconds(0.2);
    EXPECT_GT(rms(heard), 300.0) << "the note is heard";
    seconds(1.0);
    // No stop was called: a segment without repeats ends by itself once its length has been
    // played.
    EXPECT_EQ(performance->isPlaying(segment.get()), S_FALSE);
    // A null segment asks whether anything at all is playing.
    EXPECT_EQ(performance->isPlaying(nullptr), S_FALSE);
    EXPECT_LT(rms(seconds(0.5)), 5.0) << "nothing sounds after the end";
}

TEST_F(MidiTest, EndlessRepeatsLoopWithoutAGap) {
    auto segment = load(test::heldChordFile());
    ASSERT_EQ(segment->setRepeats(DMUS_SEG_REPEAT_INFINITE), S_OK);
    ASSERT_EQ(performance->playSegment(*segment, 0, nullptr), S_OK);
    seconds(0.5);
    // This second of sound runs from 0.5 s to 1.5 s and has to contain the loop point, or the
    // check for a gap would prove nothing.
    const auto acrossLoop = seconds(1.0);
    // A 200th of a second is 5 ms. Samples within 30 of zero count as quiet, so a gap need not be
    // digital silence to be found.
    EXPECT_LT(longestQuietRun(acrossLoop, 30), FRAMES_PER_SECOND / 200)
        << "no 5 ms of silence at the loop point";
    seconds(2.0);
    EXPECT_EQ(performance->isPlaying(segment.get()), S_OK);
    EXPECT_GT(rms(seconds(0.5)), 300.0) << "still playing after three loops";
}

TEST_F(MidiTest, RepeatsPlayTheSegmentThatManyMoreTimes) {
    auto segment = load(test::shortNoteFile());
    // The count is of extra passes, so 1 plays the segment twice. The sound is checked from 1.1 s
    // to 1.2 s, inside the second pass, and by 2.2 s both must be over.
    ASSERT_EQ(segment->setRepeats(1), S_OK);
    ASSERT_EQ(performance->playSegment(*segment, 0, nullptr), S_OK);
    seconds(1.1);
    EXPECT_GT(rms(seconds(0.1)), 100.0) << "the second time round has begun";
    seconds(1.0);
    EXPECT_EQ(performance->isPlaying(segment.get()), S_FALSE);
}

TEST_F(MidiTest, StopTurnsAllNotesOffAndRemembersWhereItStood) {
    auto segment = load(test::heldChordFile());
    std::unique_ptr<SegmentState> state;
    ASSERT_EQ(performance->playSegment(*segment, 0, &state), S_OK);
    seconds(0.5);
    ASSERT_EQ(performance->stop(), S_OK);
    EXPECT_EQ(performance->isPlaying(nullptr), S_FALSE);
    MusicTime seek = 0;
    // The state object still answers after the stop and keeps the position reached: half a second
    // mixed is half of TICKS_PER_SECOND, give or take 10 ticks.
    ASSERT_EQ(state->getSeek(&seek), S_OK);
    EXPECT_NEAR(seek, TICKS_PER_SECOND / 2, 10);
    // The notes are released and not cut off, so their release is mixed away before the silence is
    // measured.
    seconds(1.0);
    EXPECT_LT(rms(seconds(0.2)), 5.0) << "the released chord has died away";
}

TEST_F(MidiTest, PlaysFromTheStartPointAndResumesWhereItWasPaused) {
    auto segment = load(test::shortNoteFile());
    // The segment is 960 ticks long, so 961 lies just past its end and is refused.
    EXPECT_EQ(segment->setStartPoint(961), DMUS_E_OUT_OF_RANGE);
    ASSERT_EQ(segment->setStartPoint(480), S_OK);
    std::unique_ptr<SegmentState> state;
    ASSERT_EQ(performance->playSegment(*segment, 0, &state), S_OK);
    EXPECT_LT(rms(seconds(0.3)), 5.0) << "the note at tick 0 lies before the start point";
    MusicTime seek = 0;
    ASSERT_EQ(state->getSeek(&seek), S_OK);
    // The position counts from the start of the segment and not from the start point: 480 plus the
    // 0.3 s mixed so far.
    EXPECT_NEAR(seek, 480 + TICKS_PER_SECOND * 3 / 10, 10);

    ASSERT_EQ(performance->stop(), S_OK);
    // Resuming means making the saved position the new start point and playing again; the
    // performance does not do it by itself.
    ASSERT_EQ(segment->setStartPoint(seek), S_OK);
    ASSERT_EQ(performance->playSegment(*segment, 0, &state), S_OK);
    seconds(0.1);
    ASSERT_EQ(state->getSeek(&seek), S_OK);
    // 0.3 s before the pause and 0.1 s after it make 0.4 s, so the pause lost and repeated nothing
    // beyond the tolerance.
    EXPECT_NEAR(seek, 480 + TICKS_PER_SECOND * 4 / 10, 10);
}

TEST_F(MidiTest, MasterVolumeScalesAllMusicInHundredthsOfADecibel) {
    auto segment = load(test::heldChordFile());
    ASSERT_EQ(performance->playSegment(*segment, 0, nullptr), S_OK);
    const double full = rms(seconds(0.3));
    ASSERT_EQ(performance->setMasterVolume(-600), S_OK);
    // Played again from the start so that both measurements cover the same part of the chord.
    ASSERT_EQ(performance->playSegment(*segment, 0, nullptr), S_OK);
    const double half = rms(seconds(0.3));
    // -600 is -6 dB, and an amplitude ratio is 10 to the power dB / 20, so 10^-0.3, about 0.50.
    EXPECT_NEAR(half / full, std::pow(10.0, -0.3), 0.03);
    ASSERT_EQ(performance->setMasterVolume(MASTER_VOLUME_MIN), S_OK);
    // The lowest volume must give exact zeros and not merely a very quiet chord.
    EXPECT_EQ(rms(seconds(0.1)), 0.0);
    EXPECT_EQ(performance->setMasterVolume(MASTER_VOLUME_MIN - 1), E_INVALIDARG);
    std::int32_t volume = 0;
    ASSERT_EQ(performance->getMasterVolume(&volume), S_OK);
    // The refused value one below the minimum left the earlier setting in place.
    EXPECT_EQ(volume, MASTER_VOLUME_MIN);
}

TEST_F(MidiTest, ANewSegmentReplacesThePlayingOne) {
    auto first = load(test::heldChordFile());
    auto second = load(test::shortNoteFile());
    ASSERT_EQ(performance->playSegment(*first, 0, nullptr), S_OK);
    seconds(0.1);
    ASSERT_EQ(performance->playSegment(*second, 0, nullptr), S_OK);
    // Only one segment plays at a time: starting the second ends the first without a stop, while
    // the question about any segment is still answered with yes.
    EXPECT_EQ(performance->isPlaying(first.get()), S_FALSE);
    EXPECT_EQ(performance->isPlaying(second.get()), S_OK);
    EXPECT_EQ(performance->isPlaying(nullptr), S_OK);
}

TEST_F(MidiTest, LoaderRefusesWhatIsNotAStandardMidiFile) {
    Bytes truncated = test::shortNoteFile();
    // The track still declares its full length, which now runs past the end of the data.
    truncated.resize(truncated.size() - 5);
    // The event starts with a data byte, and no earlier event supplies a status byte for it to
    // reuse.
    Bytes runningStatusLost = midiFile({{0, {60, 100}}}, 10);
    Bytes smpte = test::shortNoteFile();
    // Byte 12 is the high byte of the header's time division. Its top bit marks SMPTE time instead
    // of ticks per quarter note.
    smpte[12] = 0xE7;
    // The early rows are damaged or of another kind. The last four are built as regular files but
    // hold no note with any duration, and are refused with the same code.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"wave file", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"truncated track", truncated},
        {"data byte without status", runningStatusLost},
        {"SMPTE time", smpte},
        {"only the end of its track", midiFile({}, 0)},
        {"only the end of its track, in a RIFF file", test::riffMidiFile(midiFile({}, 0))},
        {"a second of nothing", midiFile({}, TICKS_PER_SECOND)},
        {"notes that end where they start", midiFile({{0, {0x90, 60, 100}}, {0, {0x80, 60, 0}}}, 0)},
    };
    // 14 bytes of header, 8 of track name and length, and 4 for the end-of-track event with its
    // delta time.
    EXPECT_EQ(midiFile({}, 0).size(), 26u) << "the header and a track holding only its end";
    for (const auto& [name, bytes] : cases) {
        std::unique_ptr<Segment> segment;
        EXPECT_EQ(loader->loadSegmentFromMemory(bytes, segment), DMUS_E_UNSUPPORTED_STREAM) << name;
        EXPECT_EQ(segment, nullptr) << name;
    }
}

TEST_F(MidiTest, LoadsFilesByPathAndRiffMidiFiles) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("midi_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The middle event has no status byte and so reuses 0x90; with velocity 0 that note-on acts as
    // a note-off.
    const Bytes inner = midiFile({{0, {0x90, 60, 100}}, {100, {60, 0}}, {200, {0x80, 60, 0}}}, 300);
    const Bytes rmid = test::riffMidiFile(inner);
    const auto path = folder / u8"タイトル.rmi";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(rmid.data()), static_cast<std::streamsize>(rmid.size()));

    std::unique_ptr<Segment> segment;
    ASSERT_EQ(loader->loadSegmentFromFile(path.u16string(), segment), S_OK);
    EXPECT_EQ(segment->length(), 300) << "running status and a note-on of velocity 0 are read";
    // The segment keeps the MIDI file alone, without the RIFF wrapper around it.
    EXPECT_EQ(*segment->file(), inner);
    EXPECT_EQ(loader->loadSegmentFromFile((folder / "missing.mid").u16string(), segment),
              DMUS_E_LOADER_FAILEDOPEN);
    // A script may name a file with an unpaired surrogate, which no file can have.
    EXPECT_EQ(loader->loadSegmentFromFile(std::u16string{char16_t{0xD800}} + u".mid", segment),
              DMUS_E_LOADER_FAILEDOPEN);
    std::filesystem::remove_all(folder);
}

TEST_F(MidiTest, DownloadNeedsAnInitialisedPerformanceWithASoundFont) {
    auto segment = load(test::shortNoteFile());
    EXPECT_TRUE(segment->isDownloaded());
    ASSERT_EQ(performance->unload(*segment), S_OK);
    EXPECT_FALSE(segment->isDownloaded());

    midi.setSoundFontPath("/nonexistent/none.sf2");
    std::unique_ptr<Performance> bare;
    ASSERT_EQ(midi.createPerformance(bare), S_OK);
    // Not being initialised is reported ahead of the sound font that cannot be found.
    EXPECT_EQ(bare->download(*segment), DMUS_E_NOT_INIT);
    EXPECT_EQ(bare->playSegment(*segment, 0, nullptr), DMUS_E_NOT_INIT);
    ASSERT_EQ(bare->initAudio(*device, DMUS_APATH_DYNAMIC_STEREO, 64, DMUS_AUDIOF_ALL), S_OK);
    EXPECT_EQ(bare->initAudio(*device, DMUS_APATH_DYNAMIC_STEREO, 64, DMUS_AUDIOF_ALL),
              DMUS_E_ALREADY_INITED);
    // Initialising succeeds even without a usable sound font; the lack of one shows only when
    // instruments are asked for.
    EXPECT_EQ(bare->download(*segment), DMUS_E_NO_INSTRUMENTS);
    EXPECT_FALSE(segment->isDownloaded());
}

TEST_F(MidiTest, TheSynthesiserIsGivenTheHeaderAndTheTracksAlone) {
    const Bytes plain = test::shortNoteFile();
    auto segment = load(withUnknownChunk(plain));
    ASSERT_NE(segment, nullptr);
    // The loader took out the JUNK chunk and the two extra header bytes and set the header length
    // back, so the result equals the plain file byte for byte.
    EXPECT_EQ(*segment->file(), plain);
    EXPECT_EQ(segment->length(), 960);
    ASSERT_EQ(performance->playSegment(*segment, 0, nullptr), S_OK);
    EXPECT_GT(rms(seconds(0.2)), 300.0) << "the note is heard";
}

// FluidSynth's own looping retries a file it cannot read without end within one render; each pass
// is a player of its own, and one that ends before the segment's length is not started again.
TEST_F(MidiTest, AFileTheSynthesiserCannotReadEndsItsLoop) {
    // Built without the loader, which would have removed the unknown chunk, so the synthesiser
    // gets the file as it is.
    Segment unread(withUnknownChunk(test::shortNoteFile()), 960, nullptr);
    ASSERT_EQ(unread.setRepeats(DMUS_SEG_REPEAT_INFINITE), S_OK);
    // Playing is still accepted; that the file cannot be read comes out only while mixing.
    ASSERT_EQ(performance->playSegment(unread, 0, nullptr), S_OK);
    mixOrFail(audio, FRAMES_PER_SECOND / 2);
    EXPECT_EQ(performance->isPlaying(&unread), S_FALSE);
}

// A looping player restarts a song that ends at its first tick without end, within one render.
TEST_F(MidiTest, ASegmentOfNoLengthIsNotPlayed) {
    // The loader refuses this file, so the segment is built directly with length 0. The
    // performance has to refuse it as well, before anything can loop.
    Segment empty(midiFile({}, 0), 0, nullptr);
    ASSERT_EQ(empty.setRepeats(DMUS_SEG_REPEAT_INFINITE), S_OK);
    ASSERT_EQ(performance->playSegment(empty, 0, nullptr), E_FAIL);
    EXPECT_EQ(performance->isPlaying(nullptr), S_FALSE);
    EXPECT_EQ(rms(seconds(0.1)), 0.0);
}

TEST_F(MidiTest, ScriptedFailuresAnswerTheirCode) {
    auto segment = load(test::shortNoteFile());
    // Each failure is set after load has made its own calls, so it meets the call under test and
    // not the preparation.
    midi.calls().failNext(MidiCall::SetStandardMidiFile, E_FAIL);
    EXPECT_EQ(segment->setStandardMidiFile(), E_FAIL);
    midi.calls().failNext(MidiCall::Download, E_FAIL);
    EXPECT_EQ(performance->download(*segment), E_FAIL);
    midi.calls().failNext(MidiCall::CreatePerformance, E_OUTOFMEMORY);
    std::unique_ptr<Performance> other;
    EXPECT_EQ(midi.createPerformance(other), E_OUTOFMEMORY);
    EXPECT_EQ(midi.calls().count(MidiCall::PlaySegment), 0);
}

TEST_F(MidiTest, CallsAreSafeWhileTheMixerRenders) {
    auto segment = load(test::shortNoteFile());
    std::atomic<bool> running{true};
    std::thread mixing([&] {
        while (running) {
            // Small blocks make the render start and end often, so the calls below meet it at many
            // different points.
            audio.mix(512);
        }
    });
    for (int round = 0; round < 50; ++round) {
        std::unique_ptr<SegmentState> state;
        ASSERT_EQ(performance->playSegment(*segment, 0, &state), S_OK);
        // The volume goes from 0 down to -490, so it changes with each new round.
        ASSERT_EQ(performance->setMasterVolume(-10 * round), S_OK);
        MusicTime seek = 0;
        ASSERT_EQ(state->getSeek(&seek), S_OK);
        performance->isPlaying(segment.get());
        ASSERT_EQ(performance->stop(), S_OK);
    }
    // Closing down comes while the other thread still mixes, so it is tested against a running
    // render too.
    ASSERT_EQ(performance->closeDown(), S_OK);
    running = false;
    // The thread uses the fixture's mixer by reference, so it has to end before the fixture is
    // destroyed.
    mixing.join();
}

} // namespace
} // namespace platform::midi
