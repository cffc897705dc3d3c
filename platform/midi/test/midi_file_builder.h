// Makes small Standard MIDI Files for tests: one track of timed events at 480 ticks a quarter note
// (960 ticks a second at the default tempo).
#pragma once

#include <cstdint>
#include <vector>

namespace platform::midi::test {

inline constexpr int TICKS_PER_QUARTER = 480;
inline constexpr int TICKS_PER_SECOND = 960;

struct MidiEvent {
    std::uint32_t tick;
    std::vector<std::uint8_t> message; // a channel message, or running-status data bytes
};

// A format 0 file of the events (in tick order), its track ending at `endTick`.
std::vector<std::uint8_t> midiFile(const std::vector<MidiEvent>& events, std::uint32_t endTick);

// The file wrapped as a RIFF MIDI file: "RIFF" of form "RMID" with the file as its "data" chunk.
std::vector<std::uint8_t> riffMidiFile(const std::vector<std::uint8_t>& file);

// An organ note held for the whole second of the file, so that a loop is heard as one sound.
std::vector<std::uint8_t> heldChordFile();
// One short piano note at the start of a second.
std::vector<std::uint8_t> shortNoteFile();

} // namespace platform::midi::test
