// zolt::sound::SoundWave: a WAV file held whole in a sound buffer, with optional duplicate buffers
// over the same samples so that the sound can overlap itself.
#pragma once

#include "platform/audio/sound_device.h"
#include "sound/abstract_sound.h"
#include "sound/sound_file.h"

#include <memory>
#include <vector>

namespace zolt::sound {

class SoundWave : public AbstractSound {
public:
    using AbstractSound::read;
    SoundWave() = default;
    ~SoundWave() override;

    bool read(ZDirectAudio* device, const char16_t* path, int bufferCount) override;
    bool isPlaying() override;
    // Clamps to 0 to 100 and sets the converted volume on every buffer.
    void setVolume(int percentage) override;
    // Stores pan × 100 and sets it on every buffer.
    void setPan(int pan) override;
    bool play(bool loop) override;
    bool togglePause() override;
    bool stop() override;
    void release() override;

    // Stored only; nothing reads them.
    virtual void setOptionFlag(std::uint8_t flag) { optionFlag_ = flag; }
    virtual void setOptionValues(int first, int second, int third) { optionValues_ = {first, second, third}; }
    // Every buffer back to position 0.
    virtual bool reset();

    int getBufferCount() const { return static_cast<int>(buffers_.size()); }
    // The buffer at the index (for tests and the streaming sounds), or null.
    platform::audio::SoundBuffer* getBuffer(int index) const;

protected:
    enum class Restored { failed, intact, restored };

    // Gives a lost buffer its memory back; a bounded number of tries.
    static Restored restoreBuffer(platform::audio::SoundBuffer* buffer);
    // Refills the whole buffer from the start of the file.
    virtual bool fillupBuffer(platform::audio::SoundBuffer* buffer, bool loop);
    // Rewinds the reader and fills the whole buffer from it; the boxes carry the caption.
    bool fillWhole(platform::audio::SoundBuffer* buffer, bool loop, const char16_t* caption);
    // The device and file checks of read, shared by the subclasses; false when there is no device.
    bool createBuffers(platform::audio::SoundDevice& device, const platform::audio::WaveFormat& format,
                       std::uint32_t bytes, std::uint32_t flags, int count, const char16_t* caption,
                       const char16_t* failure);
    // Picks a buffer that is not playing, or a random one when all play; null without buffers.
    platform::audio::SoundBuffer* chooseBuffer();
    // Restores (and refills) the buffer, sets volume and pan, and plays it.
    bool startBuffer(platform::audio::SoundBuffer& buffer, bool looping, const char16_t* caption,
                     bool describeError);
    // The two halves of startBuffer: the restore and refill, then volume, pan and Play.
    bool prepareBuffer(platform::audio::SoundBuffer& buffer, const char16_t* caption);
    bool playPrepared(platform::audio::SoundBuffer& buffer, bool looping, const char16_t* caption,
                      bool describeError);
    bool stopAll(const char16_t* caption);
    bool resetAll(const char16_t* caption);
    bool hasBuffers(const char16_t* caption);
    // The file the buffers are filled from.
    virtual SoundFile* reader() { return file_.get(); }

    std::vector<std::unique_ptr<platform::audio::SoundBuffer>> buffers_;
    std::uint32_t bufferBytes_ = 0;
    std::unique_ptr<SoundFile> file_;

private:
    std::uint8_t optionFlag_ = 0;
    std::vector<int> optionValues_ = {0, 0, 0};
};

} // namespace zolt::sound
