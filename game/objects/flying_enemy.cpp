#include "game/objects/flying_enemy.h"

#include <cmath>

namespace vesk::action::obj {

namespace {

// The coordinate of a flight step, held at home once it has passed it in the step's direction.
std::int32_t stepTowardHome(float step, std::int32_t start, std::int32_t count, std::int32_t home,
                            bool positiveIncludesZero) {
    const auto position =
        static_cast<std::int32_t>(step * static_cast<float>(count) + static_cast<float>(start));
    const bool forward = positiveIncludesZero ? step >= 0.0f : step > 0.0f;
    if (forward ? position > home : position < home) {
        return home;
    }
    return position;
}

} // namespace

FlyingEnemy::FlyingEnemy(float speed) : flySpeed(speed) {
    noGravity = 1;
}

void FlyingEnemy::damage(std::int32_t amount, std::int32_t knockX, std::int32_t knockY, std::int32_t stun) {
    const std::int32_t hitsBefore = hitCount;
    CharaObject::damage(amount, knockX, knockY, stun);
    // A hit refused (invincible or dead) neither stores a home nor lets the flyer fall.
    if (hitCount != hitsBefore && homeX < 0) {
        homeX = x;
        homeY = y;
        noGravity = 0;
    }
}

void FlyingEnemy::onInvincibilityEnd() {
    noGravity = 1;
    holdInvincible = 1;
    aiState = AI_FLY;
    flags |= MS_INVINCIBLE;
    const float angle = std::atan2(static_cast<float>(homeY - y), static_cast<float>(homeX - x));
    flyStepX = std::cos(angle) * flySpeed;
    flyStepY = std::sin(angle) * flySpeed;
    flyStartX = x;
    flyStartY = y;
    aiCounter = 0;
}

bool FlyingEnemy::flyStep() {
    countUp(aiCounter);
    if (x < homeX) {
        facing = 1;
    } else if (x > homeX) {
        facing = 0;
    }
    x = stepTowardHome(flyStepX, flyStartX, aiCounter, homeX, true);
    y = stepTowardHome(flyStepY, flyStartY, aiCounter, homeY, false);
    if (x != homeX || y != homeY) {
        return false;
    }
    homeX = -1;
    homeY = -1;
    holdInvincible = 0;
    flags &= ~MS_INVINCIBLE;
    return true;
}

} // namespace vesk::action::obj
