// zolt::sound::SoundManager: owns the sound device and creates, caches and hands out sounds by file
// name, as effects (held whole) or as music (streamed, or MIDI), with their volumes applied.
#pragma once

#include "foundation/name_map.h"
#include "foundation/zstring.h"
#include "sound/isound.h"
#include "sound/zdirect_audio.h"

#include <memory>

namespace zolt::sound {

class SoundManager {
public:
    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    // Stops and deletes every cached sound, then releases the device.
    ~SoundManager();

    // The effect for the file name ("wav" or "ogg"), or null after an error box for any other
    // extension. The pointer stays valid until the next clearSounds.
    ISound* getSE(const char16_t* name);
    ISound* getSE(const ZString& name);
    // The decide sound of the menus.
    ISound* getStartSE();
    // The music for the file name ("wav", "ogg" or "mid"), or null after an error box for any other
    // extension. Exceptions of a MIDI file's read pass on; that sound is not cached.
    ISound* getBGM(const char16_t* name);
    ISound* getBGM(const ZString& name);
    ISound* getBGM(const char* name);

    // Stored as given and applied to every cached sound of the kind (each sound clamps it).
    void setSEVolume(int percentage);
    void setBGMVolume(int percentage);
    int getSEVolume() const { return seVolume_; }
    int getBGMVolume() const { return bgmVolume_; }

    // Stops and deletes every cached effect, then every cached piece of music, and empties the caches.
    void clearSounds();
    bool createDevice(platform::window::WindowHandle* window);
    ZDirectAudio& getDevice() { return device_; }

private:
    using Factory = std::unique_ptr<ISound> (*)(const ZString& name);

    ISound* getSound(util::NameMap<ISound>& cache, const char16_t* name, int volume, int pan,
                     Factory factory);

    int bgmVolume_ = 100;
    int seVolume_ = 100;
    int bgmPan_ = 0;
    int sePan_ = 0;
    ZDirectAudio device_;
    util::NameMap<ISound> seCache_;
    util::NameMap<ISound> bgmCache_;
};

} // namespace zolt::sound
