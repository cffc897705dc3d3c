/*
 * Builds Standard MIDI Files byte by byte in memory. The events go into a track buffer first,
 * because the track chunk's size has to stand before its bytes; header and track are then joined.
 * A finished file can be wrapped in a RIFF container, whose sizes are little-endian where MIDI's
 * are big-endian.
 */
#include "platform/midi/test/midi_file_builder.h"

namespace platform::midi::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes& bytes, std::uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Splits the value into groups of seven bits, lowest first, and appends them in reverse; the top
// bit marks each byte but the last. 960 becomes 0x87 0x40, and 0 still gives one byte.
void putQuantity(Bytes& bytes, std::uint32_t value) {
    Bytes groups{static_cast<std::uint8_t>(value & 0x7F)};
    while (value >>= 7) {
        groups.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    }
    bytes.insert(bytes.end(), groups.rbegin(), groups.rend());
}

void putLittleEndian(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

} // namespace

std::vector<std::uint8_t> riffMidiFile(const std::vector<std::uint8_t>& file) {
    const auto padding = static_cast<std::uint32_t>(file.size() & 1);
    Bytes riff{'R', 'I', 'F', 'F'};
    // Counts the form type, the data chunk's header, the file and its pad byte: 46 for a file of
    // 33 bytes.
    putLittleEndian(riff, static_cast<std::uint32_t>(4 + 8 + file.size()) + padding);
    riff.insert(riff.end(), {'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'});
    putLittleEndian(riff, static_cast<std::uint32_t>(file.size()));
    riff.insert(riff.end(), file.begin(), file.end());
    if (padding) {
        riff.push_back(0);
    }
    return riff;
}

std::vector<std::uint8_t> midiFile(const std::vector<MidiEvent>& events, std::uint32_t endTick) {
    Bytes track;
    std::uint32_t now = 0;
    for (const MidiEvent& event : events) {
        // Stored as the distance from the previous event; a tick below it would wrap to a huge
        // unsigned value.
        putQuantity(track, event.tick - now);
        track.insert(track.end(), event.message.begin(), event.message.end());
        now = event.tick;
    }
    putQuantity(track, endTick - now);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    Bytes file{'M', 'T', 'h', 'd'};
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2);
    putBigEndian(file, 1, 2);
    putBigEndian(file, TICKS_PER_QUARTER, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

std::vector<std::uint8_t> heldChordFile() {
    // The third message has no status byte and reuses the 0x90 before it, so key 64 starts
    // together with 60.
    return midiFile({{0, {0xC0, 19}}, {0, {0x90, 60, 100}}, {0, {64, 100}}, {960, {0x80, 60, 0}}}, 960);
}

std::vector<std::uint8_t> shortNoteFile() {
    return midiFile({{0, {0xC0, 0}}, {0, {0x90, 72, 110}}, {120, {0x80, 72, 0}}}, 960);
}

} // namespace platform::midi::test
