// vesk::action::obj::AttackObject: a blow as an object of its own: a hit rectangle with the damage,
// knock-back and stun that the object manager hands to every target it overlaps.
#pragma once

#include "game/objects/action_object.h"

#include <cstdint>

namespace vesk::action::obj {

class AttackObject : public ActionObject {
public:
    // KIND_PLAYER_ATTACK hits enemies, KIND_ENEMY_ATTACK the player.
    explicit AttackObject(ObjectKind kind);

    // Moves by the speed, then runs the class's own step.
    bool update() override;
    // On each hit, before the target takes the damage, with the target's position.
    virtual void onHit(std::int32_t targetX, std::int32_t targetY) = 0;
    // True when the attack is finished.
    virtual bool behave() = 0;

    // A piercing attack survives its hits; any other is deleted after its first.
    bool piercing = false;
    std::int32_t damage = 0;
    std::int32_t knockBackX = 5;
    std::int32_t knockBackY = 10;
    // Negative: the target uses its own damage time.
    std::int32_t stun = 0;
};

} // namespace vesk::action::obj
