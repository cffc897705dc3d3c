// MIDI music playback: the performance that plays one primary segment at a time into the sound
// device's mix, the state of a playback, and the area's entry point that creates loaders and
// performances. Every call answers a result code (midi_types.h) and is safe from any thread.
#pragma once

#include "platform/audio/sound_device.h"
#include "platform/backend.h"
#include "platform/midi/segment.h"

#include <memory>
#include <string>

namespace platform::midi {

// One playback of a segment.
class SegmentState {
public:
    virtual ~SegmentState() = default;
    // The tick the playback has reached, or where it stood when it was stopped or replaced.
    virtual HResult getSeek(MusicTime* seek) = 0;
};

class Performance {
public:
    virtual ~Performance() = default;

    // Starts rendering into the device's mix. The path type, channel count and flags are taken as
    // given: the synthesiser always renders 16-channel General MIDI in stereo.
    virtual HResult initAudio(audio::SoundDevice& device, std::uint32_t defaultPathType,
                              std::uint32_t channels, std::uint32_t flags) = 0;
    // Stops everything and leaves the mix; the destructor does this too.
    virtual HResult closeDown() = 0;

    // The volume of all MIDI music, in hundredths of a decibel (MASTER_VOLUME_MIN to MASTER_VOLUME_MAX).
    virtual HResult setMasterVolume(std::int32_t volume) = 0;
    virtual HResult getMasterVolume(std::int32_t* volume) = 0;

    // Makes the sound font's instruments ready for the segment.
    virtual HResult download(Segment& segment) = 0;
    virtual HResult unload(Segment& segment) = 0;

    // Plays the segment from its start point with its repeats, replacing the segment playing before
    // (whose notes are released). `state`, when given, receives the new playback. E_FAIL when the
    // synthesiser refuses the segment; nothing plays then.
    virtual HResult playSegment(Segment& segment, std::uint32_t flags,
                                std::unique_ptr<SegmentState>* state) = 0;
    // S_OK while the segment (any segment when null) plays, S_FALSE otherwise.
    virtual HResult isPlaying(const Segment* segment) = 0;
    // Stops whatever plays and turns all notes off.
    virtual HResult stop() = 0;
};

class MidiSystem {
public:
    virtual ~MidiSystem() = default;
    virtual HResult createLoader(std::unique_ptr<Loader>& loader) = 0;
    virtual HResult createPerformance(std::unique_ptr<Performance>& performance) = 0;

    // The General MIDI sound font that performances created from now on load.
    virtual void setSoundFontPath(std::string path) = 0;
    virtual std::string soundFontPath() const = 0;
};

} // namespace platform::midi

template <> platform::midi::MidiSystem& platform::Backend<platform::midi::MidiSystem>::real();

namespace platform::midi {

inline MidiSystem& midiSystem() {
    return Backend<MidiSystem>::get();
}

} // namespace platform::midi
