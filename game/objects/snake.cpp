/*
 * Moves an enemy between three phases: walking in spurts, a fast leap that leaves a slash per
 * frame, and a rest. approach handles the walk and the rest, attack the leap; aiState passes
 * control between them, and restCounter tells approach that a finished leap must be rested off
 * first.
 */
#include "game/objects/snake.h"

namespace vesk::action::obj {

namespace {

constexpr char16_t SLASH_IMAGE[] = u"image/slash_small.ztx";
constexpr std::int32_t REST_FRAMES = 30;
constexpr std::int32_t WALK_FRAMES = 30;
constexpr std::int32_t WALK_CYCLE = 80;

} // namespace

Snake::Snake() {
    applyConstants({.life = 100,
                    .weight = 5,
                    .jumpImpulse = 2,
                    .jumpLimit = 5,
                    .attackWidth = 150,
                    .attackHeight = 70,
                    .body = {0, 4, -26, 26, -21, 21},
                    .foot = {0, 27, -26, 26, 0, 0}});
    // The jump pictures ask for 4 cells, but the wait loader runs first and cuts the picture into 3.
    const Picture wait{u"image/snake.ztx", 3};
    const Picture jump{u"image/snake.ztx", 4};
    const Picture walking{u"image/snake_walk.ztx", 4};
    const Picture hurt{u"image/snake_damage.ztx", 1};
    pictures = {64, {wait, walking, walking, jump, jump, hurt, hurt}, {u"image/snake_atk.ztx", 13}};
}

void Snake::setupExtraSprite1() {
    slashSprite = cachedState(SLASH_IMAGE);
}

void Snake::loadExtraTexture1(platform::gfx::Device& device) {
    cacheKeyed(device, SLASH_IMAGE);
}

void Snake::approach(std::int32_t tx, std::int32_t ty) {
    if (restCounter >= 0) {
        restCounter += 1;
        // attack sets the counter to 0, so 30 calls rest with 1 to 30, and the 31st sets -1 and
        // still returns without walking.
        if (restCounter > REST_FRAMES) {
            restCounter = -1;
        }
        return;
    }
    if (targetInAttackZone(tx, ty)) {
        aiState = AI_ATTACK;
        return;
    }
    countUp(aiCounter);
    // Counts up to 30 walk, the rest up to 80 stand still, and at 80 the cycle begins again.
    if (aiCounter <= WALK_FRAMES) {
        walk(speedToward(tx, walkSpeed));
    }
    if (aiCounter == WALK_CYCLE) {
        aiCounter = 0;
    }
}

void Snake::endLunge() {
    lungeStarted = false;
    aiState = AI_APPROACH;
    frameDelay = 5;
}

bool Snake::attack(std::int32_t tx, std::int32_t ty) {
    if (!targetInAttackZone(tx, ty)) {
        // A leap broken off because the target left the zone does not set restCounter, so the
        // snake can walk again at once.
        endLunge();
        return true;
    }
    // Facing is set before the leap's direction is taken from it; a target at the same x counts as
    // right.
    facing = tx >= x ? 1 : 0;
    if (!lungeStarted) {
        lungeRight = isFacingRight();
        lungeStarted = true;
    }
    walk(lungeRight ? 8 * walkSpeed : -8 * walkSpeed);
    flags |= MS_ATTACK;
    frameDelay = 3;
    // False means the leap goes on, so this frame adds a slash, 34 pixels to the side of the leap.
    if (!jumpStep()) {
        if (outlet) {
            outlet->addSlash({.damage = 2,
                              .knockBackX = 3,
                              .knockBackY = -1,
                              .stun = 1,
                              .x = x,
                              .y = y,
                              .rect = {lungeRight ? 34 : -34, -6, -12, 12, -10, 10},
                              .hitImage = slashSprite.get()});
        }
        return false;
    }
    endLunge();
    restCounter = 0;
    return true;
}

} // namespace vesk::action::obj
