/*
 * Tests SoundMIDI, and SoundManager's handling of MIDI files, against the fixture's offline audio
 * and MIDI backends. The songs are built in memory and written to the scratch directory, then
 * read, played and mixed for a given number of frames, so time passes only when a test mixes.
 * Checks look at the mixed samples, the state of the sound or its segment, and the exact texts of
 * exceptions. Failures are injected before the call that should meet them, usually with a second
 * device, because the fixture's own device already exists when a test starts.
 */
#include "sound_fixtures.h"

#include "foundation/exceptions.h"
#include "platform/files/test/open_fifo.h"
#include "platform/midi/test/midi_file_builder.h"
#include "platform/unicode.h"
#include "sound/sound_manager.h"
#include "sound/sound_midi.h"

#include <algorithm>
#include <cstdlib>

using namespace sound_test;
using namespace platform::midi;
using zolt::sound::SoundMIDI;

namespace {

// Frames in one second of mixing, so mix(RATE / 2) advances half a second.
constexpr std::size_t RATE = 44100;

std::string asString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A threshold of 64 out of 32768, about -54 dB, keeps faint residue from counting as sound.
// std::abs works on int here, so -32768 does not overflow.
bool audible(const Samples& samples) {
    return std::any_of(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) > 64; });
}

class MidiTest : public SoundTest {
protected:
    MidiTest() {
        write("title.mid", asString(test::heldChordFile()));
        write("note.mid", asString(test::shortNoteFile()));
    }
};

// The three files hold the same bytes, so the differing answers can only come from the path. The
// upper-case name shows that the extension's case does not matter.
TEST_F(MidiTest, TheStandardMidiParameterFollowsThePath) {
    write("theme.seg", asString(test::heldChordFile()));
    write("SONG.RMI", asString(test::heldChordFile()));
    for (const auto& [path, standard] :
         {std::pair{u"title.mid", true}, std::pair{u"theme.seg", false}, std::pair{u"SONG.RMI", true}}) {
        SoundMIDI sound;
        ASSERT_TRUE(sound.read(&device, path, 1));
        EXPECT_EQ(sound.getSegment()->isStandardMidiFile(), standard);
        EXPECT_TRUE(sound.isDownloaded());
    }
}

TEST_F(MidiTest, ARenderedNoteIsHeardAndLoops) {
    SoundMIDI sound;
    ASSERT_TRUE(sound.read(&device, "title.mid", 1));
    ASSERT_TRUE(sound.play(true));
    // The sound is checked again after 2.5 seconds, because isPlaying() alone could stay true over
    // silence.
    EXPECT_TRUE(audible(mix(RATE / 2)));
    mix(2 * RATE);
    EXPECT_TRUE(sound.isPlaying()) << "a looping segment repeats without end";
    EXPECT_TRUE(audible(mix(RATE / 2)));
    EXPECT_TRUE(sound.stop());
    EXPECT_FALSE(sound.isPlaying());

    SoundMIDI once;
    ASSERT_TRUE(once.read(&device, u"note.mid", 1));
    ASSERT_TRUE(once.play(false));
    mix(RATE + RATE / 2);
    EXPECT_FALSE(once.isPlaying()) << "a one-shot segment ends";
}

TEST_F(MidiTest, VolumeZeroPlaysNothingEvenWithoutInstruments) {
    // The path is set before a second device is created, since the fixture's device was set up in
    // its constructor with the fonts available then.
    midi.setSoundFontPath("/nonexistent/font.sf2");
    zolt::sound::ZDirectAudio fontless;
    ASSERT_TRUE(fontless.create(nullptr));
    SoundMIDI sound;
    ASSERT_TRUE(sound.read(&fontless, "title.mid", 1));
    EXPECT_FALSE(sound.isDownloaded());
    // Volume zero is decided before the check for instruments: play answers true and starts
    // nothing. The same sound at volume 30 gets as far as that check and throws.
    sound.setVolume(0);
    EXPECT_TRUE(sound.play(true));
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(sound.togglePause()) << "a segment never downloaded is not paused or resumed";
    sound.setVolume(30);
    try {
        sound.play(true);
        ADD_FAILURE() << "a play without instruments throws";
    } catch (const zolt::excp::Exception& e) {
        EXPECT_EQ(std::u16string(e.getMessage()), u"MIDIがダウンロードできていません。");
    }
}

TEST_F(MidiTest, PauseAndResumeGoesOnFromTheSeek) {
    SoundMIDI sound;
    ASSERT_TRUE(sound.read(&device, "title.mid", 1));
    ASSERT_TRUE(sound.play(true));
    mix(RATE / 2);
    ASSERT_TRUE(sound.togglePause());
    EXPECT_FALSE(sound.isPlaying());
    ASSERT_TRUE(sound.togglePause());
    EXPECT_TRUE(sound.isPlaying());
    const MusicTime resumedAt = sound.getSegment()->startPoint();
    // Half a second was mixed before the pause, so the start point should be near half a second of
    // ticks, give or take a tenth of a second. It stays on the segment until resetStartPoint()
    // puts it back to 0.
    EXPECT_NEAR(resumedAt, test::TICKS_PER_SECOND / 2, test::TICKS_PER_SECOND / 10);
    EXPECT_TRUE(sound.resetStartPoint());
    EXPECT_EQ(sound.getSegment()->startPoint(), 0);
}

TEST_F(MidiTest, TheMasterVolumeIsShared) {
    SoundMIDI first;
    SoundMIDI second;
    ASSERT_TRUE(first.read(&device, "title.mid", 1));
    ASSERT_TRUE(second.read(&device, "note.mid", 1));
    second.setVolume(80);
    first.setVolume(50);
    std::int32_t master = 0;
    ASSERT_EQ(device.getPerformance()->getMasterVolume(&master), platform::S_OK);
    // Volume 50 stands for -600 and the second sound's 80 for -100, so the value shows that the
    // later call won. The order of the two setVolume calls matters here.
    EXPECT_EQ(master, -600) << "the last volume set decides for every MIDI sound";
    // Pan has no effect on a MIDI sound: the getter still answers 0.
    first.setPan(80);
    EXPECT_EQ(first.getPan(), 0);
}

// A song that cannot be read is refused with the reason, and a FIFO at once (it would be waited on for
// ever): a folder, a FIFO, a missing file, and files that are read but hold no song to play, which
// must not leave the player to think the file is missing.
TEST_F(MidiTest, ASongThatCannotBeReadIsNotFoundWithTheReason) {
    // Also makes the parent folder `sound`, which the FIFO and the files below are put in.
    std::filesystem::create_directories(directory.path() / "sound/folder.mid");
    const platform::files::test::OpenFifo fifo(directory.path() / "sound/title.mid");
    ASSERT_TRUE(fifo.ready());
    write("sound/empty.mid", asString(test::midiFile({}, 0)));
    write("sound/silent.mid", asString(test::riffMidiFile(test::midiFile({}, 0))));
    write("sound/text.mid", "not a song");
    // Some paths use a backslash, and the text expected for them has a forward slash.
    const struct {
        const char16_t* path;
        const char16_t* shown;
    } cases[] = {
        {u"sound/folder.mid", u"sound/folder.mid：ファイルではなくフォルダです。"},
        {u"sound\\title.mid", u"sound/title.mid：通常のファイルではありません。"},
        {u"sound/missing.mid", u"sound/missing.mid：ファイルがありません。"},
        {u"sound/empty.mid", u"sound/empty.mid：演奏できるMIDIファイルではありません。"},
        {u"sound\\silent.mid", u"sound/silent.mid：演奏できるMIDIファイルではありません。"},
        {u"sound/text.mid", u"sound/text.mid：演奏できるMIDIファイルではありません。"},
    };
    for (const auto& c : cases) {
        SoundMIDI sound;
        std::u16string message;
        try {
            sound.read(&device, c.path, 1);
        } catch (const zolt::excp::FileNotFoundException& e) {
            message = e.getMessage();
        }
        // If nothing is thrown, `message` stays empty and the comparison fails. The expected text
        // passes through the same exception class, so anything the class adds to a message is on
        // both sides.
        EXPECT_EQ(message, zolt::excp::FileNotFoundException(c.shown).getMessage())
            << platform::toUtf8(c.path);
    }
}

TEST_F(MidiTest, AFileThatCannotBeLoadedThrowsAndTheManagerKeepsNothing) {
    write("empty.mid", asString(test::midiFile({}, 0)));
    write("silent.mid", asString(test::riffMidiFile(test::midiFile({}, 0))));
    zolt::sound::SoundManager manager;
    // The manager plays through a device of its own, which has to be created apart from the
    // fixture's.
    manager.getDevice().create(nullptr);
    for (const char16_t* name : {u"missing.mid", u"empty.mid", u"silent.mid"}) {
        SoundMIDI sound;
        EXPECT_THROW(sound.read(&device, name, 1), zolt::excp::FileNotFoundException)
            << platform::toUtf8(name);
        // The second attempt is the one that matters: had the first left an entry behind, getBGM
        // would answer it instead of throwing again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                manager.getBGM(name);
                ADD_FAILURE() << platform::toUtf8(name) << " is refused on every attempt: nothing was cached";
            } catch (const zolt::excp::FileNotFoundException& e) {
                EXPECT_NE(std::u16string(e.getMessage()).find(name), std::u16string::npos)
                    << "the message names the file";
            }
        }
    }
    // Set before the song is first fetched, so the 40 read back shows that a newly loaded song
    // takes on the current music volume.
    manager.setBGMVolume(40);
    ASSERT_NE(manager.getBGM(u"title.mid"), nullptr);
    EXPECT_EQ(manager.getBGM(u"title.mid")->getVolume(), 40);
    EXPECT_EQ(manager.getSE(u"title.mid"), nullptr) << "MIDI files are music only";
    manager.clearSounds();
}

TEST_F(MidiTest, WithoutADeviceNothingThrows) {
    // Fails one device creation, which makes create answer false rather than throw.
    audio.calls().failNext(platform::audio::AudioCall::CreateDevice, platform::audio::DSERR_NODRIVER);
    zolt::sound::ZDirectAudio none;
    EXPECT_FALSE(none.create(nullptr));
    SoundMIDI sound;
    // The file does not exist either, yet nothing is thrown: the missing device is noticed before
    // the path is looked at.
    EXPECT_FALSE(sound.read(&none, u"missing.mid", 1));
    EXPECT_FALSE(sound.play(true));
    EXPECT_FALSE(sound.togglePause());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(sound.stop());
    sound.setVolume(10);
}

TEST_F(MidiTest, AFailingPerformanceThrowsFromCreate) {
    // Here the audio device can be created but the performance cannot be initialised, and create
    // throws instead of answering false.
    midi.calls().failNext(MidiCall::InitAudio, platform::E_FAIL);
    zolt::sound::ZDirectAudio failing;
    try {
        failing.create(nullptr);
        ADD_FAILURE() << "create throws";
    } catch (const zolt::excp::Exception& e) {
        EXPECT_EQ(std::u16string(e.getMessage()),
                  u"ZDirectMusic::initializeDirectMusic()内で、パフォーマンスの初期化ができませんでした。");
    }
}

} // namespace
