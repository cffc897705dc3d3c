/*
 * Switches between walking up, slashing and pausing. approach starts the attack when the target is
 * in reach, attack throws slashes until the animation runs out, and onAnimationEnd returns to
 * approach with the pause begun. The pause lives in waitCounter: negative means none, 0 or more
 * means counting. Damage also leads back to approach and a fresh pause.
 */
#include "game/objects/centipede.h"

namespace vesk::action::obj {

namespace {

constexpr char16_t SLASH_IMAGE[] = u"image/slash_cross.ztx";
constexpr std::int32_t WAIT_FRAMES = 60;

} // namespace

Centipede::Centipede() {
    applyConstants({.life = 200,
                    .weight = 11,
                    .jumpImpulse = 2,
                    .jumpLimit = 5,
                    .attackWidth = 70,
                    .attackHeight = 70,
                    .body = {18, 23, -43, 43, -37, 37},
                    .foot = {25, 61, -27, 27, 0, 0}});
    const Picture body{u"image/mukade.ztx", 8};
    const Picture hurt{u"image/mukade_damage.ztx", 1};
    pictures = {128, {body, body, body, body, body, hurt, hurt}, {u"image/mukade_atk.ztx", 16}};
}

void Centipede::setupExtraSprite1() {
    slashSprite = cachedState(SLASH_IMAGE);
}

void Centipede::loadExtraTexture1(platform::gfx::Device& device) {
    cacheKeyed(device, SLASH_IMAGE);
}

void Centipede::approach(std::int32_t tx, std::int32_t ty) {
    if (waitCounter >= 0) {
        waitCounter += 1;
        // Started at 0, the pause takes 61 calls; the last sets -1 and the next call acts again.
        if (waitCounter > WAIT_FRAMES) {
            waitCounter = -1;
        }
        return;
    }
    if (!targetInAttackZone(tx, ty)) {
        walk(speedToward(tx, walkSpeed));
        return;
    }
    if (!hasFlags(MS_DAMAGE)) {
        vx = 0.0f;
        flags &= ~(MS_MOVE | MS_DASH);
    }
    aiState = AI_ATTACK;
    flags |= MS_ATTACK;
    restartAnimation(attackSprite.get(), 3);
    aiCounter = 0;
}

bool Centipede::attack(std::int32_t, std::int32_t) {
    if (aiCounter == 0) {
        // Taken once, so a turn during the attack leaves the slash offset of 27 or -27 as it was.
        lungeRight = isFacingRight();
    }
    countUp(aiCounter);
    if (aiCounter % 2 == 1 && outlet) {
        outlet->addSlash({.randomAngle = true,
                          .damage = 1,
                          .knockBackX = -2,
                          .knockBackY = 0,
                          .stun = 1,
                          .x = x,
                          .y = y,
                          .rect = {lungeRight ? 27 : -27, 26, -27, 27, -34, 34},
                          .hitImage = slashSprite.get()});
    }
    return false;
}

void Centipede::onAnimationEnd() {
    CharaObject::onAnimationEnd();
    // Other animations end here too; only an attack's end starts the pause.
    if (!hasFlags(MS_ATTACK)) {
        return;
    }
    flags &= ~MS_ATTACK;
    waitCounter = 0;
    aiState = AI_APPROACH;
    restartAnimation(motionSprite(Motion::walk), 3);
}

bool Centipede::onFrame() {
    if (hasFlags(MS_DAMAGE)) {
        // Reset on each hurt frame, so the full pause begins only after the damage is over.
        waitCounter = 0;
        aiState = AI_APPROACH;
        flags &= ~MS_ATTACK;
    }
    return true;
}

} // namespace vesk::action::obj
