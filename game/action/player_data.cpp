/*
 * Treats the collected codes as a list with repeats: each copy of the herb code counts, and
 * resetItems drops them all.
 */
#include "game/action/player_data.h"

#include "game/objects/item.h"

#include <algorithm>

namespace vesk::action::data {

void PlayerData::resetItems() {
    std::erase(items, obj::ITEM_HERB);
}

int PlayerData::countItem(std::int32_t code) const {
    return static_cast<int>(std::count(items.begin(), items.end(), code));
}

bool PlayerData::hasAllHerbs() const {
    return countItem(obj::ITEM_HERB) == HERBS_TO_CLEAR;
}

} // namespace vesk::action::data
