/*
 * Looks a sound up by file name in the effect or the music cache and, on a miss, builds it with
 * that kind's factory, reads it and stores it. The cache owns the sound and callers only borrow
 * the pointer. Both kinds go through getSound, which applies the kind's stored volume and pan on
 * every successful request.
 */
#include "sound/sound_manager.h"

#include "foundation/zmessage_box.h"
#include "platform/unicode.h"
#include "sound/sound_midi.h"
#include "sound/sound_ogg.h"
#include "sound/sound_wave.h"
#include "sound/streaming_sound_ogg.h"
#include "sound/streaming_sound_wave.h"

using zolt::util::ZMessageBox;

namespace zolt::sound {

namespace {

std::unique_ptr<ISound> createEffect(const ZString& name) {
    if (name.hasExtension("wav")) {
        return std::make_unique<SoundWave>();
    }
    if (name.hasExtension("ogg")) {
        return std::make_unique<SoundOgg>();
    }
    return nullptr;
}

// The same extension leads to another class than in createEffect: "a.ogg" becomes a
// StreamingSoundOgg here and a SoundOgg there. Null makes getSound show its error box.
std::unique_ptr<ISound> createMusic(const ZString& name) {
    if (name.hasExtension("wav")) {
        return std::make_unique<StreamingSoundWave>();
    }
    if (name.hasExtension("ogg")) {
        return std::make_unique<StreamingSoundOgg>();
    }
    if (name.hasExtension("mid")) {
        return std::make_unique<SoundMIDI>();
    }
    return nullptr;
}

} // namespace

SoundManager::~SoundManager() {
    // Sounds go before the device, because releasing them still uses it: a SoundMIDI unloads its
    // segment through the device's performance.
    clearSounds();
    device_.release();
}

ISound* SoundManager::getSE(const char16_t* name) {
    return getSound(seCache_, name, seVolume_, sePan_, createEffect);
}

ISound* SoundManager::getSE(const ZString& name) {
    return getSE(name.c_str());
}

ISound* SoundManager::getStartSE() {
    return getSE(u"sound/start.wav");
}

ISound* SoundManager::getBGM(const char16_t* name) {
    return getSound(bgmCache_, name, bgmVolume_, bgmPan_, createMusic);
}

ISound* SoundManager::getBGM(const ZString& name) {
    return getBGM(name.c_str());
}

ISound* SoundManager::getBGM(const char* name) {
    if (!name) {
        return getBGM(static_cast<const char16_t*>(nullptr));
    }
    const std::u16string wide = platform::fromUtf8(name);
    return getBGM(wide.c_str());
}

ISound* SoundManager::getSound(util::NameMap<ISound>& cache, const char16_t* name, int volume, int pan,
                               Factory factory) {
    const ZString key = name ? ZString(name) : ZString();
    ISound* sound = cache.contains(key) ? cache.find(key) : nullptr;
    if (!sound) {
        // A null name never reaches the factory; it ends in the error box below.
        std::unique_ptr<ISound> created = name ? factory(key) : nullptr;
        if (!created) {
            ZString text(u"対応していないファイルが指定されました。：");
            text += key;
            ZMessageBox::error(u"SoundManager::getSE()", text.c_str());
            return nullptr;
        }
        // A read that throws (a MIDI file that cannot be loaded) leaves nothing behind.
        created->read(&device_, name, 1);
        // Taken before the insert, since created gives up its pointer there. A sound whose read
        // answered false is cached too, so the next request does not try the file again.
        sound = created.get();
        cache.insert(key, created.release());
    }
    // Also runs for a cached sound: with seVolume_ at 60, a sound that a caller had set to 20 is
    // back at 60 after the next getSE.
    sound->setVolume(volume);
    sound->setPan(pan);
    return sound;
}

void SoundManager::setSEVolume(int percentage) {
    // Kept so that effects created later start with this volume too.
    seVolume_ = percentage;
    for (auto& [name, sound] : seCache_) {
        if (sound) {
            sound->setVolume(percentage);
        }
    }
}

void SoundManager::setBGMVolume(int percentage) {
    bgmVolume_ = percentage;
    for (auto& [name, sound] : bgmCache_) {
        if (sound) {
            sound->setVolume(percentage);
        }
    }
}

void SoundManager::clearSounds() {
    // Deleting a sound releases it, which stops it first; a separate stop would only add a box for
    // every sound whose file could not be read.
    seCache_.deleteAll();
    bgmCache_.deleteAll();
}

bool SoundManager::createDevice(platform::window::WindowHandle* window) {
    return device_.create(window);
}

} // namespace zolt::sound
