/*
 * Holds each listed effect to common bounds on length, peak and loudness, and the synth filter to
 * a bounded output. The measuring test walks soundEffectNames(), so a newly listed effect is
 * measured without further edits, while the name list itself is compared whole and in order.
 */
#include "content/tools/sounds/sound_effects.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace vesk::content;

TEST(SoundEffects, EveryEffectTheGamePlaysHasARecipe) {
    EXPECT_EQ(soundEffectNames(),
              (std::vector<std::string>{"heal", "special", "start", "zan1", "zan2", "zan3", "zan4", "zan5"}));
    EXPECT_THROW(makeSoundEffect("zan6"), std::invalid_argument);
}

TEST(SoundEffects, ShortCleanAndLevelMatched) {
    for (const std::string& name : soundEffectNames()) {
        const synth::Signal signal = makeSoundEffect(name);
        // An assertion, since front() and back() below need a signal that is not empty.
        ASSERT_GT(signal.size(), 100u) << name;
        EXPECT_LT(signal.size(), static_cast<std::size_t>(synth::samplesFor(2.0))) << name;
        EXPECT_EQ(synth::toPcm16(signal).front(), 0) << name << " starts without a click";
        EXPECT_EQ(synth::toPcm16(signal).back(), 0) << name << " ends without a click";
        EXPECT_LE(synth::peak(signal), effectPeakLimit) << name;
        // Amplitude ratio in decibels: half the target RMS gives about -6 dB and fails, while
        // ratios from about 0.89 to 1.12 pass.
        const double levelDb = 20.0 * std::log10(synth::loudestRms(signal) / effectTargetRms);
        EXPECT_NEAR(levelDb, 0.0, 1.0) << name << " is as loud as the other effects";
    }
}

TEST(SoundEffects, SlashesGrowHeavier) {
    std::size_t previous = 0;
    for (const char* name : {"zan1", "zan2", "zan3", "zan4", "zan5"}) {
        const std::size_t length = makeSoundEffect(name).size();
        EXPECT_GT(length, previous) << name << " lasts longer than the lighter stroke";
        previous = length;
    }
}

TEST(Synth, FilterStaysStableWhileItsCutoffSweeps) {
    synth::Filter filter;
    synth::Noise noise(3);
    float highest = 0.0f;
    for (int i = 0; i < synth::sampleRate; ++i) {
        // The cutoff climbs from 20 to 19001 and drops back at once every 1000 samples.
        filter.tune(20.0 + 19000.0 * (i % 1000) / 1000.0, 2.0);
        highest = std::max(highest, std::abs(filter.process(noise.next()).bandpass));
    }
    // A resonance of 2 lifts the band by at most 2; a filter that blows up grows without bound.
    EXPECT_LT(highest, 6.0f);
}

} // namespace
