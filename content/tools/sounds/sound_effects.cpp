/*
 * Builds short sounds by adding layers of tones and filtered noise into one growing sample buffer.
 * A table maps a name to a recipe; makeSoundEffect looks the name up, runs the recipe, then brings
 * the result to a common level and fades its ends. Because of that levelling, gains inside a
 * recipe matter as ratios between its layers, not as final loudness. Noise seeds are fixed
 * numbers, so a recipe gives the same samples on each run.
 */
#include "content/tools/sounds/sound_effects.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace vesk::content {

namespace {

using synth::addTone;
using synth::Signal;
using synth::Tone;
using synth::Waveform;

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 81 gives 880
// Hz.
double noteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A bell-like note: a fundamental with a quiet inharmonic partial above it that dies away sooner.
void addBell(Signal& out, int midiNote, double start, double decay, float gain) {
    const double f = noteHz(midiNote);
    addTone(out, {.frequency = f,
                  .start = start,
                  .duration = decay * 5,
                  .attack = 0.003,
                  .decay = decay,
                  .gain = gain});
    addTone(out, {.frequency = f * 2.76,
                  .start = start,
                  .duration = decay * 3,
                  .attack = 0.002,
                  .decay = decay * 0.35,
                  .gain = gain * 0.25f});
    // A slightly sharp copy of the fundamental: at 880 Hz it lies 2.64 Hz higher, so the two beat
    // slowly against each other.
    addTone(out, {.frequency = f * 1.003,
                  .start = start,
                  .duration = decay * 5,
                  .attack = 0.006,
                  .decay = decay,
                  .gain = gain * 0.4f,
                  .waveform = Waveform::triangle});
}

// Band-passed noise whose centre sweeps from `fromHz` to `toHz` under an attack-decay envelope.
void addSweptNoise(Signal& out, double start, double duration, double fromHz, double toHz, double resonance,
                   float gain, std::uint32_t seed) {
    synth::Noise noise(seed);
    synth::Filter filter;
    const int first = synth::samplesFor(start);
    const int count = synth::samplesFor(duration);
    // Grows the buffer but never shrinks it, so a layer can be mixed into a longer signal without
    // cutting it.
    out.resize(std::max<std::size_t>(out.size(), first + count), 0.0f);
    for (int i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / count;
        // The sweep is geometric, with equal time per octave: from 1500 to 9000 Hz the midpoint is
        // about 3674 Hz. Both ends must be above zero.
        filter.tune(fromHz * std::pow(toHz / fromHz, x), resonance);
        const double t = x * duration;
        // The decay alone would still leave about 6.5% at the end (0.82 / 0.3 time constants), so
        // the last 10 ms also ramp linearly towards zero.
        const float envelope = synth::attackDecay(t, duration * 0.18, duration * 0.3) *
                               static_cast<float>(std::min(1.0, (duration - t) / 0.01));
        out[first + i] += gain * envelope * filter.process(noise.next()).bandpass;
    }
}

// A sword stroke: a swept whoosh, the ring of the blade, and for heavier strokes a low thump.
struct Slash {
    // Times are in seconds. The recipes fill these fields by position, so reordering them changes
    // the sounds.
    double duration;
    double fromHz;
    double toHz;
    double ringHz;
    double ringDecay;
    double thumpHz;
    float thumpGain;
};

Signal slash(const Slash& shape, std::uint32_t seed) {
    Signal out;
    addSweptNoise(out, 0.0, shape.duration, shape.fromHz, shape.toHz, 1.6, 1.0f, seed);
    // A higher, narrower layer with its own seed (11 gives 78), so its noise is not a copy of the
    // first.
    addSweptNoise(out, 0.01, shape.duration * 0.7, shape.fromHz * 2.0, shape.toHz * 1.3, 3.0, 0.35f,
                  seed * 7 + 1);
    // Ring and thump start 35% into the stroke and may outlast it: for zan1 the ring runs from
    // 0.0385 to 0.1985 s, while the whoosh ends at 0.11 s.
    const double hit = shape.duration * 0.35;
    for (double ratio : {1.0, 1.52, 2.37}) {
        addTone(out, {.frequency = shape.ringHz * ratio,
                      .start = hit,
                      .duration = shape.ringDecay * 4,
                      .attack = 0.002,
                      .decay = shape.ringDecay / ratio,
                      .gain = 0.12f / static_cast<float>(ratio)});
    }
    // A gain of 0 leaves the thump out and thumpHz unused; otherwise its pitch falls an octave,
    // such as 130 to 65 Hz.
    if (shape.thumpGain > 0.0f) {
        addTone(out, {.frequency = shape.thumpHz,
                      .start = hit,
                      .duration = 0.18,
                      .attack = 0.003,
                      .decay = 0.05,
                      .gain = shape.thumpGain,
                      .glide = 0.5});
    }
    return out;
}

Signal decide() {
    Signal out;
    addBell(out, 81, 0.0, 0.09, 0.7f);
    addBell(out, 88, 0.06, 0.16, 0.8f);
    return out;
}

Signal heal() {
    Signal out;
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        addBell(out, notes[i], i * 0.075, 0.22, 0.45f);
    }
    addSweptNoise(out, 0.0, 0.9, 1500.0, 9000.0, 4.0, 0.25f, 0x4EA1);
    return out;
}

Signal special() {
    Signal out;
    const int run[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) {
        addBell(out, run[i], i * 0.055, 0.1, 0.5f);
    }
    for (int note : {84, 88, 91, 96}) {
        addTone(out, {.frequency = noteHz(note),
                      .start = 0.24,
                      .duration = 1.0,
                      .attack = 0.02,
                      .decay = 0.35,
                      .gain = 0.22f,
                      .waveform = Waveform::triangle});
        // The 0.4% detuning beats against the triangle tone, about four times a second at note 84
        // (1046.5 Hz).
        addTone(out, {.frequency = noteHz(note) * 1.004,
                      .start = 0.24,
                      .duration = 1.0,
                      .attack = 0.03,
                      .decay = 0.3,
                      .gain = 0.12f});
    }
    addSweptNoise(out, 0.2, 0.8, 4000.0, 12000.0, 5.0, 0.18f, 0x5EC1);
    return out;
}

// A skill shot: a rising energy tone under the stroke, so it reads as more than a blade.
Signal skillShot(const Slash& shape, std::uint32_t seed, double riseHz) {
    Signal out = slash(shape, seed);
    // The pitch triples over the note: zan4 climbs from 180 to 540 Hz in 0.36 s.
    addTone(out, {.frequency = riseHz,
                  .start = 0.0,
                  .duration = shape.duration * 1.2,
                  .attack = shape.duration * 0.3,
                  .decay = shape.duration * 0.5,
                  .gain = 0.3f,
                  .waveform = Waveform::softSaw,
                  .glide = 3.0});
    return out;
}

const std::map<std::string, std::function<Signal()>>& recipes() {
    // Built once, on the first call. It holds functions, so nothing is synthesised until a recipe
    // is run. The map's key order is also the order of soundEffectNames: heal comes before start.
    static const std::map<std::string, std::function<Signal()>> table = {
        {"start", decide},
        {"heal", heal},
        {"special", special},
        {"zan1",
         [] {
             return slash({0.11, 2600, 6500, 3100, 0.04, 0, 0.0f}, 11);
         }},
        {"zan2",
         [] {
             return slash({0.15, 1800, 5500, 2500, 0.06, 180, 0.25f}, 12);
         }},
        {"zan3",
         [] {
             return slash({0.20, 1100, 4500, 1900, 0.08, 130, 0.5f}, 13);
         }},
        {"zan4",
         [] {
             return skillShot({0.30, 700, 5000, 1500, 0.12, 110, 0.6f}, 14, 180.0);
         }},
        {"zan5",
         [] {
             return skillShot({0.42, 450, 4200, 1100, 0.16, 80, 0.8f}, 15, 110.0);
         }},
    };
    return table;
}

} // namespace

std::vector<std::string> soundEffectNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes()) {
        names.push_back(name);
    }
    return names;
}

synth::Signal makeSoundEffect(const std::string& name) {
    const auto found = recipes().find(name);
    if (found == recipes().end()) {
        throw std::invalid_argument("unknown sound effect: " + name);
    }
    Signal signal = found->second();
    synth::matchLevel(signal, effectTargetRms, effectPeakLimit);
    // Fading comes last because it just scales samples down, which keeps the peak limit set by
    // matchLevel.
    synth::fadeEdges(signal, 0.002, 0.02);
    return signal;
}

} // namespace vesk::content
