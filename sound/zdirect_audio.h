// ZDirectAudio: the process's one sound device, opened for the game window at the primary format,
// from which every WAV and Ogg sound creates its buffers, with the MIDI performance on top of it.
#pragma once

#include "platform/audio/sound_device.h"
#include "platform/window/message_box.h"
#include "sound/zdirect_music.h"

#include <memory>

namespace zolt::sound {

class ZDirectAudio : public ZDirectMusic {
public:
    ZDirectAudio() = default;
    ZDirectAudio(const ZDirectAudio&) = delete;
    ZDirectAudio& operator=(const ZDirectAudio&) = delete;
    ~ZDirectAudio() override;

    // Opens the device for the window; false after an error box when a sound device step fails.
    // A MIDI step that fails throws zolt::excp::Exception.
    bool create(platform::window::WindowHandle* window);
    // Sets 44.1 kHz 16-bit stereo PCM as the format the device plays at.
    bool setPrimaryBuffer();
    // Gives back everything; safe to call more than once.
    void release();

    // The open device, or null when there is none (no card, or the device failed to open): sounds
    // then stay silent.
    platform::audio::SoundDevice* getDirectSound() const { return directSound_.get(); }

private:
    std::unique_ptr<platform::audio::SoundDevice> directSound_;
};

} // namespace zolt::sound
