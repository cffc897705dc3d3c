// The sound device of the sound targets: opened once on the fuzz world's offline mixer, so that a run
// has one MIDI synthesiser with its sound font loaded once, and the block the targets mix at a time.
#pragma once

#include "sound/zdirect_audio.h"
#include "tests/fuzz/fuzz_world.h"

#include <cstddef>

namespace vesk::fuzz {

inline constexpr std::size_t MIX_BLOCK_FRAMES = 1024;

inline zolt::sound::ZDirectAudio& soundDevice() {
    FuzzWorld::get();
    static zolt::sound::ZDirectAudio device;
    static const bool created = device.create(nullptr);
    (void)created;
    return device;
}

} // namespace vesk::fuzz
