#include "platform/midi/fluidsynth/fluid_midi.h"

#include "platform/audio/mixer.h"

#include <fluidsynth.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

namespace platform::midi::fluidsynth {
namespace {

// The synthesiser's own level: loud enough for a song of a few voices, with room before clipping.
constexpr double SYNTH_GAIN = 0.6;
// FluidSynth renders in blocks of this many frames and runs the player between blocks.
constexpr std::size_t SYNTH_BLOCK_FRAMES = 64;
// The most rendered in one call: the mixer's block. Every call costs FluidSynth the same bookkeeping
// (its parallel region allocates a thread team each time), so a song is rendered in calls this long,
// and in synthesiser blocks only near the end of a pass, where the next pass must start in time.
constexpr std::size_t RENDER_FRAMES = audio::Mixer::BLOCK_FRAMES;
// FluidSynth's float samples lie around -1 to 1, while the mix is kept at 16-bit scale: a sample
// of 0.5 is added as 16384 at full gain.
constexpr float FULL_SCALE = 32768.0f;

// The volume is in hundredths of a decibel: 0 gives 1.0, -2000 (-20 dB) gives 0.1. The lowest
// volume gives exactly 0, because the formula alone would only come close to silence.
float masterGain(std::int32_t volume) {
    return volume <= MASTER_VOLUME_MIN ? 0.0f : static_cast<float>(std::pow(10.0, volume / 2000.0));
}

} // namespace

// The synthesiser and the one player of the current segment; the mixer's thread renders it. Every
// FluidSynth call that can fail is checked: a player that cannot be made, fed or started is dropped.
class FluidPerformance::Synthesiser final : public audio::MixStream {
public:
    explicit Synthesiser(const std::string& soundFontPath) {
        settings_ = new_fluid_settings();
        if (!settings_ ||
            !succeeded(fluid_settings_setnum(settings_, "synth.sample-rate", audio::MIX_RATE)) ||
            !succeeded(fluid_settings_setnum(settings_, "synth.gain", SYNTH_GAIN))) {
            return;
        }
        synth_ = new_fluid_synth(settings_);
        if (synth_ && std::filesystem::is_regular_file(soundFontPath)) {
            hasInstruments_ = fluid_synth_sfload(synth_, soundFontPath.c_str(), 1) != FLUID_FAILED;
        }
    }
    ~Synthesiser() override {
        removePlayer();
        if (synth_) {
            delete_fluid_synth(synth_);
        }
        if (settings_) {
            delete_fluid_settings(settings_);
        }
    }
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    bool isReady() const { return synth_ != nullptr; }
    bool hasInstruments() const { return hasInstruments_; }

    void setGain(float gain) {
        const std::lock_guard lock(mutex_);
        gain_ = gain;
    }

    // Starts a new playback of the segment, replacing the one before, and answers its number; nothing
    // when FluidSynth refuses it (then nothing plays).
    std::optional<std::uint64_t> play(const Segment& segment) {
        const std::lock_guard lock(mutex_);
        stopLocked();
        // A segment of no length would start a pass in every block.
        if (segment.length() <= 0) {
            return std::nullopt;
        }
        file_ = segment.file();
        segmentId_ = segment.id();
        segmentLength_ = segment.length();
        passesLeft_ = segment.repeats() == DMUS_SEG_REPEAT_INFINITE ? FOREVER : segment.repeats();
        if (!startPlayerLocked() || (segment.startPoint() > 0 && !seekLocked(segment.startPoint()))) {
            removePlayer();
            return std::nullopt;
        }
        return ++playback_;
    }

    void stop() {
        const std::lock_guard lock(mutex_);
        stopLocked();
    }

    // Whether the segment (any one for 0) is playing.
    bool isPlaying(std::uint64_t segmentId) {
        const std::lock_guard lock(mutex_);
        if (!player_ || (segmentId != 0 && segmentId != segmentId_)) {
            return false;
        }
        const int status = fluid_player_get_status(player_);
        const bool running = status == FLUID_PLAYER_READY || status == FLUID_PLAYER_PLAYING;
        // After its last pass the player runs on for a while to let notes ring; the segment has ended.
        return running && (passesLeft_ != 0 || fluid_player_get_current_tick(player_) < segmentLength_);
    }

    // The current playback answers its live position, the last one stopped its saved position, and
    // an older one 0. After a stop playback_ keeps its number, so the check for a player is what
    // leads to the saved value.
    MusicTime seekOf(std::uint64_t playback) {
        const std::lock_guard lock(mutex_);
        if (player_ && playback == playback_) {
            return currentTickLocked();
        }
        return playback == stoppedPlayback_ ? stoppedSeek_ : 0;
    }

    // Renders one call at a time, each under the lock, so that a call from another thread waits for
    // one mixer block at most; a player plays one pass, so no file can make a call last longer.
    void render(float* accumulator, std::size_t frames) override {
        while (frames > 0) {
            const std::size_t block = renderBlock(accumulator, frames);
            accumulator += 2 * block;
            frames -= block;
        }
    }

private:
    static constexpr std::int64_t FOREVER = -1;

    static bool succeeded(int result) { return result != FLUID_FAILED; }

    // Renders at most `most` frames and answers how many it rendered.
    std::size_t renderBlock(float* accumulator, std::size_t most) {
        const std::lock_guard lock(mutex_);
        const std::size_t frames = std::min(most, callFramesLocked());
        const MusicTime before = player_ ? fluid_player_get_current_tick(player_) : 0;
        if (!writeLocked(frames)) {
            return frames;
        }
        noteTickRateLocked(before, frames);
        const float scale = gain_ * FULL_SCALE;
        for (std::size_t i = 0; i < frames; ++i) {
            accumulator[2 * i] += left_[i] * scale;
            accumulator[2 * i + 1] += right_[i] * scale;
        }
        startNextPassLocked();
        return frames;
    }

    // A whole mixer block, unless the pass, at the pace of the last call, could end within twice that
    // (a tempo may change on the way): then one synthesiser block, after which the next pass starts.
    std::size_t callFramesLocked() const {
        if (!player_ || passesLeft_ == 0) {
            return RENDER_FRAMES;
        }
        const double ticksLeft = static_cast<double>(segmentLength_ - fluid_player_get_current_tick(player_));
        const bool farFromTheEnd = ticksPerFrame_ > 0.0 && ticksLeft > 2.0 * ticksPerFrame_ * RENDER_FRAMES;
        return farFromTheEnd ? RENDER_FRAMES : SYNTH_BLOCK_FRAMES;
    }

    void noteTickRateLocked(MusicTime before, std::size_t frames) {
        const MusicTime after = player_ ? fluid_player_get_current_tick(player_) : before;
        if (after > before) {
            ticksPerFrame_ = static_cast<double>(after - before) / static_cast<double>(frames);
        }
    }

    bool writeLocked(std::size_t frames) {
        return succeeded(fluid_synth_write_float(synth_, static_cast<int>(frames), left_.data(), 0, 1,
                                                 right_.data(), 0, 1));
    }

    // Each player plays one pass: FluidSynth's own looping restarts a song that it cannot read, or
    // reads as ending at once, again and again within one block. A pass that reached the segment's
    // end starts the next; a player that ended before it (it read the file otherwise) stays ended.
    void startNextPassLocked() {
        if (!player_ || passesLeft_ == 0 || fluid_player_get_current_tick(player_) < segmentLength_) {
            return;
        }
        if (passesLeft_ != FOREVER) {
            --passesLeft_;
        }
        removePlayer();
        releaseNotesLocked();
        if (!startPlayerLocked()) {
            removePlayer();
        }
    }

    bool startPlayerLocked() {
        ticksPerFrame_ = 0.0;
        player_ = new_fluid_player(synth_);
        return player_ && succeeded(fluid_player_add_mem(player_, file_->data(), file_->size())) &&
               succeeded(fluid_player_set_loop(player_, 1)) && succeeded(fluid_player_play(player_));
    }

    // The player reads its file in its first block, so it is run for one block (unheard) before
    // it can seek; the notes that block started are cut.
    bool seekLocked(MusicTime tick) {
        if (!writeLocked(SYNTH_BLOCK_FRAMES) || !succeeded(fluid_player_seek(player_, tick))) {
            return false;
        }
        silenceLocked();
        return true;
    }

    // Cuts every voice; when the synthesiser refuses that, its reset does it.
    void silenceLocked() {
        if (!succeeded(fluid_synth_all_sounds_off(synth_, -1))) {
            fluid_synth_system_reset(synth_);
        }
    }

    // The player's tick can pass the end while notes ring, so it is held at the length: tick 3100
    // of a 3000-tick segment answers 3000, which isPlaying() takes as ended.
    MusicTime currentTickLocked() { return std::min(fluid_player_get_current_tick(player_), segmentLength_); }

    void stopLocked() {
        if (!player_) {
            return;
        }
        stoppedSeek_ = currentTickLocked();
        stoppedPlayback_ = playback_;
        removePlayer();
        releaseNotesLocked();
    }

    void releaseNotesLocked() {
        if (!succeeded(fluid_synth_all_notes_off(synth_, -1))) {
            silenceLocked();
        }
    }

    void removePlayer() {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
            player_ = nullptr;
        }
    }

    std::mutex mutex_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    bool hasInstruments_ = false;
    float gain_ = 1.0f;
    std::shared_ptr<const std::vector<std::uint8_t>> file_;
    std::uint64_t segmentId_ = 0;
    MusicTime segmentLength_ = 0;
    // The passes still to play after the current one.
    std::int64_t passesLeft_ = 0;
    std::uint64_t playback_ = 0;
    std::uint64_t stoppedPlayback_ = 0;
    MusicTime stoppedSeek_ = 0;
    // The pace of the current player in the last call that moved it on; 0 until one has.
    double ticksPerFrame_ = 0.0;
    std::array<float, RENDER_FRAMES> left_{};
    std::array<float, RENDER_FRAMES> right_{};
};

namespace {

// Shares ownership of the synthesiser, so getSeek() goes on answering after the performance has
// closed down or started another segment.
class FluidSegmentState final : public SegmentState {
public:
    FluidSegmentState(std::shared_ptr<FluidPerformance::Synthesiser> synthesiser, std::uint64_t playback,
                      std::shared_ptr<MidiCallScript> script)
        : synthesiser_(std::move(synthesiser)), playback_(playback), script_(std::move(script)) {}

    HResult getSeek(MusicTime* seek) override {
        if (auto failure = enterCall(script_.get(), MidiCall::GetSeek)) {
            return *failure;
        }
        if (!seek) {
            return E_POINTER;
        }
        *seek = synthesiser_->seekOf(playback_);
        return S_OK;
    }

private:
    const std::shared_ptr<FluidPerformance::Synthesiser> synthesiser_;
    const std::uint64_t playback_;
    const std::shared_ptr<MidiCallScript> script_;
};

} // namespace

FluidPerformance::FluidPerformance(std::string soundFontPath, std::shared_ptr<MidiCallScript> script)
    : soundFontPath_(std::move(soundFontPath)), script_(std::move(script)) {}

FluidPerformance::~FluidPerformance() {
    const std::lock_guard lock(mutex_);
    closeDownLocked();
}

HResult FluidPerformance::initAudio(audio::SoundDevice& device, std::uint32_t, std::uint32_t, std::uint32_t) {
    if (auto failure = enterCall(script_.get(), MidiCall::InitAudio)) {
        return *failure;
    }
    const std::lock_guard lock(mutex_);
    if (synthesiser_) {
        return DMUS_E_ALREADY_INITED;
    }
    auto synthesiser = std::make_shared<Synthesiser>(soundFontPath_);
    // Tested before the member is set, so a failed attempt leaves the performance uninitialised
    // and initAudio can be called again.
    if (!synthesiser->isReady()) {
        return E_OUTOFMEMORY;
    }
    synthesiser_ = std::move(synthesiser);
    // Applies a volume that was set before initialisation, and does so before the stream is
    // connected, so the first block already has the right level.
    synthesiser_->setGain(masterGain(masterVolume_));
    connection_ = device.connectStream(*synthesiser_);
    return S_OK;
}

HResult FluidPerformance::closeDown() {
    if (auto failure = enterCall(script_.get(), MidiCall::CloseDown)) {
        return *failure;
    }
    const std::lock_guard lock(mutex_);
    closeDownLocked();
    return S_OK;
}

void FluidPerformance::closeDownLocked() {
    // The device was given the stream by reference, so the connection is dropped before the
    // synthesiser can go.
    connection_.reset();
    if (synthesiser_) {
        // Segment states may keep the synthesiser alive beyond this point; stopping it saves the
        // position they will read and removes the player. masterVolume_ is kept for a later
        // initAudio.
        synthesiser_->stop();
        synthesiser_.reset();
    }
}

HResult FluidPerformance::setMasterVolume(std::int32_t volume) {
    if (auto failure = enterCall(script_.get(), MidiCall::SetMasterVolume)) {
        return *failure;
    }
    // A volume out of range is refused before anything is stored, so the previous one stays in
    // force.
    if (volume < MASTER_VOLUME_MIN || volume > MASTER_VOLUME_MAX) {
        return E_INVALIDARG;
    }
    const std::lock_guard lock(mutex_);
    masterVolume_ = volume;
    if (synthesiser_) {
        synthesiser_->setGain(masterGain(volume));
    }
    return S_OK;
}

HResult FluidPerformance::getMasterVolume(std::int32_t* volume) {
    if (auto failure = enterCall(script_.get(), MidiCall::GetMasterVolume)) {
        return *failure;
    }
    if (!volume) {
        return E_POINTER;
    }
    const std::lock_guard lock(mutex_);
    *volume = masterVolume_;
    return S_OK;
}

HResult FluidPerformance::download(Segment& segment) {
    if (auto failure = enterCall(script_.get(), MidiCall::Download)) {
        return *failure;
    }
    const std::lock_guard lock(mutex_);
    if (!synthesiser_) {
        return DMUS_E_NOT_INIT;
    }
    // The sound font was loaded with the synthesiser, so downloading only checks that this worked
    // and marks the segment.
    if (!synthesiser_->hasInstruments()) {
        return DMUS_E_NO_INSTRUMENTS;
    }
    segment.setDownloaded(true);
    return S_OK;
}

HResult FluidPerformance::unload(Segment& segment) {
    if (auto failure = enterCall(script_.get(), MidiCall::Unload)) {
        return *failure;
    }
    // Needs no synthesiser, so a segment can also be unloaded after closeDown; playback is not
    // touched.
    segment.setDownloaded(false);
    return S_OK;
}

HResult FluidPerformance::playSegment(Segment& segment, std::uint32_t, std::unique_ptr<SegmentState>* state) {
    if (auto failure = enterCall(script_.get(), MidiCall::PlaySegment)) {
        return *failure;
    }
    const std::lock_guard lock(mutex_);
    if (!synthesiser_) {
        return DMUS_E_NOT_INIT;
    }
    const std::optional<std::uint64_t> playback = synthesiser_->play(segment);
    if (!playback) {
        return E_FAIL;
    }
    if (state) {
        *state = std::make_unique<FluidSegmentState>(synthesiser_, *playback, script_);
    }
    return S_OK;
}

HResult FluidPerformance::isPlaying(const Segment* segment) {
    if (auto failure = enterCall(script_.get(), MidiCall::IsPlaying)) {
        return *failure;
    }
    const std::lock_guard lock(mutex_);
    const bool playing = synthesiser_ && synthesiser_->isPlaying(segment ? segment->id() : 0);
    // S_FALSE is itself a success code, so callers must compare with S_OK. A null segment asks for
    // any segment, and an uninitialised performance answers S_FALSE.
    return playing ? S_OK : S_FALSE;
}

HResult FluidPerformance::stop() {
    if (auto failure = enterCall(script_.get(), MidiCall::Stop)) {
        return *failure;
    }
    const std::lock_guard lock(mutex_);
    if (synthesiser_) {
        synthesiser_->stop();
    }
    return S_OK;
}

HResult FluidMidi::createLoader(std::unique_ptr<Loader>& loader) {
    if (auto failure = enterCall(script_.get(), MidiCall::CreateLoader)) {
        return *failure;
    }
    loader = std::make_unique<Loader>(script_);
    return S_OK;
}

HResult FluidMidi::createPerformance(std::unique_ptr<Performance>& performance) {
    if (auto failure = enterCall(script_.get(), MidiCall::CreatePerformance)) {
        return *failure;
    }
    // The path is copied into the performance here, so a later setSoundFontPath() affects only
    // performances created after it.
    performance = std::make_unique<FluidPerformance>(soundFontPath(), script_);
    return S_OK;
}

void FluidMidi::setSoundFontPath(std::string path) {
    const std::lock_guard lock(mutex_);
    soundFontPath_ = std::move(path);
}

// Returns a copy made under the lock, since a reference could be read while setSoundFontPath()
// replaces the string.
std::string FluidMidi::soundFontPath() const {
    const std::lock_guard lock(mutex_);
    return soundFontPath_;
}

} // namespace platform::midi::fluidsynth

namespace platform {

template <> midi::MidiSystem& Backend<midi::MidiSystem>::real() {
    // Built on the first call and shared by all later ones; C++ makes sure that threads arriving
    // together construct it once.
    static midi::fluidsynth::FluidMidi midi;
    return midi;
}

} // namespace platform
