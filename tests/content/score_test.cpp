/*
 * Covers the way from score notation to a MIDI file: parseScore turns text into notes with ticks,
 * and scoreToMidi turns those into bytes. The parser cases compare pitches, ticks and lengths, or
 * the text of the ScoreError thrown. The file cases use a small MIDI reader of their own, in which
 * readMidiFile walks the chunks and readTrack the events of each, recording failures on the way
 * and returning summaries. The last case runs the music in the repository through both steps, so a
 * piece added there is checked without a new test.
 */
#include "content/tools/music/score.h"

#include "content/tools/encoding/data_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace vesk::content;
using music::Note;
using music::parseScore;
using music::Score;
using music::ScoreError;

constexpr std::uint32_t quarter = music::ticksPerQuarter;

std::string scoreWith(const std::string& sectionLines, const std::string& meter = "4/4") {
    return "tempo 120\nmeter " + meter +
           "\npart lead channel 1 program 74\npart drums channel 10\nsection A\n" + sectionLines +
           "\nend\nsong A\n";
}

TEST(Score, ReadsNotesLengthsOctavesChordsTiesAndRepeats) {
    // Counted in quarters, c fills 0 to 0.5, d4. runs to 2, the tied e to 3.5 and the rest to 4,
    // which completes the first bar. The chord takes 4 to 8, the two passes of the repeat start at
    // 8 and 9, and the last two notes at 10 and 11.
    const Score score = parseScore(scoreWith("lead: o4 l8 c d4. q50 e4^8 r8 | [c>e<g]1 | (>c4)2 l4 c c\n"
                                             "drums: k4 [sh]4 (h8)4"));
    ASSERT_EQ(score.parts.size(), 2u);
    EXPECT_EQ(score.parts[0].program, 73) << "programs are numbered from 1 in the notation";
    const std::vector<Note>& lead = score.notes[0];
    ASSERT_EQ(lead.size(), 10u);
    EXPECT_EQ(lead[0].pitch, 60);
    EXPECT_EQ(lead[0].length, quarter / 2 * 92 / 100) << "the default gate";
    EXPECT_EQ(lead[1].tick, quarter / 2);
    EXPECT_EQ(lead[1].pitch, 62);
    EXPECT_EQ(lead[2].tick, quarter * 2);
    EXPECT_EQ(lead[2].length, (quarter + quarter / 2) / 2) << "a tie lengthens, the gate halves";
    // Octave marks work inside a chord too: c in octave 4 is 60, > lifts e to 76, and < brings g
    // back down to 67.
    EXPECT_EQ((std::vector<int>{lead[3].pitch, lead[4].pitch, lead[5].pitch}),
              (std::vector<int>{60, 76, 67}));
    EXPECT_EQ(lead[3].tick, quarter * 4);
    EXPECT_EQ(lead[4].tick, quarter * 4);
    // The > is applied again on each pass of the repeat, so the first c is in octave 5 (72) and
    // the second in octave 6 (84).
    EXPECT_EQ(lead[6].pitch, 72);
    EXPECT_EQ(lead[7].pitch, 84);
    EXPECT_EQ(lead[8].pitch, 84) << "the octave stays where the repeats left it";
    EXPECT_EQ(lead[8].tick, quarter * 10);
    EXPECT_EQ(lead[9].tick, quarter * 11);
    // The drums fill one bar and the lead three; the longer part decides the length of the
    // section.
    EXPECT_EQ(score.lengthTicks, quarter * 12) << "the section fills three bars";

    const std::vector<Note>& drums = score.notes[1];
    ASSERT_EQ(drums.size(), 7u);
    EXPECT_EQ((std::vector<int>{drums[0].pitch, drums[1].pitch, drums[2].pitch}),
              (std::vector<int>{36, 38, 42}));
}

TEST(Score, SongRepeatsSectionsInItsOrder) {
    // No tempo is given here, so 4.5 seconds for nine quarters also pins the default: half a
    // second a quarter, or 120 a minute.
    const Score score =
        parseScore("meter 3/4\npart a channel 1\nsection X\na: c2.\nend\nsection Y\na: d2.\nend\n"
                   "song X Y X\n");
    ASSERT_EQ(score.notes[0].size(), 3u);
    EXPECT_EQ(score.notes[0][1].pitch, 62);
    EXPECT_EQ(score.notes[0][2].tick, quarter * 6);
    EXPECT_EQ(score.lengthTicks, quarter * 9);
    EXPECT_DOUBLE_EQ(score.seconds(), 4.5);
}

TEST(Score, FaultsNameTheirLine) {
    const std::map<std::string, std::string> cases = {
        {scoreWith("lead: c4 d4 e4 | f1"), "line 6: bar line in the middle of a bar"},
        {scoreWith("lead: c2.", "4/4"), "line 7: section A does not fill whole bars"},
        {scoreWith("solo: c1"), "line 6: no part is called 'solo'"},
        {scoreWith("lead: c7"), "line 6: no such note length: 7"},
        {scoreWith("lead: o9 b1"), "line 6: note outside the MIDI range"},
        {scoreWith("drums: a1"), "line 6: no drum is called a"},
        {scoreWith("lead: (c4 d4 e4 f4"), "line 6: '(' is never closed"},
        {scoreWith("lead: [ce"), "line 6: '[' is never closed"},
        {scoreWith("lead: ^4 c2."), "line 6: '^' needs a note or rest"},
        {"part a channel 17\n", "line 1: 17 is outside 1 to 16"},
        {"part a channel 1 program 0\n", "line 1: 0 is outside 1 to 128"},
        {"part a channel 1 loudness 3\n", "line 1: no part setting is called loudness"},
        {"part a channel 1\nsection A\na: c1\n", "section A has no 'end'"},
        {"part a channel 1\nsection A\na: c1\nend\nsong B\n", "line 5: no section is called B"},
        {"part a channel 1\n", "no 'song' line"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            parseScore(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScoreError& error) {
            // The expected text may sit anywhere in the message, so wording around it can change
            // freely.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos)
                << "got \"" << error.what() << "\", expected \"" << expected << "\"";
        }
    }
}

// The chunks and events of a Standard MIDI File, read strictly.
struct MidiTrackSummary {
    std::uint32_t endTick = 0;
    // Numbered from 1 as in the notation, so the drums are found under 10.
    std::set<int> channels;
    int notes = 0;
    bool programChange = false;
    bool tempo = false;
};

// Takes the most significant byte first: 0x01 0xE0 gives 1 << 8 | 0xE0 = 480. Running out of bytes
// makes at() throw, which fails the test instead of reading past the file.
std::uint32_t big(const Bytes& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes.at(at + i);
    }
    return value;
}

// Reads events from at up to, but not including, end. Faults are recorded with EXPECT and reading
// goes on, so after a failure the summary may be off.
MidiTrackSummary readTrack(const Bytes& file, std::size_t at, std::size_t end) {
    MidiTrackSummary track;
    std::uint32_t tick = 0;
    bool ended = false;
    while (at < end) {
        EXPECT_FALSE(ended) << "events after the end of the track";
        std::uint32_t delta = 0;
        std::uint8_t byte = 0;
        do {
            byte = file.at(at++);
            // Seven bits are added per byte while the top bit is set: 0x81 0x00 gives 1 << 7 | 0 =
            // 128 ticks.
            delta = delta << 7 | (byte & 0x7F);
        } while (byte & 0x80);
        tick += delta;
        const std::uint8_t status = file.at(at++);
        if (status == 0xFF) {
            const std::uint8_t type = file.at(at++);
            const std::uint8_t length = file.at(at++);
            track.tempo |= type == 0x51;
            // The flag is checked at the top of the loop, so an event after the end-of-track event
            // is reported even if it sets the flag back to false.
            ended = type == 0x2F;
            at += length;
        } else {
            const int kind = status & 0xF0;
            EXPECT_GE(kind, 0x80) << "running status is never written";
            track.channels.insert((status & 0x0F) + 1);
            track.programChange |= kind == 0xC0;
            // A note-on with velocity 0 counts as a note-off in MIDI. Here at stands on the pitch,
            // so the velocity is one byte further.
            track.notes += kind == 0x90 && file.at(at + 1) > 0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two. A wrong step here would make the next delta time start inside an event.
            at += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        }
    }
    EXPECT_EQ(at, end) << "the last event runs past its chunk";
    EXPECT_TRUE(ended) << "no end-of-track event";
    track.endTick = tick;
    return track;
}

std::vector<MidiTrackSummary> readMidiFile(const Bytes& file) {
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6}));
    EXPECT_EQ(big(file, 8, 2), 1u) << "format 1";
    EXPECT_EQ(big(file, 12, 2), music::ticksPerQuarter);
    std::vector<MidiTrackSummary> tracks;
    // The header chunk takes 14 bytes: the name, a 4-byte length, and 2 bytes each for format,
    // track count and ticks per quarter.
    std::size_t at = 14;
    while (at < file.size()) {
        EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + 4), (Bytes{'M', 'T', 'r', 'k'}));
        const std::uint32_t length = big(file, at + 4, 4);
        EXPECT_LE(at + 8 + length, file.size());
        tracks.push_back(readTrack(file, at + 8, at + 8 + length));
        // The step follows the length the chunk declares, not the place where reading stopped;
        // readTrack has already checked that the two agree.
        at += 8 + length;
    }
    EXPECT_EQ(tracks.size(), big(file, 10, 2)) << "the header counts every track chunk";
    return tracks;
}

TEST(Score, SmallScoreBecomesAStrictStandardMidiFile) {
    const Bytes file = music::scoreToMidi(parseScore(scoreWith("lead: c1 | d1\ndrums: k1")));
    const std::vector<MidiTrackSummary> tracks = readMidiFile(file);
    // One conductor track, which holds the tempo, comes before the two parts. The drums play a
    // single bar, yet their track must last both bars, or the parts would drift apart when the
    // piece loops.
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_TRUE(tracks[0].tempo);
    EXPECT_EQ(tracks[1].notes, 2);
    EXPECT_EQ(tracks[2].channels, std::set<int>{10});
    for (const MidiTrackSummary& track : tracks) {
        EXPECT_EQ(track.endTick, quarter * 8) << "every track ends on the loop point";
    }
}

TEST(Score, RepositoryMusicIsLoopableMultiPartGeneralMidi) {
    const std::filesystem::path folder = std::filesystem::path(VESK_CONTENT_SOURCE_DIR) / "music";
    std::set<std::string> pieces;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        pieces.insert(name);
        const Score score = parseScore(readTextFile(entry.path()));
        EXPECT_GE(score.seconds(), 60.0) << name;
        const std::vector<MidiTrackSummary> tracks = readMidiFile(music::scoreToMidi(score));
        ASSERT_GE(tracks.size(), 5u) << name
                                     << ": a conductor track and at least melody, harmony, bass, drums";
        std::set<int> soundingChannels;
        // Track 0 is the conductor and has no notes or program of its own, so the checks on parts
        // start at 1.
        for (std::size_t i = 1; i < tracks.size(); ++i) {
            EXPECT_EQ(tracks[i].endTick, tracks[0].endTick) << name << " track " << i;
            EXPECT_TRUE(tracks[i].programChange) << name << " track " << i;
            EXPECT_GT(tracks[i].notes, 0) << name << " track " << i;
            EXPECT_EQ(tracks[i].channels.size(), 1u) << name << " track " << i;
            soundingChannels.insert(tracks[i].channels.begin(), tracks[i].channels.end());
        }
        EXPECT_TRUE(soundingChannels.contains(10)) << name << " has drums";
        // Each part was found to use one channel, so the set is as large as the number of parts
        // exactly when no two of them share one.
        EXPECT_EQ(soundingChannels.size(), tracks.size() - 1) << name << ": one channel per part";
    }
    EXPECT_TRUE(pieces.contains("title"));
    EXPECT_TRUE(pieces.contains("herb_stage"));
}

} // namespace
