// 16-bit PCM RIFF/WAVE files, the form of the game's sound effects.
#pragma once

#include "content/tools/encoding/byte_order.h"

#include <cstdint>
#include <span>

namespace vesk::content {

// A canonical WAVE file: "RIFF" with a 16-byte "fmt " chunk (format tag 1) and one "data" chunk.
// Stereo samples are interleaved, left first.
Bytes encodeWave(std::span<const std::int16_t> samples, std::uint32_t sampleRate, std::uint16_t channels);

} // namespace vesk::content
