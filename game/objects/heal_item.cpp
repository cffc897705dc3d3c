/*
 * Sets the cherry's healing to 20 and loads its picture through the shared item loader.
 */
#include "game/objects/heal_item.h"

namespace vesk::action::obj {

Cherry::Cherry() {
    healAmount = 20;
}

std::u16string Cherry::getImage() {
    return u"image/cherry.ztx";
}

void Cherry::loadTexture(platform::gfx::Device& device) {
    loadPictureIntoCache(device);
}

} // namespace vesk::action::obj
