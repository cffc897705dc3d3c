// kova::adv::anz::Analyzer: the common base of the script reader and the statement interpreter, with
// the device, the sound manager and the scene's resource caches that both work on.
#pragma once

#include "foundation/name_map.h"
#include "foundation/queue.h"
#include "foundation/zstring.h"

namespace platform::gfx {
class Device;
}

namespace zolt::dxt::material {
class Texture;
}

namespace zolt::sound {
class ISound;
class SoundManager;
} // namespace zolt::sound

namespace kova::adv::anz {

// Face images and standing pictures by their path as written in the script; the scene owns them.
using TextureCache = zolt::util::NameMap<zolt::dxt::material::Texture>;
// Sounds by their path as written in the script; the sound manager owns them.
using SoundCache = zolt::util::NameMap<zolt::sound::ISound>;
// The script's statements, oldest first.
using StatementQueue = zolt::util::Queue<zolt::ZString>;

// Nothing that the fields point to is owned; the scene sets them all.
class Analyzer {
public:
    Analyzer() = default;
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;
    virtual ~Analyzer() = default;

    virtual void analyze() = 0;

    void setDevice(platform::gfx::Device* value) { device = value; }
    void setSoundManager(zolt::sound::SoundManager* value) { soundManager = value; }
    void setCaches(TextureCache* faces, TextureCache* charas, SoundCache* ses, SoundCache* bgms) {
        faceCache = faces;
        charaCache = charas;
        seCache = ses;
        bgmCache = bgms;
    }

protected:
    platform::gfx::Device* device = nullptr;
    zolt::sound::SoundManager* soundManager = nullptr;
    TextureCache* faceCache = nullptr;
    TextureCache* charaCache = nullptr;
    SoundCache* seCache = nullptr;
    SoundCache* bgmCache = nullptr;
};

} // namespace kova::adv::anz
