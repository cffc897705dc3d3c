/*
 * Owns textures by path and lends out raw pointers, which dangle after destroy.
 */
#include "game/action/texture_cache.h"

namespace vesk::action {

using zolt::dxt::material::Texture;

bool TextureCache::add(const std::u16string& path, std::unique_ptr<Texture> texture) {
    // For a path already present try_emplace does not move from its argument, so the parameter
    // still owns the texture and deletes it.
    return textures.try_emplace(path, std::move(texture)).second;
}

Texture* TextureCache::find(const std::u16string& path) const {
    const auto found = textures.find(path);
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::destroy() {
    textures.clear();
}

} // namespace vesk::action
