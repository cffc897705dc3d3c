// Standard MIDI Files (format 1): tracks of timed events, written with running ticks.
#pragma once

#include "content/tools/encoding/byte_order.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::content {

// One event at an absolute tick: a channel message, or a meta event (status 0xFF, type, data).
struct MidiEvent {
    std::uint32_t tick = 0;
    Bytes message;
};

struct MidiTrack {
    std::vector<MidiEvent> events;
    // The tick of the end-of-track event; every track of a looping piece ends on the same tick.
    std::uint32_t endTick = 0;
};

Bytes metaEvent(std::uint8_t type, const Bytes& data);
Bytes metaText(std::uint8_t type, const std::string& text);

// Writes the header chunk ("MThd", format 1, ticks per quarter note) and one "MTrk" chunk per track.
// Events are sorted by tick (note-offs first within a tick, otherwise in the order given) and the
// end-of-track event is appended at endTick.
Bytes encodeMidiFile(std::vector<MidiTrack> tracks, std::uint16_t ticksPerQuarter);

void appendVariableLength(Bytes& out, std::uint32_t value);

} // namespace vesk::content
