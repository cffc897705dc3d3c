// Test backend for MIDI music: the FluidSynth performance (rendering into whatever device it is
// given, such as the offline mixer), with every call recorded and any of them made to fail.
#pragma once

#include "platform/midi/fluidsynth/fluid_midi.h"

namespace platform::midi::test {

class ScriptedMidi final : public MidiSystem {
public:
    HResult createLoader(std::unique_ptr<Loader>& loader) override { return midi_.createLoader(loader); }
    HResult createPerformance(std::unique_ptr<Performance>& performance) override {
        return midi_.createPerformance(performance);
    }
    void setSoundFontPath(std::string path) override { midi_.setSoundFontPath(std::move(path)); }
    std::string soundFontPath() const override { return midi_.soundFontPath(); }

    MidiCallScript& calls() { return *script_; }

private:
    const std::shared_ptr<MidiCallScript> script_ = std::make_shared<MidiCallScript>();
    fluidsynth::FluidMidi midi_{script_};
};

} // namespace platform::midi::test
