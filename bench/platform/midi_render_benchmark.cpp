// Synthesiser cost: ten seconds of the mix with the MIDI synthesiser idle, and playing a looped chord.
#include "platform/audio/test/offline_audio.h"
#include "platform/midi/fluidsynth/fluid_midi.h"
#include "platform/midi/test/midi_file_builder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

constexpr std::size_t TEN_SECONDS = 10 * audio::MIX_RATE;

// Both benchmarks share this setup, and the synthesiser is attached to the device in either case.
// They differ only in whether the segment is started, so the difference between their times is the
// cost of playing.
void renderTenSeconds(benchmark::State& state, bool playing) {
    audio::test::OfflineAudio offline;
    std::unique_ptr<audio::SoundDevice> device;
    offline.createDevice(device);
    midi::fluidsynth::FluidMidi system;
    std::unique_ptr<midi::Loader> loader;
    std::unique_ptr<midi::Performance> performance;
    system.createLoader(loader);
    system.createPerformance(performance);
    // Has to come before playSegment: it ties the performance to the offline device, whose mix is
    // what gets timed.
    performance->initAudio(*device, midi::DMUS_APATH_DYNAMIC_STEREO, 64, midi::DMUS_AUDIOF_ALL);
    std::unique_ptr<midi::Segment> segment;
    loader->loadSegmentFromMemory(midi::test::heldChordFile(), segment);
    // Repeats without end, so that the chord is still playing however many ten-second mixes the
    // benchmark runs.
    segment->setRepeats(midi::DMUS_SEG_REPEAT_INFINITE);
    if (playing) {
        performance->playSegment(*segment, 0, nullptr);
    }
    for (auto _ : state) {
        auto samples = offline.mix(TEN_SECONDS);
        benchmark::DoNotOptimize(samples.data());
    }
    // Ten seconds of audio per iteration over the measured time; a value above 1 is faster than
    // real time.
    state.counters["realtime_factor"] =
        benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MixTenSecondsWithIdleSynthesiser(benchmark::State& state) {
    renderTenSeconds(state, false);
}
void BM_MixTenSecondsOfALoopedChord(benchmark::State& state) {
    renderTenSeconds(state, true);
}
BENCHMARK(BM_MixTenSecondsWithIdleSynthesiser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixTenSecondsOfALoopedChord)->Unit(benchmark::kMillisecond);

} // namespace
