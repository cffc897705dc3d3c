// vesk::action::TextureCache: the action scene's textures by image path, shared by every object and
// every map of the stage that shows the same picture, within one budget for the pixels of them all.
#pragma once

#include "graphics/draw/texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vesk::action {

class TextureCache {
public:
    // The pixels (4 bytes each) that the cached pictures may take together.
    static constexpr std::uint64_t PIXEL_BUDGET = 256ull << 20;

    // Fills a fresh texture from the picture file.
    using Loader = std::function<void(zolt::dxt::material::Texture& texture, const char16_t* path)>;

    // False, and the texture given is deleted, when the path is already cached.
    bool add(const std::u16string& path, std::unique_ptr<zolt::dxt::material::Texture> texture);
    // The cached texture of the path. Otherwise the picture's size is read from its header, and the
    // loader fills a texture that is cached, unless the picture would take the cached pixels past the
    // budget: then IOException "画像の合計が大きすぎます。：" and the path, before anything is
    // decoded. FileNotFoundException for a missing file; the loader's exceptions pass on.
    zolt::dxt::material::Texture& load(const std::u16string& path, const Loader& loader);
    // The cached texture, or null.
    zolt::dxt::material::Texture* find(const std::u16string& path) const;
    // Deletes every texture.
    void destroy();
    bool contains(const std::u16string& path) const { return textures.count(path) != 0; }
    // The bytes of the cached pictures' pixels.
    std::uint64_t getHeldBytes() const { return heldBytes; }

private:
    void refusePastBudget(const std::u16string& path) const;

    std::map<std::u16string, std::unique_ptr<zolt::dxt::material::Texture>> textures;
    std::uint64_t heldBytes = 0;
};

} // namespace vesk::action
