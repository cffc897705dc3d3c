// vesk::action::obj::HealItem and Cherry: items that give the player back life when touched; the
// cherry is what defeated enemies drop.
#pragma once

#include "game/objects/item.h"

#include <cstdint>

namespace vesk::action::obj {

class HealItem : public Item {
public:
    std::int32_t healAmount = 0;
};

class Cherry : public HealItem {
public:
    Cherry();
    std::u16string getImage() override;
    void loadTexture(platform::gfx::Device& device) override;
};

} // namespace vesk::action::obj
