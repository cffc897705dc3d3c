// vesk::action::TextureCache: the action scene's textures by image path, shared by every object that
// shows the same picture.
#pragma once

#include "graphics/draw/texture.h"

#include <map>
#include <memory>
#include <string>

namespace vesk::action {

class TextureCache {
public:
    // False, and the texture given is deleted, when the path is already cached.
    bool add(const std::u16string& path, std::unique_ptr<zolt::dxt::material::Texture> texture);
    // The cached texture, or null.
    zolt::dxt::material::Texture* find(const std::u16string& path) const;
    // Deletes every texture.
    void destroy();
    bool contains(const std::u16string& path) const { return textures.count(path) != 0; }

private:
    std::map<std::u16string, std::unique_ptr<zolt::dxt::material::Texture>> textures;
};

} // namespace vesk::action
