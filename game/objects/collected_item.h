// vesk::action::obj::SpecialItem and MedicinalHerb: items whose code is recorded in the player data when
// touched; the herb stage is cleared by five herbs.
#pragma once

#include "game/objects/item.h"

#include <cstdint>

namespace vesk::action::obj {

class SpecialItem : public Item {
public:
    std::int32_t itemCode = 0;
};

class MedicinalHerb : public SpecialItem {
public:
    MedicinalHerb();
    std::u16string getImage() override;
    void loadTexture(platform::gfx::Device& device) override;
};

} // namespace vesk::action::obj
