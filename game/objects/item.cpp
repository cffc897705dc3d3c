/*
 * Moves a pickup and counts its age toward an optional lifetime, blinking near the end. The sprite
 * is made apart from construction because it asks a virtual method for the picture path, and the
 * picture has to be in the manager's cache by then.
 */
#include "game/objects/item.h"

#include "game/action/texture_cache.h"
#include "game/objects/object_manager.h"

namespace vesk::action::obj {

using zolt::dxt::material::Texture;
using zolt::dxt::material::TextureState;

namespace {

// The common hit rectangle of the items.
constexpr HitRect ITEM_RECT{0, 2, -11, 11, -10, 10};

} // namespace

Item::Item() : ActionObject(KIND_ITEM) {
    frameDelay = 5;
    weight = 4;
    hitRects.push_back(ITEM_RECT);
}

bool Item::update() {
    vx += ax;
    x += truncated(vx);
    // An acceleration acts for one frame only; vx keeps what it added.
    ax = 0.0f;
    applyGravity();
    if (lifetime <= 0) {
        return false;
    }
    age += 1;
    if (age >= lifetime) {
        return true;
    }
    // The last two fifths of its life the item blinks, ten frames shown and ten hidden.
    if (age >= 3 * lifetime / 5 && age % 10 == 0 && itemSprite) {
        // With lifetime 600 this toggles at ages 360, 370 and so on up to 590; at 600 the method
        // has already returned true.
        itemSprite->setAlpha(itemSprite->getAlpha() == 255 ? 0 : 255);
    }
    return false;
}

void Item::setupSprite() {
    const TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    auto fresh = std::make_unique<TextureState>(false);
    fresh->bind(cache ? cache->find(getImage()) : nullptr);
    fresh->setAlpha(255);
    itemSprite = std::move(fresh);
    setAnimation(itemSprite.get());
}

void Item::loadPictureIntoCache(platform::gfx::Device& device) {
    TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    if (!cache) {
        return;
    }
    cache->load(getImage(), [&](Texture& picture, const char16_t* file) { picture.load(file, device); });
}

} // namespace vesk::action::obj
