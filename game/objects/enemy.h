// vesk::action::obj::Enemy: an enemy as the object manager drives it: it decides its moves from the
// player's position before each step.
#pragma once

#include "game/objects/chara_object.h"

#include <cstdint>

namespace vesk::action::obj {

class Enemy : public CharaObject {
public:
    Enemy() : CharaObject(KIND_ENEMY) {}

    // Once per frame before the step, with the player's position; true only for a dead enemy.
    virtual bool think(std::int32_t targetX, std::int32_t targetY) = 0;
};

} // namespace vesk::action::obj
