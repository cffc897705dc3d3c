// zolt::sound::SoundMIDI: a MIDI file played as music through the sound device's loader and
// performance; its failures throw instead of showing boxes.
#pragma once

#include "platform/midi/performance.h"
#include "sound/abstract_sound.h"

#include <memory>

namespace zolt::sound {

class SoundMIDI : public AbstractSound {
public:
    SoundMIDI() = default;
    ~SoundMIDI() override;

    // Loads the segment; the count is ignored. Throws FileNotFoundException for a file that cannot
    // be loaded. False, silently, when there is no sound device.
    bool read(ZDirectAudio* device, const char16_t* path, int bufferCount) override;
    bool read(ZDirectAudio* device, const char* path, int bufferCount) override;
    bool isPlaying() override;
    // Sets the performance's master volume, which every MIDI sound shares.
    void setVolume(int percentage) override;
    // MIDI music has no pan.
    void setPan(int) override {}
    // Throws zolt::excp::Exception when the segment's instruments could not be downloaded.
    bool play(bool loop) override;
    bool togglePause() override;
    bool stop() override;
    void release() override;
    virtual bool resetStartPoint();

    bool isDownloaded() const { return downloaded_; }
    const platform::midi::Segment* getSegment() const { return segment_.get(); }

private:
    void playSegment(platform::midi::MusicTime start);
    platform::midi::Performance* performance() const;

    bool downloaded_ = false;
    platform::midi::MusicTime pausedSeek_ = 0;
    std::unique_ptr<platform::midi::Segment> segment_;
    std::unique_ptr<platform::midi::SegmentState> segmentState_;
    ZDirectAudio* device_ = nullptr;
};

} // namespace zolt::sound
