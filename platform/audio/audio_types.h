// The constants, result codes and records of the sound device: buffer flags, play and status flags,
// the PCM wave format, buffer descriptions and position notifications.
#pragma once

#include "platform/result.h"
#include "platform/system/auto_reset_event.h"

#include <cstdint>
#include <memory>

namespace platform::audio {

// Results.
inline constexpr HResult DS_OK = S_OK;
inline constexpr HResult DSERR_ALLOCATED = resultCode(0x8878000A);
inline constexpr HResult DSERR_CONTROLUNAVAIL = resultCode(0x8878001E);
inline constexpr HResult DSERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HResult DSERR_INVALIDCALL = resultCode(0x88780032);
inline constexpr HResult DSERR_GENERIC = E_FAIL;
inline constexpr HResult DSERR_PRIOLEVELNEEDED = resultCode(0x88780046);
inline constexpr HResult DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HResult DSERR_BADFORMAT = resultCode(0x88780064);
inline constexpr HResult DSERR_UNSUPPORTED = E_NOTIMPL;
inline constexpr HResult DSERR_NODRIVER = resultCode(0x88780078);
inline constexpr HResult DSERR_BUFFERLOST = resultCode(0x88780096);
inline constexpr HResult DSERR_NOINTERFACE = E_NOINTERFACE;

// Cooperative levels.
inline constexpr std::uint32_t DSSCL_NORMAL = 0x1;
inline constexpr std::uint32_t DSSCL_PRIORITY = 0x2;
inline constexpr std::uint32_t DSSCL_EXCLUSIVE = 0x3;
inline constexpr std::uint32_t DSSCL_WRITEPRIMARY = 0x4;

// Buffer capabilities (BufferDescription::flags).
inline constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr std::uint32_t DSBCAPS_STATIC = 0x2;
inline constexpr std::uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
inline constexpr std::uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr std::uint32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr std::uint32_t DSBCAPS_CTRLPOSITIONNOTIFY = 0x100;
inline constexpr std::uint32_t DSBCAPS_STICKYFOCUS = 0x4000;
inline constexpr std::uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;
inline constexpr std::uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

// Play, lock and status flags.
inline constexpr std::uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr std::uint32_t DSBLOCK_FROMWRITECURSOR = 0x1;
inline constexpr std::uint32_t DSBLOCK_ENTIREBUFFER = 0x2;
inline constexpr std::uint32_t DSBSTATUS_PLAYING = 0x1;
inline constexpr std::uint32_t DSBSTATUS_BUFFERLOST = 0x2;
inline constexpr std::uint32_t DSBSTATUS_LOOPING = 0x4;

// Ranges of the buffer controls. Volume and pan are hundredths of a decibel of attenuation.
inline constexpr std::int32_t DSBVOLUME_MIN = -10000;
inline constexpr std::int32_t DSBVOLUME_MAX = 0;
inline constexpr std::int32_t DSBPAN_LEFT = -10000;
inline constexpr std::int32_t DSBPAN_CENTER = 0;
inline constexpr std::int32_t DSBPAN_RIGHT = 10000;
inline constexpr std::uint32_t DSBFREQUENCY_ORIGINAL = 0;
inline constexpr std::uint32_t DSBFREQUENCY_MIN = 100;
inline constexpr std::uint32_t DSBFREQUENCY_MAX = 200000;
inline constexpr std::uint32_t DSBSIZE_MIN = 4;
inline constexpr std::uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

// A notification offset that fires when the buffer stops.
inline constexpr std::uint32_t DSBPN_OFFSETSTOP = 0xFFFFFFFF;

inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

// The size that a buffer description states in its first field.
inline constexpr std::uint32_t BUFFER_DESCRIPTION_SIZE = 36;

// The rate, sample size and channels that the device mixes and plays at.
inline constexpr std::uint32_t MIX_RATE = 44100;
inline constexpr std::uint16_t MIX_CHANNELS = 2;
inline constexpr std::uint16_t MIX_BITS = 16;

// A PCM stream's format, field for field as a wave file's "fmt " chunk holds it.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// The PCM format of the given rate, channels and sample size, with its derived fields filled in.
constexpr WaveFormat pcmFormat(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * blockAlign, blockAlign, bits, 0};
}

// What a new buffer is to be: the primary buffer (no size, no format) or a secondary one.
struct BufferDescription {
    std::uint32_t size = BUFFER_DESCRIPTION_SIZE;
    std::uint32_t flags = 0;
    std::uint32_t bufferBytes = 0;
    const WaveFormat* format = nullptr;
};

// An event to set when the play cursor passes the byte at `offset` (or, for DSBPN_OFFSETSTOP,
// when the buffer stops).
struct PositionNotify {
    std::uint32_t offset = 0;
    std::shared_ptr<system::AutoResetEvent> event;
};

} // namespace platform::audio
