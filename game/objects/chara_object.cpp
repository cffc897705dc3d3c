/*
 * Carries player and enemies through one frame, with `flags` as the state that nearly every method
 * reads and rewrites. stepChara drives it: tickAnimation runs update, which moves the body against
 * the map and counts the damage, stun and regeneration timers. Then testFloor settles the
 * character through landed or lets it drop, and selectMotion picks the sprite for the resulting
 * flags. damage only records a blow; its bounce, hurt time and invincibility play out over later
 * frames. Textures must be in the cache before setupAnimations binds the motion sprites.
 */
#include "game/objects/chara_object.h"

#include "game/action/texture_cache.h"
#include "game/objects/object_manager.h"
#include "game/stage/map.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vesk::action::obj {

using zolt::dxt::material::TextureState;

namespace {

// The weights a knock-down bounce steps through, heaviest first.
constexpr std::array<std::int32_t, 6> weightLadder{15, 11, 8, 5, 4, 2};

// Steps 15 to 11, for example. The lightest weight and any weight not on the ladder come back
// unchanged, so a character with its own weight bounces without a change.
std::int32_t lighterWeight(std::int32_t weight) {
    const auto* step = std::find(weightLadder.begin(), weightLadder.end(), weight);
    return step == weightLadder.end() || step + 1 == weightLadder.end() ? weight : *(step + 1);
}

std::int32_t heavierWeight(std::int32_t weight) {
    const auto* step = std::find(weightLadder.begin(), weightLadder.end(), weight);
    return step == weightLadder.end() || step == weightLadder.begin() ? weight : *(step - 1);
}

} // namespace

CharaObject::CharaObject(ObjectKind kind) : ActionObject(kind) {
    frameDelay = 5;
    animating = 1;
    holdFirstFrame = 1;
}

CharaObject::~CharaObject() = default;

// ---- The character update ----

bool CharaObject::update() {
    // A dying character gets neither movement nor timers; deathStep alone decides when it is
    // finished.
    if (isDying()) {
        return deathStep();
    }
    onUpdate();
    moveHorizontally();
    moveVertically();
    runDamageAndInvincibility();
    runStun();
    runRegeneration();
    return false;
}

void CharaObject::moveHorizontally() {
    // ax is an impulse for one frame: it goes into vx here and is zeroed below, so whoever wants
    // steady acceleration must set it each frame.
    vx += ax;
    const std::int32_t oldX = x;
    x += truncated(vx);
    ax = 0.0f;
    const stage::Map* map = currentMap();
    // A speed under one pixel truncates to no movement, so there is nothing to collide with.
    if (map && x != oldX && vx != 0.0f) {
        x = map->collideHorizontal(bodyRectInWorld(), x, y, truncated(vx), edgeCrossing());
    }
}

void CharaObject::moveVertically() {
    applyGravity();
    const stage::Map* map = currentMap();
    if (!map) {
        return;
    }
    const std::int32_t corrected = map->collideVertical(x, y, truncated(vy), bodyRectInWorld());
    // A changed y means the terrain stopped the move. land() then clears vy, so speed doesn't
    // build up against the obstacle.
    if (corrected != y) {
        y = corrected;
        land();
    }
    // The horizontal move let the body over an edge by the row it started in; the row it ends in
    // decides whether an exit is there, so a rise or fall past the exit's run meets the edge's wall.
    if (const std::optional<std::int32_t> held = map->holdAtEdges(bodyRectInWorld(), x, y, edgeCrossing())) {
        x = *held;
    }
}

stage::EdgeCrossing CharaObject::edgeCrossing() const {
    // Only the player changes maps, so only she passes an edge where an exit is.
    return kind == KIND_PLAYER ? stage::EdgeCrossing::atExits : stage::EdgeCrossing::never;
}

void CharaObject::runDamageAndInvincibility() {
    // damageTimer stays at -1 while a hurt character is still in the air; landed() sets it to 0,
    // so the damage time is counted from the ground.
    if (hasFlags(MS_DAMAGE) && damageTimer >= 0) {
        damageTimer += 1;
        if (damageTimer < damageTime) {
            return;
        }
        // A beaten enemy dies only once its damage time has run out. The player's death is decided
        // in landed() instead.
        if (kind == KIND_ENEMY && life <= 0) {
            die();
            return;
        }
        damageTimer = -1;
        invincibleTimer = -1;
        endGroundState(false);
        flags &= ~MS_DAMAGE;
        flags |= MS_INVINCIBLE;
    } else if (hasFlags(MS_INVINCIBLE)) {
        invincibleTimer += 1;
        // The timer starts at -1, so an invincibleTime of 30 ends on the 31st count. While
        // holdInvincible is set the count goes on but the state doesn't end.
        if (invincibleTimer >= invincibleTime && !holdInvincible) {
            flags &= ~MS_INVINCIBLE;
            invincibleTimer = -1;
            hitCount = 0;
            onInvincibilityEnd();
        }
    }
}

void CharaObject::runStun() {
    if (stunTimer > 0) {
        stunTimer -= 1;
    }
    // Runs after the moves, so a stun of 0 or 1 still lets the knock-back act for one update
    // before the speed is cleared. -1 means no stun is running.
    if (stunTimer == 0) {
        stunTimer = -1;
        vx = 0.0f;
        vy = 0.0f;
    }
}

void CharaObject::runRegeneration() {
    if (regenStep < 0) {
        return;
    }
    // From regenStep 0 and regenFrames 0 with a regenDelay of 3, the first gain comes at frame 15,
    // then one every 5 frames.
    regenFrames += 1;
    if (regenFrames % 5 != 0) {
        return;
    }
    regenStep += 1;
    if (regenStep < regenDelay) {
        return;
    }
    skill += regenRate;
    // Regeneration switches off when a gain would pass the maximum; reaching it exactly leaves it
    // running for one more gain.
    if (skill > maxSkill) {
        skill = maxSkill;
        regenStep = -1;
        regenFrames = 0;
    }
}

// ---- The manager's step ----

bool CharaObject::stepChara() {
    // The position must be taken before tickAnimation moves the character, because testFloor
    // searches the span between the old and new foot.
    const std::int32_t previousY = y;
    const std::int32_t previousFootX = footRectInWorld().ax;
    const bool done = tickAnimation();
    const bool airborne = hasFlags(MS_JUMP);
    // The comparison is exact: a character whose only flag is MS_DAMAGE keeps its knock-back
    // speed, while one that is hurt but also standing loses it here.
    if (!airborne && flags != MS_DAMAGE) {
        // The next frame's input or AI sets the speed again.
        vx = 0.0f;
        jumpCounter = jumpLimit;
    }
    if (done) {
        return true;
    }
    // A rising character passes through floors from below, except a hurt one, which is tested in
    // both directions.
    if (vy > 0.0f || (hasFlags(MS_DAMAGE) && vy != 0.0f)) {
        testFloor(previousY, previousFootX, airborne);
    }
    selectMotion();
    const stage::Map* map = currentMap();
    const auto* texture = sprite ? sprite->getTexture() : nullptr;
    const std::int32_t cellHeight = texture ? texture->getCellHeight() : 0;
    // Out only when the whole cell is below the map: with a map 480 high and a cell of 64, at y
    // 544.
    if (map && y - cellHeight >= map->getPixelHeight()) {
        life = 0;
        return true;
    }
    return false;
}

void CharaObject::testFloor(std::int32_t previousY, std::int32_t previousFootX, bool airborne) {
    const stage::Map* map = currentMap();
    if (!map) {
        return;
    }
    const WorldRect foot = footRectInWorld();
    const std::int32_t previousBottom = previousY + footRect.yOffset + footRect.bottom;
    const std::int32_t bottom = y + footRect.yOffset + footRect.bottom;
    // Looks for a floor crossed between the old and new foot rows, so a fast fall can't skip one.
    // The edge search follows only when this finds none.
    std::int32_t surface = map->findFloor(previousFootX, foot.ax, previousBottom, bottom, airborne);
    if (surface < 0) {
        surface = map->findFloorAtEdge(foot.ax, foot.left, foot.right, previousBottom, bottom);
    }
    if (surface >= 0) {
        // Inverts the sum used for `bottom`: surface 300, yOffset 10 and bottom 20 give y 270.
        y = surface - footRect.yOffset - footRect.bottom;
        landed();
    } else {
        // No floor underfoot turns standing into MS_JUMP, which is how walking off a ledge becomes
        // a fall.
        endGroundState(true);
    }
}

// ---- Landing, damage and motion ----

void CharaObject::land() {
    vy = 0.0f;
    jumpCounter = jumpLimit;
}

void CharaObject::landed() {
    // A knock-down takes two landings. The first throws the character up again with a lighter
    // weight, under MS_DOWN alone; the second restores the weight and returns to MS_DAMAGE. A
    // later landing then starts the damage timer.
    if (bounceState == 2) {
        vy = static_cast<float>(-8 * weight);
        bounceState = 1;
        flags = MS_DOWN;
        weight = lighterWeight(weight);
        return;
    }
    if (bounceState == 1) {
        bounceState = 0;
        restoreWeight();
        flags = MS_DAMAGE;
        return;
    }
    // Placed after the bounce, so a beaten player finishes the knock-down before dying.
    if (kind == KIND_PLAYER && life <= 0) {
        die();
        return;
    }
    vy = 0.0f;
    jumpCounter = 0;
    // Touching the ground cuts off a jump attack. With MS_ATTACK gone, the chain below can reach
    // stand().
    if (hasFlags(MS_JUMP) && hasFlags(MS_ATTACK)) {
        flags &= ~(MS_JUMP | MS_ATTACK);
        endGroundState(true);
        clearComboCounts();
    }
    const bool invincible = hasFlags(MS_INVINCIBLE);
    const MotionFlags liberation = flags & MS_LIBERATION;
    if (hasFlags(MS_MOVE)) {
        flags = invincible ? MS_STAND | MS_MOVE | MS_INVINCIBLE : MS_STAND | MS_MOVE | liberation;
        setAnimation(motionSprite(Motion::walk));
    } else if (hasFlags(MS_DASH_ATTACK)) {
        // The dash attack keeps its state until its animation ends.
    } else if (hasFlags(MS_DASH)) {
        flags = invincible ? MS_STAND | MS_DASH | MS_INVINCIBLE : MS_STAND | MS_DASH | liberation;
        frameDelay = 5;
        setAnimation(motionSprite(Motion::walk));
    } else if (hasFlags(MS_DAMAGE)) {
        // The damage time runs on the ground.
        if (damageTimer < 0) {
            // Set only when idle: landed() can run on every grounded frame, and restarting the
            // count each time would keep the damage from ending.
            damageTimer = 0;
        }
    } else if (!hasFlags(MS_ATTACK)) {
        stand();
    }
}

void CharaObject::damage(std::int32_t amount, std::int32_t knockX, std::int32_t knockY, std::int32_t stun) {
    if (hasFlags(MS_INVINCIBLE | MS_DEAD)) {
        return;
    }
    // A blow cancels whatever action was under way, keeping only whether the character stands or
    // jumps.
    if (hasFlags(MS_STAND)) {
        flags = MS_STAND;
    } else if (hasFlags(MS_JUMP)) {
        flags = MS_JUMP;
    }
    hitCount += 1;
    // Life 10 with defence 2 and amount 5 leaves 7; the result is held at 0 or above.
    life = std::max(life + defence - amount, 0);
    vx = static_cast<float>(isFacingRight() ? -knockX : knockX);
    vy = static_cast<float>(knockY);
    stunTimer = stun < 0 ? damageTime : stun;
    flags |= MS_DAMAGE;
    if (knockY < 0) {
        flags |= MS_JUMP;
    }
    setAnimation(motionSprite(Motion::damage));
    // A hit during the damage time starts it over; otherwise the timer waits for the landing.
    if (damageTimer >= 0) {
        damageTimer = 0;
    }
    // Only a hard downward knock bounces: knockY 10 does so at weight 4 (10 > 8) but not at weight
    // 5.
    if (vy > static_cast<float>(2 * weight)) {
        bounceState = 2;
    }
}

void CharaObject::selectMotion() {
    // motionOverride gets a copy, so a subclass can steer the choice without changing the real
    // flags.
    MotionFlags f = flags;
    if (motionOverride(f)) {
        return;
    }
    if (f & MS_DAMAGE) {
        setAnimation(motionSprite(Motion::damage));
        return;
    }
    TextureState* chosen = nullptr;
    if (f & MS_STAND) {
        if (f & MS_MOVE) {
            chosen = motionSprite(Motion::walk);
        } else if (f & MS_DASH) {
            chosen = motionSprite(Motion::dash);
        } else if (f & MS_ATTACK) {
            showStandAttackMotion();
        } else if (f & MS_SKILL) {
            showStandSkillMotion();
        } else {
            chosen = motionSprite(Motion::wait);
        }
    } else if (hasFlags(MS_JUMP)) {
        if (f & MS_ATTACK) {
            showJumpAttackMotion();
        } else if (f & MS_SKILL) {
            showJumpSkillMotion();
        } else {
            chosen = motionSprite(vy < 0.0f ? Motion::jumpUp : Motion::jumpDown);
        }
    }
    // `chosen` stays null when a show method has handled the sprite itself.
    if (chosen && chosen != sprite) {
        setAnimation(chosen);
    }
}

// ---- State operations ----

void CharaObject::stand() {
    if (!hasFlags(MS_DAMAGE)) {
        vx = 0.0f;
        flags &= ~(MS_MOVE | MS_DASH);
    }
    // Coming from another state, flags outside MS_INVINCIBLE and MS_PERSISTENT are dropped. A
    // character already standing keeps them, so its attack isn't interrupted.
    if (!hasFlags(MS_STAND)) {
        const MotionFlags old = flags;
        flags = MS_STAND | (old & MS_INVINCIBLE);
        keepPersistentFlags(old);
        frameDelay = 4;
        animating = 1;
        holdFirstFrame = 1;
    }
}

void CharaObject::walk(std::int32_t speed) {
    // Speed 0 keeps the facing. MS_MOVE is set in the air too, and landed() then goes straight
    // into the walk.
    if (speed != 0) {
        facing = speed > 0 ? 1 : 0;
    }
    vx = static_cast<float>(speed);
    flags |= MS_MOVE;
    if (hasFlags(MS_STAND)) {
        setAnimation(motionSprite(Motion::walk));
    }
}

void CharaObject::stopMove() {
    if (!hasFlags(MS_DAMAGE)) {
        vx = 0.0f;
        flags &= ~(MS_MOVE | MS_DASH);
    }
}

void CharaObject::endGroundState(bool fall) {
    // A character sliding under MS_DAMAGE alone keeps its speed.
    if (flags == MS_DAMAGE) {
        return;
    }
    if (hasFlags(MS_STAND)) {
        vx = 0.0f;
        jumpCounter = jumpLimit;
        if (fall) {
            flags &= ~MS_STAND;
            flags |= MS_JUMP;
        }
    } else if (hasFlags(MS_JUMP)) {
        jumpCounter = jumpLimit;
        vx = 0.0f;
    }
}

// Returns true once the jump can rise no further. With jumpLimit 8, the take-off and the next
// seven calls each add jumpImpulse, and the eighth adds nothing.
bool CharaObject::jumpStep() {
    if (hasFlags(MS_STAND)) {
        const MotionFlags old = flags;
        flags = MS_JUMP;
        vx = 0.0f;
        vy -= static_cast<float>(jumpImpulse);
        clearComboCounts();
        frameDelay = 5;
        animating = 1;
        holdFirstFrame = 1;
        keepPersistentFlags(old);
        jumpCounter = 0;
        return false;
    }
    jumpCounter += 1;
    if (jumpCounter >= jumpLimit) {
        jumpCounter = jumpLimit;
        return true;
    }
    vy -= static_cast<float>(jumpImpulse);
    return false;
}

void CharaObject::keepPersistentFlags(MotionFlags oldFlags) {
    // Must follow the assignment of the new flags, which would otherwise overwrite these bits.
    flags |= oldFlags & MS_PERSISTENT;
}

void CharaObject::restoreWeight() {
    weight = heavierWeight(weight);
}

void CharaObject::stopAtLastFrame() {
    animating = 0;
    if (sprite) {
        const auto* texture = sprite->getTexture();
        const std::int32_t frameCount = texture ? texture->getFrameCount() : -1;
        sprite->setFrame(std::max(frameCount - 1, 0));
    }
}

void CharaObject::standOrLand() {
    if (hasFlags(MS_STAND)) {
        if (!hasFlags(MS_DAMAGE)) {
            vx = 0.0f;
            flags &= ~(MS_MOVE | MS_DASH);
        }
    } else {
        // In the air this rebuilds the flags as for a landing; a later floor test that finds
        // nothing turns them back to MS_JUMP.
        landed();
    }
}

void CharaObject::onAnimationEnd() {
    if (hasFlags(MS_ATTACK)) {
        if (hasFlags(MS_STAND | MS_JUMP)) {
            stopAtLastFrame();
        }
    } else if (hasFlags(MS_DASH_ATTACK)) {
        // Cleared first, because landed() leaves a character with this flag as it is.
        flags &= ~MS_DASH_ATTACK;
        standOrLand();
    } else if (hasFlags(MS_SKILL)) {
        flags &= ~MS_SKILL;
        standOrLand();
    } else if (hasFlags(MS_LIBERATION_START)) {
        flags = MS_STAND | MS_LIBERATION;
    }
}

void CharaObject::reset() {
    skill = maxSkill;
    bounceState = 0;
    holdInvincible = 0;
    regenFrames = 0;
    hitCount = 0;
    jumpCounter = -1;
    damageTimer = -1;
    invincibleTimer = -1;
    regenStep = -1;
    stunTimer = -1;
    // Comes last so that a subclass can replace the values set above.
    postReset();
}

void CharaObject::clearComboCounts() {
    for (auto& entry : comboCounts) {
        entry.second = 0;
    }
}

// The map is ordered, so this is the lowest id with a count: counts 2:0, 5:1, 7:3 give 5. -1 when
// none is active.
std::int32_t CharaObject::firstActiveCombo() const {
    for (const auto& [id, count] : comboCounts) {
        if (count > 0) {
            return id;
        }
    }
    return -1;
}

// ---- Sprites and loading ----

std::u16string CharaObject::motionImage(Motion motion) {
    switch (motion) {
    case Motion::wait:
        return getWaitImage();
    case Motion::walk:
        return getWalkImage();
    case Motion::dash:
        return getDashImage();
    case Motion::jumpUp:
        return getJumpUpImage();
    case Motion::jumpDown:
        return getJumpDownImage();
    case Motion::damage:
        return getDamageImage();
    default:
        return getDeadImage();
    }
}

void CharaObject::setupAnimations() {
    const TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    for (int index = 0; index < MOTION_COUNT; ++index) {
        const Motion motion = static_cast<Motion>(index);
        auto state = std::make_unique<TextureState>(false);
        state->bind(cache ? cache->find(motionImage(motion)) : nullptr);
        // The old state is destroyed just below, so a current sprite pointing to it must be let go
        // first; selectMotion chooses a new one.
        if (sprite == motionSprites[static_cast<std::size_t>(index)].get()) {
            sprite = nullptr;
        }
        motionSprites[static_cast<std::size_t>(index)] = std::move(state);
    }
    setupExtraSprite1();
    setupExtraSprite2();
    stand();
}

void CharaObject::loadTextures(platform::gfx::Device& device) {
    loadWaitTexture(device);
    loadWalkTexture(device);
    loadDashTexture(device);
    loadJumpUpTexture(device);
    loadJumpDownTexture(device);
    loadDamageTexture(device);
    loadDeadTexture(device);
    loadExtraTexture1(device);
    loadExtraTexture2(device);
    // Comes after the loads because it only looks textures up in the cache.
    setupAnimations();
}

} // namespace vesk::action::obj
