/*
 * Moves a blow each frame and leaves a flash when it hits. Its pictures are private copies, and
 * onHit has the hit picture copied once more, so the flash does not need the attack to live on.
 */
#include "game/objects/attack_object.h"

#include "game/objects/attack_effect.h"
#include "game/objects/object_manager.h"
#include "sound/isound.h"

namespace vesk::action::obj {

using zolt::dxt::material::TextureState;

AttackObject::AttackObject(ObjectKind kind) : ActionObject(kind) {
    frameDelay = 5;
}

AttackObject::~AttackObject() = default;

bool AttackObject::update() {
    vx += ax;
    x += truncated(vx);
    ax = 0.0f;
    applyGravity();
    return behave();
}

void AttackObject::setSheet(const TextureState* state) {
    ownSprite = ownStateOf(state);
    // Must follow the assignment to ownSprite, which frees the state the sprite pointed to before.
    ActionObject::setAnimation(ownSprite.get());
}

void AttackObject::setHitImage(const TextureState* picture) {
    hitImage = picture ? ownStateOf(picture) : nullptr;
}

std::int32_t halfwayToward(std::int32_t from, std::int32_t to) {
    // From 10 to 15 gives 12, from 15 to 10 gives 13.
    return from <= to ? from + ((to - from) >> 1) : from - ((from - to) >> 1);
}

void AttackObject::onHit(std::int32_t targetX, std::int32_t targetY) {
    auto effect = std::make_unique<ExpandEffect>(255, 17, 1.0f, 0.13333334f);
    effect->facing = facing;
    effect->x = halfwayToward(x, targetX);
    effect->y = halfwayToward(y, targetY);
    effect->setImage(hitImage.get());
    effect->effectSound = hitSound;
    effect->manager = manager;
    if (hitSound) {
        hitSound->togglePause();
        hitSound->play(false);
    }
    // The manager's list takes over the flash; without a manager it is destroyed here.
    if (manager) {
        manager->effects.add(effect.release());
    }
}

} // namespace vesk::action::obj
