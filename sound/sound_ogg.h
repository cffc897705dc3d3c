// zolt::sound::SoundOgg: an Ogg Vorbis file decoded whole into a sound buffer, with optional
// duplicate buffers so that a play while playing starts another copy.
#pragma once

#include "sound/ogg_file.h"
#include "sound/sound_wave.h"

namespace zolt::sound {

class SoundOgg : public SoundWave {
public:
    SoundOgg() = default;
    ~SoundOgg() override;

    bool read(ZDirectAudio* device, const char16_t* path, int bufferCount) override;
    bool read(ZDirectAudio* device, const char* path, int bufferCount) override;
    bool play(bool loop) override;
    bool stop() override;
    void release() override;
    bool reset() override;

protected:
    bool fillupBuffer(platform::audio::SoundBuffer* buffer, bool loop) override;
    SoundFile* reader() override { return oggFile_.get(); }
    // Opens the reader for read; false (after the box) when the file is not a stream it can play.
    bool openReader(const char16_t* path, const char16_t* caption);

    std::unique_ptr<OggFile> oggFile_;
};

} // namespace zolt::sound
