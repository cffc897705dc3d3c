// Mixing cost of the framework's sounds: 32 playing effect buffers and one MIDI stream, through
// the sound manager on the offline mixer, for 10 seconds of 44.1 kHz stereo audio.
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/midi/test/midi_file_builder.h"
#include "sound/sound_manager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

using namespace platform::audio;

constexpr int EFFECTS = 32;
constexpr std::size_t TEN_SECONDS = 10 * MIX_RATE;

// Writes the lowest bytes of the value, least significant first: 44100 is 0xAC44, so four bytes
// give 44 AC 00 00.
std::string little(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return text;
}

// Half a second of 16-bit stereo noise-like samples as a wave file.
std::string waveFile(int seed) {
    // Half a second of frames at 4 bytes each, two channels of 16 bits: 22050 × 4 = 88200 bytes.
    std::string data(MIX_RATE / 2 * 4, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(i * 7 + static_cast<std::size_t>(seed));
    }
    // The format fields in order: PCM, two channels, sample rate, bytes per second (176400), bytes
    // per frame, bits per sample.
    const std::string format = little(1, 2) + little(2, 2) + little(MIX_RATE, 4) + little(MIX_RATE * 4, 4) +
                               little(4, 2) + little(16, 2);
    const std::string chunks =
        "fmt " + little(16, 4) + format + "data" + little(static_cast<std::uint32_t>(data.size()), 4) + data;
    // The RIFF size leaves out its own eight-byte header but counts the four letters of WAVE:
    // 88232 bytes of chunks give 88236.
    return "RIFF" + little(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

void BM_Mix32EffectsAndMidiForTenSeconds(benchmark::State& state) {
    test::OfflineAudio audio;
    // Installed before the manager creates its device, so that the device comes from the offline
    // mixer. Being declared earlier, it also outlives the manager.
    platform::ScopedBackend<AudioSystem> installed{audio};
    platform::files::test::TemporaryDirectory directory;
    const auto midi = platform::midi::test::heldChordFile();
    directory.writeFile("music.mid", std::string(midi.begin(), midi.end()));
    zolt::sound::SoundManager manager;
    manager.createDevice(nullptr);
    for (int i = 0; i < EFFECTS; ++i) {
        const std::string name = "effect" + std::to_string(i) + ".wav";
        // The file has to exist before getSE asks for it. Each effect has its own name and seed,
        // so there are 32 separate sounds.
        directory.writeFile(name, waveFile(i));
        zolt::sound::ISound* effect = manager.getSE(zolt::ZString(name.c_str()));
        // Five positions from -40 to 40 in steps of 20.
        effect->setPan(i % 5 * 20 - 40);
        effect->play(true);
    }
    manager.getBGM(u"music.mid")->play(true);
    for (auto _ : state) {
        auto samples = audio.mix(TEN_SECONDS);
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Mix32EffectsAndMidiForTenSeconds)->Unit(benchmark::kMillisecond);

} // namespace
