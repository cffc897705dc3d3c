// The operations of the sound device and its buffers, as a test names them to record or fail them.
#pragma once

#include "platform/call_script.h"

namespace platform::audio {

enum class AudioCall {
    CreateDevice,
    SetCooperativeLevel,
    CreateSoundBuffer,
    DuplicateSoundBuffer,
    GetStatus,
    GetFormat,
    SetFormat,
    GetCurrentPosition,
    SetCurrentPosition,
    Lock,
    Unlock,
    Play,
    Stop,
    SetVolume,
    GetVolume,
    SetPan,
    GetPan,
    SetFrequency,
    GetFrequency,
    Restore,
    QueryNotify,
    SetNotificationPositions,
};

using AudioCallScript = CallScript<AudioCall>;

} // namespace platform::audio
