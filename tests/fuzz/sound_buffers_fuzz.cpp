// A sound file read by each sound class that sizes its buffers from what the file claims: the input
// as a WAV file for the buffered and the streaming WAV sound, and as an Ogg Vorbis file for the
// buffered and the streaming Ogg sound; each is played, mixed for a few blocks and released.
#include "sound/sound_ogg.h"
#include "sound/sound_wave.h"
#include "sound/streaming_sound_ogg.h"
#include "sound/streaming_sound_wave.h"
#include "tests/fuzz/fuzz_sound_device.h"

#include <memory>

namespace {

template <class Sound> void playOnce(const char16_t* path, vesk::fuzz::FuzzWorld& world) {
    auto sound = std::make_unique<Sound>();
    if (!sound->read(&vesk::fuzz::soundDevice(), path, 1)) {
        return;
    }
    sound->play(false);
    world.audio().mix(2 * vesk::fuzz::MIX_BLOCK_FRAMES);
    sound->stop();
    sound->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("sound/fuzz.wav", data, size);
    world.writeFile("sound/fuzz.ogg", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        playOnce<zolt::sound::SoundWave>(u"sound/fuzz.wav", world);
        playOnce<zolt::sound::StreamingSoundWave>(u"sound/fuzz.wav", world);
        playOnce<zolt::sound::SoundOgg>(u"sound/fuzz.ogg", world);
        playOnce<zolt::sound::StreamingSoundOgg>(u"sound/fuzz.ogg", world);
    });
    world.forgetRecords();
    return 0;
}
