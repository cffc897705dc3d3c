// A loaded piece of MIDI music: the bytes of a Standard MIDI File with its length, repeats and start
// point, and the loader that makes segments from files and memory.
#pragma once

#include "platform/files/file_system.h"
#include "platform/midi/midi_types.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::midi {

class Segment {
public:
    Segment(std::vector<std::uint8_t> file, MusicTime length, std::shared_ptr<MidiCallScript> script);

    // 0 plays once, DMUS_SEG_REPEAT_INFINITE loops for ever, n plays n + 1 times.
    HResult setRepeats(std::uint32_t repeats);
    // Where the next play starts; DMUS_E_OUT_OF_RANGE beyond the segment's length.
    HResult setStartPoint(MusicTime start);
    // Marks the segment as a Standard MIDI File, so that its program changes and controllers apply.
    HResult setStandardMidiFile();

    std::uint32_t repeats() const { return repeats_; }
    MusicTime startPoint() const { return startPoint_; }
    MusicTime length() const { return length_; }
    bool isStandardMidiFile() const { return standardMidiFile_; }
    bool isDownloaded() const { return downloaded_; }
    void setDownloaded(bool downloaded) { downloaded_ = downloaded; }
    // The file's header and tracks, shared with playbacks that may outlive the segment.
    const std::shared_ptr<const std::vector<std::uint8_t>>& file() const { return file_; }
    // Tells segments apart for as long as the process runs.
    std::uint64_t id() const { return id_; }

private:
    const std::shared_ptr<const std::vector<std::uint8_t>> file_;
    const MusicTime length_;
    const std::shared_ptr<MidiCallScript> script_;
    const std::uint64_t id_;
    std::uint32_t repeats_ = 0;
    MusicTime startPoint_ = 0;
    bool standardMidiFile_ = false;
    bool downloaded_ = false;
};

// A Standard MIDI File as the synthesiser is given it: its header and its tracks alone, with the
// length in ticks of its longest track.
struct StandardMidiFile {
    MusicTime length = 0;
    std::vector<std::uint8_t> file;
};

// Reads a Standard MIDI File (format 0 or 1, ticks per quarter note), keeping its header (without
// bytes beyond the six it defines) and its tracks and leaving out chunks of other kinds, which not
// every reader skips. Nothing when the bytes are not one, or hold no event before their tracks
// end, or end at tick 0.
std::optional<StandardMidiFile> readStandardMidiFile(std::span<const std::uint8_t> bytes);
// The Standard MIDI File inside a RIFF MIDI file ("RIFF" of form "RMID"), or the bytes themselves.
std::vector<std::uint8_t> unwrapRiffMidi(std::vector<std::uint8_t> bytes);

class Loader {
public:
    explicit Loader(std::shared_ptr<MidiCallScript> script) : script_(std::move(script)) {}

    // DMUS_E_LOADER_FAILEDOPEN for a file that cannot be read (with the reason in error when it is
    // given), DMUS_E_UNSUPPORTED_STREAM for one that is not a (RIFF) Standard MIDI File.
    HResult loadSegmentFromFile(std::u16string_view path, std::unique_ptr<Segment>& segment,
                                files::FileError* error = nullptr);
    HResult loadSegmentFromMemory(std::span<const std::uint8_t> bytes, std::unique_ptr<Segment>& segment);

private:
    HResult makeSegment(std::vector<std::uint8_t> bytes, std::unique_ptr<Segment>& segment);

    const std::shared_ptr<MidiCallScript> script_;
};

} // namespace platform::midi
