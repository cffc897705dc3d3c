/*
 * Serves each picture from a map by path and keeps a running byte count beside it. A miss passes
 * through the file check, the budget check and the loader before add stores the texture and raises
 * the count. The map and the count change together, in add and destroy.
 */
#include "game/action/texture_cache.h"

#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/zfile.h"
#include "foundation/zstring.h"
#include "graphics/draw/packed_image.h"

namespace vesk::action {

using zolt::dxt::material::Texture;

namespace {

std::uint64_t pixelBytes(std::uint64_t width, std::uint64_t height) {
    return width * height * sizeof(std::uint32_t);
}

} // namespace

bool TextureCache::add(const std::u16string& path, std::unique_ptr<Texture> texture) {
    // Taken before the move below empties the pointer; a null texture counts 0 bytes.
    const std::uint64_t bytes = texture ? pixelBytes(static_cast<std::uint64_t>(texture->getImageWidth()),
                                                     static_cast<std::uint64_t>(texture->getImageHeight()))
                                        : 0;
    // For a path already held, try_emplace leaves the pointer unmoved, so the texture dies with
    // the parameter.
    const bool added = textures.try_emplace(path, std::move(texture)).second;
    if (added) {
        heldBytes += bytes;
    }
    return added;
}

Texture& TextureCache::load(const std::u16string& path, const Loader& loader) {
    if (Texture* cached = find(path)) {
        return *cached;
    }
    if (!zolt::io::ZFile(path.c_str()).exists()) {
        throw zolt::excp::FileNotFoundException(zolt::io::shownPath(path).c_str());
    }
    refusePastBudget(path);
    auto texture = std::make_unique<Texture>();
    // If the loader throws, nothing has been cached or counted yet.
    loader(*texture, path.c_str());
    Texture& loaded = *texture;
    add(path, std::move(texture));
    return loaded;
}

// A picture whose header the decoder does not know is left to the loader, which reports it.
void TextureCache::refusePastBudget(const std::u16string& path) const {
    platform::gfx::ImageSize size;
    if (!zolt::dxt::material::measureImageFile(path.c_str(), size)) {
        return;
    }
    // Reaching the budget exactly is allowed: four 4096 x 4096 pictures of 64 MiB fit, a fifth is
    // refused.
    if (heldBytes + pixelBytes(size.width, size.height) > PIXEL_BUDGET) {
        throw zolt::excp::IOException(
            zolt::ZString(u"画像の合計が大きすぎます。：").append(zolt::io::shownPath(path)).c_str());
    }
}

Texture* TextureCache::find(const std::u16string& path) const {
    const auto found = textures.find(path);
    return found == textures.end() ? nullptr : found->second.get();
}

// References handed out by load and find dangle afterwards.
void TextureCache::destroy() {
    textures.clear();
    heldBytes = 0;
}

} // namespace vesk::action
