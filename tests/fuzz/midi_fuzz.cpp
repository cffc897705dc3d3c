// A MIDI file (plain, or wrapped in a RIFF "RMID" form) read by the game's MIDI sound: the loader's
// unwrapping, the length and segment making, and the hand-off to FluidSynth, which renders a few
// blocks of the song played in a loop, paused, resumed from where it stood (a seek) and stopped.
#include "sound/sound_midi.h"
#include "tests/fuzz/fuzz_sound_device.h"

namespace {

void playAndRender(zolt::sound::SoundMIDI& sound, vesk::fuzz::FuzzWorld& world) {
    sound.play(true);
    world.audio().mix(4 * vesk::fuzz::MIX_BLOCK_FRAMES);
    sound.togglePause();
    sound.togglePause();
    world.audio().mix(2 * vesk::fuzz::MIX_BLOCK_FRAMES);
    sound.stop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("sound/fuzz.mid", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::sound::SoundMIDI sound;
        if (sound.read(&vesk::fuzz::soundDevice(), u"sound/fuzz.mid", 1)) {
            playAndRender(sound, world);
        }
    });
    world.forgetRecords();
    return 0;
}
