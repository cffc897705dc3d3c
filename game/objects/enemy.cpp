/*
 * Drives a stage enemy from spotting its target through approach, lunge and cooldown, and on to a
 * fading death. A think call runs at most one state, and a change of state takes effect on the
 * next call. The death fade runs beside this on its own timer and ends by setting the dead flag,
 * which think reports. Pictures take two phases: the loaders fill the manager's texture cache, and
 * setupAnimations then builds the enemy's own states over what it finds there.
 */
#include "game/objects/enemy.h"

#include "foundation/standard_rand.h"
#include "game/action/texture_cache.h"
#include "game/objects/heal_item.h"
#include "game/objects/object_manager.h"

#include <algorithm>

namespace vesk::action::obj {

using zolt::dxt::material::Texture;
using zolt::dxt::material::TextureState;

namespace {

constexpr std::int32_t COUNTER_WRAP = 100000;
constexpr std::int32_t COOLDOWN_FRAMES = 30;
constexpr std::int32_t FADE_STEP = 8;
constexpr std::int32_t DROP_LIFETIME = 600;

// A negative extent accepts every value and 0 accepts only the centre. With centre 100 and extent
// 20, values 80 to 120 pass.
bool inRange(std::int32_t value, std::int32_t centre, std::int32_t extent) {
    return extent < 0 || (centre - extent <= value && value <= centre + extent);
}

} // namespace

bool inZone(std::int32_t tx, std::int32_t ty, std::int32_t x, std::int32_t y, std::int32_t halfWidth,
            std::int32_t halfHeight) {
    return inRange(tx, x, halfWidth) && inRange(ty, y, halfHeight);
}

Enemy::Enemy() : CharaObject(KIND_ENEMY) {
    facing = 0;
}

Enemy::~Enemy() = default;

void Enemy::applyConstants(const Constants& constants) {
    life = maxLife = constants.life;
    // Enemies carry a skill gauge like every character, though they never use it.
    skill = maxSkill = 100;
    regenDelay = 30;
    regenRate = 1;
    defence = 0;
    weight = constants.weight;
    walkSpeed = 1;
    jumpImpulse = constants.jumpImpulse;
    jumpLimit = constants.jumpLimit;
    damageTime = 30;
    invincibleTime = 30;
    attackWidth = constants.attackWidth;
    attackHeight = constants.attackHeight;
    hitRects.assign(1, constants.body);
    bodyRect = constants.body;
    footRect = constants.foot;
}

bool Enemy::targetInSight(std::int32_t tx, std::int32_t ty) const {
    return inZone(tx, ty, x, y, sightWidth, sightHeight);
}

bool Enemy::targetInAttackZone(std::int32_t tx, std::int32_t ty) const {
    return inZone(tx, ty, x, y, attackWidth, attackHeight);
}

// ---- Thinking ----

bool Enemy::think(std::int32_t tx, std::int32_t ty) {
    if (hasFlags(MS_DEAD)) {
        return true;
    }
    // A hurt or downed enemy skips its state here; aiState and aiCounter are left as they are.
    if (hasFlags(MS_DAMAGE | MS_DOWN)) {
        return false;
    }
    switch (aiState) {
    case AI_SEARCH:
        search(tx, ty);
        break;
    case AI_APPROACH:
        approach(tx, ty);
        break;
    case AI_ATTACK:
        if (attack(tx, ty)) {
            aiState = AI_COOLDOWN;
        }
        break;
    case AI_FLY:
        if (flyStep()) {
            aiState = AI_APPROACH;
        }
        break;
    case AI_COOLDOWN: {
        const std::int32_t before = aiCounter;
        aiCounter += 1;
        // The test uses the count from before the increment: starting from 0, calls 1 to 30 see 0
        // to 29 and call 31 sees 30, so the wait lasts 31 calls.
        if (before >= COOLDOWN_FRAMES) {
            aiCounter = 0;
            aiState = AI_APPROACH;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void Enemy::search(std::int32_t tx, std::int32_t ty) {
    // The hook runs before the sight test, so it also runs on the frame that spots the target.
    // With the default sight extents of -1 the first call already moves on to the approach.
    onSearch(tx, ty);
    if (targetInSight(tx, ty)) {
        aiState = AI_APPROACH;
    }
}

void Enemy::approach(std::int32_t tx, std::int32_t ty) {
    if (targetInAttackZone(tx, ty)) {
        // No step is taken on the frame the zone is reached; the lunge starts with the next think.
        aiState = AI_ATTACK;
        return;
    }
    walk(speedToward(tx, walkSpeed));
}

bool Enemy::attack(std::int32_t tx, std::int32_t ty) {
    if (!targetInAttackZone(tx, ty)) {
        aiState = AI_APPROACH;
    }
    // The direction is taken anew on each call. With walkSpeed 1 the speed is 8, or -8 for a
    // target to the left.
    walk(speedToward(tx, 8 * walkSpeed));
    flags |= MS_ATTACK;
    frameDelay = 3;
    return jumpStep();
}

void Enemy::countUp(std::int32_t& counter) {
    counter += 1;
    if (counter > COUNTER_WRAP) {
        counter = 0;
    }
}

void Enemy::restartAnimation(TextureState* state, std::int32_t delay) {
    if (state) {
        state->setFrame(0);
    }
    setAnimation(state);
    frameDelay = delay;
    animating = 1;
    holdFirstFrame = 1;
}

// ---- Death and drops ----

void Enemy::die() {
    if (dying) {
        return;
    }
    flags |= MS_DAMAGE;
    dying = true;
}

bool Enemy::deathStep() {
    // deathStep runs repeatedly during the fade, so this flag limits the drop to one roll until
    // postReset clears it.
    if (!dropRolled) {
        dropRolled = true;
        dropItem();
        afterDrop();
    }
    damageTimer += 2;
    if (damageTimer <= damageTime) {
        return false;
    }
    // With damageTime 30 and the timer at 32 the fade is 8 * 2 = 16, so alpha becomes 239. At 62
    // it is 8 * 32 = 256, held to 255 so that alpha ends at 0.
    std::int32_t fade = FADE_STEP * (damageTimer - damageTime);
    bool finished = false;
    if (fade >= 255) {
        fade = 255;
        flags = MS_DEAD;
        finished = true;
    }
    if (sprite) {
        sprite->setAlpha(255 - fade);
    }
    return finished;
}

bool Enemy::hitTest(ActionObject& other) {
    if (dying) {
        // Adds to the same timer as deathStep, so each test while dying brings the end of the fade
        // closer.
        damageTimer += 1;
        return false;
    }
    return CharaObject::hitTest(other);
}

void Enemy::dropCherry(int threshold) {
    auto cherry = std::make_unique<Cherry>();
    // The roll comes before the outlet test, so a random number is consumed even without an
    // outlet. On either failure the unused cherry is freed on return.
    if (zolt::util::standardRand() % 100 > threshold || !outlet) {
        return;
    }
    cherry->lifetime = DROP_LIFETIME;
    cherry->manager = manager;
    cherry->x = x;
    cherry->y = y;
    // The sprite is looked up through the cherry's manager, which therefore has to be set first.
    cherry->setupSprite();
    outlet->addHealItem(std::move(cherry));
}

void Enemy::postReset() {
    dying = false;
    dropRolled = false;
    aiCounter = 0;
    aiState = AI_SEARCH;
}

// ---- Motion and drawing ----

bool Enemy::motionOverride(MotionFlags& motionFlags) {
    TextureState* chosen = nullptr;
    if (motionFlags & MS_ATTACK) {
        chosen = attackSprite.get();
    } else if (motionFlags & MS_DAMAGE) {
        // Returns without restoring alpha to 255: die sets the damage flag and deathStep lowers
        // the alpha of the current sprite, so the reset below would undo the fade.
        setAnimation(motionSprite(Motion::damage));
        return true;
    } else if (motionFlags & MS_JUMP) {
        chosen = motionSprite(Motion::jumpUp);
    } else if (motionFlags & MS_DASH) {
        chosen = motionSprite(Motion::dash);
    } else if (motionFlags & MS_MOVE) {
        chosen = motionSprite(Motion::walk);
    } else {
        chosen = motionSprite(Motion::wait);
    }
    setAnimation(chosen);
    if (chosen) {
        chosen->setAlpha(255);
    }
    return true;
}

void Enemy::showStandAttackMotion() {
    if (sprite != attackSprite.get()) {
        setAnimation(attackSprite.get());
    }
}

bool Enemy::draw(zolt::dxt::DirectGraphics& graphics) {
    // die sets the damage flag too, so dying has to be tested to keep the bar off during the fade.
    if (hasFlags(MS_DAMAGE) && !dying && outlet) {
        outlet->drawLifeBar(graphics, screenX, screenY + bodyRect.top - 20, bodyRect.right - bodyRect.left,
                            life, maxLife);
    }
    return ActionObject::draw(graphics);
}

// ---- Pictures ----

void Enemy::setupAnimations() {
    auto fresh = cachedState(getAttackImage());
    // sprite does not own its state; it is cleared before attackSprite is replaced, as it would
    // otherwise point at a destroyed object.
    if (sprite == attackSprite.get()) {
        sprite = nullptr;
    }
    attackSprite = std::move(fresh);
    CharaObject::setupAnimations();
}

void Enemy::loadTextures(platform::gfx::Device& device) {
    loadAttackTexture(device);
    CharaObject::loadTextures(device);
}

std::unique_ptr<TextureState> Enemy::cachedState(const std::u16string& path) const {
    const TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    auto state = std::make_unique<TextureState>(false);
    state->bind(cache ? cache->find(path) : nullptr);
    return state;
}

void Enemy::cacheTexture(const std::u16string& path, const TextureLoader& load) {
    TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    // An empty path names no picture: the enemy has none for that motion.
    if (cache && !path.empty()) {
        cache->load(path, load);
    }
}

void Enemy::cacheGrid(platform::gfx::Device& device, const std::u16string& path, int cell, int frames) {
    // The lambda captures by reference, so the cache has to run it before this call returns.
    cacheTexture(path, [&](Texture& texture, const char16_t* file) {
        texture.loadDivided(file, device, cell, cell, frames);
    });
}

void Enemy::cacheKeyed(platform::gfx::Device& device, const std::u16string& path) {
    cacheTexture(path,
                 [&](Texture& texture, const char16_t* file) { texture.readAutoSeeThrough(file, device); });
}

void Enemy::cachePlain(platform::gfx::Device& device, const std::u16string& path) {
    cacheTexture(path, [&](Texture& texture, const char16_t* file) { texture.load(file, device); });
}

} // namespace vesk::action::obj
