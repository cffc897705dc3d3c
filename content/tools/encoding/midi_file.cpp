/*
 * Serialises tracks into one MIDI file: a header chunk, then each track as a tag, a length and a
 * body. A body is built in its own buffer because its length goes in front of it. Events carry
 * absolute ticks that become differences while the body is written, so sorting has to come first.
 */
#include "content/tools/encoding/midi_file.h"

#include <algorithm>
#include <stdexcept>

namespace vesk::content {

namespace {

constexpr std::uint8_t metaEndOfTrack = 0x2F;

// At one tick, notes that end go before everything else, so a repeated pitch is released before it
// sounds again.
bool isNoteOff(const MidiEvent& event) {
    // The mask drops the channel, so 0x93 counts as 0x90. An empty message gives 0 and is no
    // note-off.
    const std::uint8_t kind = event.message.empty() ? 0 : event.message[0] & 0xF0;
    // A note-on with velocity 0 is a note-off by MIDI convention.
    return kind == 0x80 || (kind == 0x90 && event.message.size() == 3 && event.message[2] == 0);
}

bool playsEarlier(const MidiEvent& a, const MidiEvent& b) {
    if (a.tick != b.tick) {
        return a.tick < b.tick;
    }
    return isNoteOff(a) && !isNoteOff(b);
}

Bytes encodeTrackBody(MidiTrack& track) {
    std::stable_sort(track.events.begin(), track.events.end(), playsEarlier);
    // After the sort the last event is the latest. This test also keeps the unsigned endTick - now
    // below from wrapping.
    if (!track.events.empty() && track.events.back().tick > track.endTick) {
        throw std::invalid_argument("a MIDI event lies after the end of its track");
    }
    Bytes body;
    std::uint32_t now = 0;
    for (const MidiEvent& event : track.events) {
        appendVariableLength(body, event.tick - now);
        body.insert(body.end(), event.message.begin(), event.message.end());
        now = event.tick;
    }
    appendVariableLength(body, track.endTick - now);
    const Bytes end = metaEvent(metaEndOfTrack, {});
    body.insert(body.end(), end.begin(), end.end());
    return body;
}

} // namespace

void appendVariableLength(Bytes& out, std::uint32_t value) {
    // Four groups of seven bits hold 28 bits, so this limit also bounds the array below.
    if (value > 0x0FFFFFFF) {
        throw std::invalid_argument("MIDI delta time too large");
    }
    std::uint8_t groups[4];
    int count = 0;
    // Collects groups lowest first, and at least one, so 0 still gives a byte. For 200 they are
    // 0x48 and 0x01, written in reverse as 81 48, where the high bit means that more follows.
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) {
        out.push_back(groups[--count] | 0x80);
    }
    out.push_back(groups[0]);
}

Bytes metaEvent(std::uint8_t type, const Bytes& data) {
    Bytes out = {0xFF, type};
    appendVariableLength(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes metaText(std::uint8_t type, const std::string& text) {
    return metaEvent(type, Bytes(text.begin(), text.end()));
}

// The tracks are taken by value because encoding sorts their events in place.
Bytes encodeMidiFile(std::vector<MidiTrack> tracks, std::uint16_t ticksPerQuarter) {
    Bytes out;
    appendText(out, "MThd");
    // The byte length of the three 16-bit fields that follow.
    appendBig32(out, 6);
    appendBig16(out, 1);
    appendBig16(out, static_cast<std::uint16_t>(tracks.size()));
    appendBig16(out, ticksPerQuarter);
    for (MidiTrack& track : tracks) {
        const Bytes body = encodeTrackBody(track);
        appendText(out, "MTrk");
        appendBig32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

} // namespace vesk::content
