/*
 * Generates sample data and shapes its level. Tones and filtered noise are computed one sample at
 * a time; the level and fade functions then work on a finished signal, and toPcm16 turns it into
 * integers. Noise and Filter carry state from one call to the next, so the order and number of
 * their calls decide the output.
 */
#include "content/tools/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::content::synth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Floor rather than truncation keeps negative phases in the cycle too: -0.25 becomes 0.75.
double wrap(double phase) {
    return phase - std::floor(phase);
}

} // namespace

int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * sampleRate));
}

float oscillate(Waveform waveform, double phase) {
    const double p = wrap(phase);
    switch (waveform) {
    case Waveform::triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::softSaw: {
        // Eight harmonics weighted 1/n sum to about 1.67 at most; the factor 0.55 brings that peak
        // to about 0.92.
        double sum = 0.0;
        for (int partial = 1; partial <= 8; ++partial) {
            sum += std::sin(twoPi * partial * p) / partial;
        }
        return static_cast<float>(sum * 0.55);
    }
    case Waveform::sine:
        break;
    }
    return static_cast<float>(std::sin(twoPi * p));
}

float attackDecay(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0f;
    }
    // An attack of 0 skips this branch, so the division never sees zero. The curve nears 1 with a
    // flat slope, where the decay takes over from exactly 1.
    if (t < attack) {
        const double x = t / attack;
        return static_cast<float>(x * x * (3.0 - 2.0 * x));
    }
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Noise::next() {
    // A state of 0 would stay 0 for good, which is why the constructor replaces a seed of 0 with
    // 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void Filter::tune(double cutoffHz, double resonance) {
    // The tangent runs away towards half the sample rate (22050 Hz), so the cutoff stops at 19845
    // Hz. The filter's stored state is left alone, which lets the cutoff move between samples.
    const double limited = std::clamp(cutoffHz, 20.0, sampleRate * 0.45);
    g = static_cast<float>(std::tan(std::numbers::pi * limited / sampleRate));
    k = static_cast<float>(1.0 / std::max(resonance, 0.5));
}

Filter::Outputs Filter::process(float input) {
    // Solves the feedback loop for the current sample directly. The three outputs need the old s1
    // and s2, so both are updated after them.
    const float highpass = (input - (k + g) * s1 - s2) / (1.0f + g * (g + k));
    const float bandpass = g * highpass + s1;
    const float lowpass = g * bandpass + s2;
    s1 = g * highpass + bandpass;
    s2 = g * bandpass + lowpass;
    return {lowpass, bandpass, highpass};
}

void addTone(Signal& target, const Tone& tone) {
    const int first = samplesFor(tone.start);
    const int count = samplesFor(tone.duration);
    if (target.size() < static_cast<std::size_t>(first + count)) {
        target.resize(first + count, 0.0f);
    }
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double frequency = tone.frequency * std::pow(tone.glide, t / tone.duration);
        // Phase is summed step by step, so a glide bends the pitch without a jump in the wave.
        phase += frequency / sampleRate;
        // The last 10 ms always fade, so a note cut by its duration does not click.
        const double tail = std::min(1.0, (tone.duration - t) / 0.01);
        target[first + i] += tone.gain * static_cast<float>(tail) * attackDecay(t, tone.attack, tone.decay) *
                             oscillate(tone.waveform, phase);
    }
}

void fadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    // A fade longer than the signal is cut to its length; for an empty signal neither loop runs,
    // so nothing divides by zero.
    const int in = std::min<int>(samplesFor(fadeIn), static_cast<int>(signal.size()));
    const int out = std::min<int>(samplesFor(fadeOut), static_cast<int>(signal.size()));
    for (int i = 0; i < in; ++i) {
        signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    }
    for (int i = 0; i < out; ++i) {
        signal[signal.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

float loudestRms(const Signal& signal) {
    const std::size_t window = std::min<std::size_t>(samplesFor(0.05), signal.size());
    if (window == 0) {
        return 0.0f;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += double{signal[i]} * signal[i];
    }
    double loudest = sum;
    for (std::size_t i = window; i < signal.size(); ++i) {
        // Slides the 2205-sample window by one: the entering square is added, the leaving one
        // dropped. Doubles keep the rounding error of this running sum small.
        sum += double{signal[i]} * signal[i] - double{signal[i - window]} * signal[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / window));
}

float peak(const Signal& signal) {
    float highest = 0.0f;
    for (float sample : signal) {
        highest = std::max(highest, std::abs(sample));
    }
    return highest;
}

void matchLevel(Signal& signal, float targetRms, float peakLimit) {
    const float rms = loudestRms(signal);
    if (rms <= 0.0f) {
        return;
    }
    const float gain = targetRms / rms;
    // Decided once, before samples change. With rms 0.11, target 0.22 and peak 0.6, the gain of 2
    // would give 1.2, above 0.89; the limiter turns that peak into about 0.78.
    const bool limit = peak(signal) * gain > peakLimit;
    for (float& sample : signal) {
        sample *= gain;
        // Sharp transients are rounded off rather than the whole effect turned down.
        if (limit) {
            sample = peakLimit * std::tanh(sample / peakLimit);
        }
    }
}

std::vector<std::int16_t> toPcm16(const Signal& signal) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (float sample : signal) {
        // Clamping first keeps the result within 16 bits; -1 gives -32767, so both signs scale
        // alike.
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    return pcm;
}

} // namespace vesk::content::synth
