/*
 * Drives a hopping enemy whose damage comes from a separate tackle object that is moved along with
 * its body. attack runs once per step and passes through three states: start of the hop, the hop
 * itself, and a pause after landing, held in tackleStarted and pauseCounter. Because the tackle
 * belongs to another list, its pointer is checked for an ended tackle before it is used.
 */
#include "game/objects/slime1.h"

namespace vesk::action::obj {

namespace {

constexpr char16_t TACKLE_IMAGE[] = u"image/tackle.ztx";
constexpr std::int32_t PAUSE_FRAMES = 10;

} // namespace

Slime1::Slime1() {
    applyConstants({.life = 35,
                    .weight = 4,
                    .jumpImpulse = 2,
                    .jumpLimit = 4,
                    .attackWidth = 70,
                    .attackHeight = 50,
                    .body = {2, 3, -13, 13, -10, 10},
                    .foot = {2, 15, -13, 13, 0, 0}});
    const Picture body{u"image/slime1.ztx", 4};
    const Picture hurt{u"image/slime1_damage.ztx", 1};
    pictures = {64, {body, body, body, body, body, hurt, hurt}, {u"image/slime1_atk.ztx", 2}};
}

Slime1::~Slime1() {
    // Without this the tackle would stay live in its list after the body it follows is gone.
    endTackle();
}

void Slime1::setupExtraSprite1() {
    tackleSprite = cachedState(TACKLE_IMAGE);
}

void Slime1::loadExtraTexture1(platform::gfx::Device& device) {
    cacheKeyed(device, TACKLE_IMAGE);
}

void Slime1::endTackle() {
    if (tackle) {
        // Marking it dead leaves the deletion to the owner; the slime just drops its pointer.
        tackle->flags = MS_DEAD;
        tackle = nullptr;
    }
}

void Slime1::forgetEndedTackle() {
    if (tackle && tackle->flags == MS_DEAD) {
        tackle = nullptr;
    }
}

bool Slime1::attack(std::int32_t tx, std::int32_t ty) {
    forgetEndedTackle();
    // The pause is checked before the zone, so it runs out even if the target walks away. Landing
    // sets 0; ten calls return false and the eleventh returns to the approach.
    if (pauseCounter >= 0) {
        pauseCounter += 1;
        if (pauseCounter <= PAUSE_FRAMES) {
            return false;
        }
        tackleStarted = false;
        pauseCounter = -1;
        aiState = AI_APPROACH;
        return true;
    }
    if (!targetInAttackZone(tx, ty)) {
        tackleStarted = false;
        aiState = AI_APPROACH;
        animating = 1;
        holdFirstFrame = 1;
        endTackle();
        return true;
    }
    if (!tackleStarted) {
        if (outlet) {
            tackle = outlet->addTackle({.facingRight = isFacingRight(),
                                        .damage = 3,
                                        .knockBackX = 10,
                                        .knockBackY = -1,
                                        .stun = 1,
                                        .rect = {0, 0, -18, 18, -15, 15},
                                        .hitImage = tackleSprite.get()});
        }
        // The direction is fixed at the start of the hop, so a target that passes the slime does
        // not turn it in mid-hop.
        lungeRight = isFacingRight();
        tackleStarted = true;
    }
    walk(lungeRight ? 4 * walkSpeed : -4 * walkSpeed);
    if (jumpStep()) {
        pauseCounter = 0;
        endTackle();
        flags &= ~MS_ATTACK;
    } else {
        flags |= MS_ATTACK;
        frameDelay = 3;
    }
    // After a landing endTackle has already cleared the pointer, so the tackle is moved just while
    // the hop lasts.
    if (tackle) {
        const WorldRect anchor = bodyRectInWorld();
        tackle->x = anchor.ax;
        tackle->y = anchor.ay;
    }
    return false;
}

bool Slime1::onFrame() {
    forgetEndedTackle();
    if (hasFlags(MS_DAMAGE)) {
        endTackle();
    }
    return true;
}

} // namespace vesk::action::obj
