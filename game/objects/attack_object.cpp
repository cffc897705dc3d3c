#include "game/objects/attack_object.h"

namespace vesk::action::obj {

AttackObject::AttackObject(ObjectKind kind) : ActionObject(kind) {
    frameDelay = 5;
}

bool AttackObject::update() {
    vx += ax;
    x += truncated(vx);
    ax = 0.0f;
    applyGravity();
    return behave();
}

} // namespace vesk::action::obj
