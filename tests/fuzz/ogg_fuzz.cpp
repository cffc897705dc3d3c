// An Ogg Vorbis file opened by the sound layer's decoder and decoded in blocks, looping past its end
// once, for a bounded number of blocks.
#include "sound/ogg_file.h"
#include "tests/fuzz/fuzz_world.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("sound/fuzz.ogg", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::sound::OggFile ogg;
        if (!ogg.open(u"sound/fuzz.ogg")) {
            return;
        }
        ogg.setLoop(true);
        std::array<std::uint8_t, 4096> block{};
        for (int blocks = 0; blocks < 64; ++blocks) {
            std::uint32_t delivered = 0;
            if (!ogg.readWaveToBuffer(block.data(), static_cast<std::uint32_t>(block.size()), &delivered)) {
                break;
            }
        }
        ogg.rewind();
        ogg.close();
    });
    world.forgetRecords();
    return 0;
}
