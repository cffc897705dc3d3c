// A WAV file (RIFF chunks, the format chunk, the data chunk) opened by the sound layer's reader and read
// to its end in blocks, rewound, and read again.
#include "sound/wave_file.h"
#include "tests/fuzz/fuzz_world.h"

#include <array>

namespace {

void readToTheEnd(zolt::sound::WaveFile& wave) {
    std::array<std::uint8_t, 4096> block{};
    // The data chunk is no longer than the file, so this ends; the bound only guards a faulty reader.
    for (int blocks = 0; blocks < 4096 && wave.getDataSize() > 0; ++blocks) {
        std::uint32_t delivered = 0;
        if (!wave.readWaveToBuffer(block.data(), static_cast<std::uint32_t>(block.size()), &delivered) ||
            delivered == 0) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("sound/fuzz.wav", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::sound::WaveFile wave;
        if (wave.open(u"sound/fuzz.wav")) {
            readToTheEnd(wave);
            if (wave.rewind()) {
                readToTheEnd(wave);
            }
            wave.close();
        }
    });
    world.forgetRecords();
    return 0;
}
