// The constants and result codes of MIDI music: repeats, play flags, audio path settings, and the
// operations a test names to record or fail them.
#pragma once

#include "platform/call_script.h"
#include "platform/result.h"

#include <cstdint>

namespace platform::midi {

// A position in a segment, in the ticks of its MIDI file.
using MusicTime = std::int32_t;

inline constexpr std::uint32_t DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFF;
// Start on the next beat. The synthesiser starts at once: its beat is every sample.
inline constexpr std::uint32_t DMUS_SEGF_BEAT = 0x1000;
inline constexpr std::uint32_t DMUS_APATH_DYNAMIC_STEREO = 8;
inline constexpr std::uint32_t DMUS_AUDIOF_ALL = 0x3F;

// The master volume in hundredths of a decibel: silent at the minimum, 0 is the synthesiser's level.
inline constexpr std::int32_t MASTER_VOLUME_MIN = -10000;
inline constexpr std::int32_t MASTER_VOLUME_MAX = 2000;

// Results of our own in DirectMusic's error range.
inline constexpr HResult DMUS_E_NOT_INIT = resultCode(0x88781201);
inline constexpr HResult DMUS_E_ALREADY_INITED = resultCode(0x88781203);
inline constexpr HResult DMUS_E_LOADER_FAILEDOPEN = resultCode(0x88781185);
inline constexpr HResult DMUS_E_UNSUPPORTED_STREAM = resultCode(0x88781190);
inline constexpr HResult DMUS_E_OUT_OF_RANGE = resultCode(0x88781191);
// The sound font could not be loaded, so there are no instruments to download.
inline constexpr HResult DMUS_E_NO_INSTRUMENTS = resultCode(0x88781192);

inline constexpr const char* DEFAULT_SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

enum class MidiCall {
    CreateLoader,
    CreatePerformance,
    LoadSegment,
    SetRepeats,
    SetStartPoint,
    SetStandardMidiFile,
    InitAudio,
    CloseDown,
    SetMasterVolume,
    GetMasterVolume,
    Download,
    Unload,
    PlaySegment,
    IsPlaying,
    Stop,
    GetSeek,
};

using MidiCallScript = CallScript<MidiCall>;

} // namespace platform::midi
