// Building blocks of the synthesised sound effects: oscillators, noise, filters, envelopes, levels.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::content::synth {

inline constexpr int sampleRate = 44100;

// Mono samples at sampleRate, nominally within -1 to 1.
using Signal = std::vector<float>;

int samplesFor(double seconds);

enum class Waveform { sine, triangle, softSaw };

// One oscillator value at a phase counted in cycles; softSaw is a saw with its top partials rolled off.
float oscillate(Waveform waveform, double phase);

// A smooth rise over `attack` seconds, then an exponential fall with time constant `decay`.
float attackDecay(double t, double attack, double decay);

// Deterministic white noise, so that every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 1 : seed) {}
    float next();

private:
    std::uint32_t state;
};

// A state-variable filter (topology-preserving form) that stays stable while its cutoff moves.
class Filter {
public:
    struct Outputs {
        float lowpass;
        float bandpass;
        float highpass;
    };
    void tune(double cutoffHz, double resonance);
    Outputs process(float input);

private:
    float g = 0.0f;
    float k = 1.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
};

// A pitched note added into `target` at `start` seconds.
struct Tone {
    double frequency = 440.0;
    double start = 0.0;
    double duration = 0.5;
    double attack = 0.004;
    double decay = 0.15;
    float gain = 1.0f;
    Waveform waveform = Waveform::sine;
    // Frequency multiplier reached at the end of the note (1 keeps the pitch).
    double glide = 1.0;
};
void addTone(Signal& target, const Tone& tone);

// Smooth fades at both ends, so that the first and last samples are silent and nothing clicks.
void fadeEdges(Signal& signal, double fadeIn, double fadeOut);

// Root-mean-square level of the loudest 50 ms of the signal.
float loudestRms(const Signal& signal);
float peak(const Signal& signal);

// Scales the signal so that its loudest 50 ms reach `targetRms`; when a peak would then pass
// `peakLimit`, the whole signal goes through a soft limiter that keeps it below the limit.
void matchLevel(Signal& signal, float targetRms, float peakLimit);

std::vector<std::int16_t> toPcm16(const Signal& signal);

} // namespace vesk::content::synth
