/*
 * Switches between two states in aiState: approach patrols until the target enters the attack
 * zone, and attack runs a burst, then a pose, before going back. Within the attack,
 * afterAttackCounter tells the phases apart: -1 for the burst, 0 and up for the pose.
 * onAnimationEnd joins them by setting it to 0, and onFrame leaves the attack early on damage. The
 * loading methods cache pictures under the names the setup methods look up.
 */
#include "game/objects/killer_bee.h"

namespace vesk::action::obj {

namespace {

constexpr char16_t SMALL_SLASH_IMAGE[] = u"image/slash_small.ztx";
constexpr char16_t CROSS_SLASH_IMAGE[] = u"image/slash_cross.ztx";
constexpr char16_t NEEDLE_IMAGE[] = u"image/needle.ztx";
constexpr std::int32_t NEEDLE_FRAME = 8;
constexpr std::int32_t POSE_FRAMES = 60;

} // namespace

KillerBee::KillerBee() : FlyingEnemy(2.0f) {
    applyConstants({.life = 50,
                    .weight = 5,
                    .jumpImpulse = 2,
                    .jumpLimit = 5,
                    .attackWidth = 200,
                    .attackHeight = 200,
                    .body = {0, 0, -10, 10, -10, 10},
                    .foot = {0, 10, -10, 10, 0, 0}});
    const Picture body{u"image/bee.ztx", 2};
    const Picture hurt{u"image/bee_damage.ztx", 1};
    pictures = {32, {body, body, body, body, body, hurt, hurt}, {u"image/bee_atk.ztx", 12}};
}

void KillerBee::setupExtraSprite1() {
    smallSlashSprite = cachedState(SMALL_SLASH_IMAGE);
    crossSlashSprite = cachedState(CROSS_SLASH_IMAGE);
}

void KillerBee::setupExtraSprite2() {
    needleSprite = cachedState(NEEDLE_IMAGE);
}

void KillerBee::loadExtraTexture1(platform::gfx::Device& device) {
    cacheKeyed(device, SMALL_SLASH_IMAGE);
    cacheKeyed(device, CROSS_SLASH_IMAGE);
}

void KillerBee::loadExtraTexture2(platform::gfx::Device& device) {
    cachePlain(device, NEEDLE_IMAGE);
}

void KillerBee::approach(std::int32_t tx, std::int32_t ty) {
    frameDelay = 2;
    if (!targetInAttackZone(tx, ty)) {
        patrol();
        return;
    }
    // The side is chosen once, as the attack starts; a target straight above or below (tx == x)
    // counts as right.
    facing = tx >= x ? 1 : 0;
    aiState = AI_ATTACK;
    flags |= MS_ATTACK;
    restartAnimation(attackSprite.get(), 3);
    // attack counts its burst from here; a leftover count could already be past NEEDLE_FRAME.
    aiCounter = 0;
}

// The beat is measured by patrolOffset, the sum of the steps, not by x. With walkSpeed 3 and range
// 100, 99 becomes 102, is cut to 100 and clears patrolRight; vx still points right until the next
// call.
void KillerBee::patrol() {
    if (patrolRight) {
        patrolOffset += walkSpeed;
        facing = 1;
        vx = static_cast<float>(walkSpeed);
        if (patrolOffset > patrolRange) {
            patrolOffset = patrolRange;
            patrolRight = false;
        }
        return;
    }
    patrolOffset -= walkSpeed;
    facing = 0;
    vx = static_cast<float>(-walkSpeed);
    if (patrolOffset < -patrolRange) {
        patrolOffset = -patrolRange;
        patrolRight = true;
    }
}

bool KillerBee::attack(std::int32_t tx, std::int32_t ty) {
    if (afterAttackCounter < 0) {
        // Without an outlet nothing is struck or fired, yet the phases run on.
        if (outlet) {
            outlet->addSlash({.damage = 1,
                              .knockBackX = 3,
                              .knockBackY = 1,
                              .stun = 1,
                              .x = x,
                              .y = y,
                              .rect = {0, 10, -7, 7, -7, 7},
                              .hitImage = smallSlashSprite.get()});
        }
        countUp(aiCounter);
        if (aiCounter == NEEDLE_FRAME && outlet) {
            outlet->fireNeedle({.x = x,
                                .y = y,
                                .targetX = tx,
                                .targetY = ty,
                                .picture = needleSprite.get(),
                                .hitImage = crossSlashSprite.get()});
        }
        return false;
    }
    afterAttackCounter += 1;
    if (afterAttackCounter <= POSE_FRAMES) {
        return false;
    }
    afterAttackCounter = -1;
    aiState = AI_APPROACH;
    flags &= ~MS_ATTACK;
    restartAnimation(motionSprite(Motion::walk), 2);
    return true;
}

void KillerBee::onAnimationEnd() {
    CharaObject::onAnimationEnd();
    // Other animations end here too, and they must not start the pose.
    if (hasFlags(MS_ATTACK)) {
        afterAttackCounter = 0;
    }
}

bool KillerBee::onFrame() {
    if (hasFlags(MS_DAMAGE)) {
        afterAttackCounter = 0;
        aiState = AI_APPROACH;
        flags &= ~MS_ATTACK;
    }
    return true;
}

} // namespace vesk::action::obj
