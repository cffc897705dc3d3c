/*
 * Gives the herb its item code and picture path, and passes texture loading to an inherited
 * loader.
 */
#include "game/objects/collected_item.h"

namespace vesk::action::obj {

MedicinalHerb::MedicinalHerb() {
    itemCode = ITEM_HERB;
}

std::u16string MedicinalHerb::getImage() {
    return u"image/herb.ztx";
}

void MedicinalHerb::loadTexture(platform::gfx::Device& device) {
    loadPictureIntoCache(device);
}

} // namespace vesk::action::obj
