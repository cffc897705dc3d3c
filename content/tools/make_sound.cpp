// make_sound: synthesises one of the game's sound effects into a 16-bit PCM WAV file.
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/tool_main.h"
#include "content/tools/encoding/wave_file.h"
#include "content/tools/sounds/sound_effects.h"

#include <stdexcept>

using namespace vesk::content;

int main(int argc, char** argv) {
    return runTool(argc, argv, "NAME output.wav", [](std::vector<std::string>& arguments) {
        if (arguments.size() != 2) {
            throw std::invalid_argument("expected an effect name and an output file");
        }
        const auto pcm = synth::toPcm16(makeSoundEffect(arguments[0]));
        writeDataFile(arguments[1], encodeWave(pcm, synth::sampleRate, 1));
    });
}
