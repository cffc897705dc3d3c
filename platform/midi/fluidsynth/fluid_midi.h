// The real MIDI backend: FluidSynth renders the performance's music into the sound device's mix,
// timed by the samples it renders, with the instruments of a General MIDI sound font.
#pragma once

#include "platform/midi/performance.h"

#include <mutex>

namespace platform::midi::fluidsynth {

class FluidPerformance final : public Performance {
public:
    FluidPerformance(std::string soundFontPath, std::shared_ptr<MidiCallScript> script);
    ~FluidPerformance() override;
    FluidPerformance(const FluidPerformance&) = delete;
    FluidPerformance& operator=(const FluidPerformance&) = delete;

    HResult initAudio(audio::SoundDevice& device, std::uint32_t defaultPathType, std::uint32_t channels,
                      std::uint32_t flags) override;
    HResult closeDown() override;
    HResult setMasterVolume(std::int32_t volume) override;
    HResult getMasterVolume(std::int32_t* volume) override;
    HResult download(Segment& segment) override;
    HResult unload(Segment& segment) override;
    HResult playSegment(Segment& segment, std::uint32_t flags, std::unique_ptr<SegmentState>* state) override;
    HResult isPlaying(const Segment* segment) override;
    HResult stop() override;

    class Synthesiser;

private:
    void closeDownLocked();

    const std::string soundFontPath_;
    const std::shared_ptr<MidiCallScript> script_;
    std::mutex mutex_;
    std::int32_t masterVolume_ = 0;
    // Shared with the playbacks' states, which may outlive the performance.
    std::shared_ptr<Synthesiser> synthesiser_;
    std::unique_ptr<audio::StreamConnection> connection_;
};

// Creates loaders and FluidSynth performances; `script` (for tests) may be null.
class FluidMidi final : public MidiSystem {
public:
    explicit FluidMidi(std::shared_ptr<MidiCallScript> script = nullptr) : script_(std::move(script)) {}

    HResult createLoader(std::unique_ptr<Loader>& loader) override;
    HResult createPerformance(std::unique_ptr<Performance>& performance) override;
    void setSoundFontPath(std::string path) override;
    std::string soundFontPath() const override;

private:
    const std::shared_ptr<MidiCallScript> script_;
    mutable std::mutex mutex_;
    std::string soundFontPath_ = DEFAULT_SOUND_FONT;
};

} // namespace platform::midi::fluidsynth
