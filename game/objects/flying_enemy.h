// vesk::action::obj::FlyingEnemy: an enemy that hovers without gravity; knocked down by a hit it falls,
// and when the invincibility after the hit ends it flies straight back to where it was hit.
#pragma once

#include "game/objects/enemy.h"

#include <cstdint>

namespace vesk::action::obj {

class FlyingEnemy : public Enemy {
public:
    explicit FlyingEnemy(float speed);

    // The common damage; the first hit since the last return home stores home and lets the flyer fall.
    void damage(std::int32_t amount, std::int32_t knockX, std::int32_t knockY, std::int32_t stun) override;
    // Starts the flight home, invincible until it arrives.
    void onInvincibilityEnd() override;
    // One frame of the flight home; true on arrival.
    bool flyStep() override;

    std::int32_t flyStartX = 0;
    std::int32_t flyStartY = 0;
    std::int32_t homeX = -1;
    std::int32_t homeY = -1;
    float flyStepX = 0.0f;
    float flyStepY = 0.0f;
    float flySpeed;
};

} // namespace vesk::action::obj
