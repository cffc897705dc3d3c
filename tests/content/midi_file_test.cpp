/*
 * Pins the exact bytes the MIDI writer produces for delta times, a complete one-track file and
 * meta events, so a change in event order, chunk length or encoding shows as a mismatch. The cases
 * share no state. Input the format cannot hold, or that contradicts the track's own end, must be
 * refused with std::invalid_argument.
 */
#include "content/tools/encoding/midi_file.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace vesk::content;

TEST(MidiFile, DeltaTimesAreVariableLengthQuantities) {
    // The values lie around the points where another seven-bit group is needed: 0x80 is 1 << 7, so
    // it becomes 0x81 (more follows, 1) and 0x00.
    const std::pair<std::uint32_t, Bytes> cases[] = {
        {0, {0x00}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [value, expected] : cases) {
        Bytes out;
        appendVariableLength(out, value);
        EXPECT_EQ(out, expected) << value;
    }
    Bytes out;
    // Four groups of seven bits hold at most 0x0FFFFFFF, and the format allows no fifth byte.
    EXPECT_THROW(appendVariableLength(out, 0x10000000), std::invalid_argument);
}

TEST(MidiFile, TrackChunkHoldsSortedEventsWithNoteOffsFirstAndEndsAtItsEndTick) {
    MidiTrack track;
    track.endTick = 200;
    // At tick 100 the note-on is listed before the note-off; left in that order, the off would
    // silence the note that has just started.
    track.events = {{100, {0x90, 60, 80}}, {0, {0x90, 60, 80}}, {100, {0x80, 60, 0}}};
    const Bytes file = encodeMidiFile({track}, 96);
    const Bytes expected = {
        'M',  'T',  'h',  'd',  0, 0, 0, 6,  0, 1, 0, 1, 0, 96, // format 1, one track, 96 ticks a quarter
        'M',  'T',  'r',  'k',  0, 0, 0, 16,                    // 16 bytes of events
        0x00, 0x90, 60,   80,                                   // on at 0
        0x64, 0x80, 60,   0,                                    // off at 100, before the next on
        0x00, 0x90, 60,   80,                                   // on again at 100
        0x64, 0xFF, 0x2F, 0x00,                                 // end of track at 200
    };
    EXPECT_EQ(file, expected);
}

TEST(MidiFile, EventPastTheEndOfItsTrackIsRefused) {
    MidiTrack track;
    track.endTick = 10;
    track.events = {{11, {0x80, 60, 0}}};
    EXPECT_THROW(encodeMidiFile({track}, 96), std::invalid_argument);
}

TEST(MidiFile, MetaEventsCarryTheirLength) {
    EXPECT_EQ(metaText(0x03, "Lead"), (Bytes{0xFF, 0x03, 4, 'L', 'e', 'a', 'd'}));
    EXPECT_EQ(metaEvent(0x51, {0x07, 0xA1, 0x20}), (Bytes{0xFF, 0x51, 3, 0x07, 0xA1, 0x20}));
}

} // namespace
