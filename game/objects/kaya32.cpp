/*
 * Turns the heroine's attack moves into short-lived hit objects on the object manager's player
 * attack list, and loads the pictures and sounds they use. Pictures take two routes: some textures
 * are owned by their sprite state, others sit in the manager's texture cache, which must be filled
 * before setupExtraSprite1 looks them up. An attack method picks a move constant, spawnSlash
 * places it in the world, appendSlash builds the object and startStep switches the animation. The
 * combo counts, the animating mark, the flags and glideCounter are the shared state that decides
 * which step may start and how a dash attack glides on.
 */
#include "game/objects/kaya32.h"

#include "game/action/texture_cache.h"
#include "game/objects/attacks.h"
#include "game/objects/object_manager.h"
#include "sound/sound_manager.h"

#include <string>

namespace vesk::action::obj {

using zolt::dxt::material::Texture;
using zolt::dxt::material::TextureState;

namespace {

constexpr int CELL_SIZE = 128;

// The moves' slashes: offsets from the body, half sizes, damage, knock-back, stun, delay, picture, sound.
constexpr Kaya32::SlashMove GROUND_1{25, 2, 36, 47, 10, 1, -1, 1, 5, Kaya32::slash, 0};
constexpr Kaya32::SlashMove GROUND_2{37, -13, 26, 42, 10, 1, -5, 1, 5, Kaya32::slashR, 1};
constexpr Kaya32::SlashMove GROUND_3{25, -10, 36, 50, 15, 5, -1, 10, 5, Kaya32::slash, 2};
constexpr Kaya32::SlashMove JUMP_1{37, -4, 45, 35, 15, 1, -5, 10, 5, Kaya32::slashR, 1};
constexpr Kaya32::SlashMove JUMP_2{25, -5, 50, 39, 20, 5, -1, 10, 5, Kaya32::slash, 2};
constexpr Kaya32::SlashMove DASH_ATTACK{68, -6, 84, 38, 4, 1, 0, 10, 0, Kaya32::slashDash, 2};
constexpr Kaya32::SlashMove SKILL{25, 11, 39, 35, 20, 0, -5, 5, 5, Kaya32::slashR, 2};

// The glide's slash grows with its speed c.
Kaya32::SlashMove glideSlash(std::int32_t speed) {
    // With the even speeds that glide passes, the rear edge stays 16 behind the body point and
    // only the front moves, to speed + 62. Speed 14 gives offset 30 and half width 46, so the
    // slash spans -16 to 76; speed 8 gives 27 and 43, so -16 to 70.
    return {speed / 2 + 23, -6, speed / 2 + 39, 38, 3, 1, 0, 10, 0, Kaya32::slashDash, 2};
}

// The slash of the attacks that nothing calls, around the body's front edge.
constexpr HitRect EDGE_SLASH_RECT{-14, -2, -28, 28, -47, 47};

// Keys into both comboCounts and comboLimits, so a move's count and its limit share one key.
constexpr int GROUND_COMBO = 0;
constexpr int JUMP_COMBO = 1;
constexpr int SKILL_SHOT_SOUND = 3;
constexpr std::int32_t GLIDE_END = 23;

struct OwnedPicture {
    const char16_t* path;
    int frames;
};
// Indexed by AttackSprite, so the rows must keep the order of that enum.
constexpr OwnedPicture ATTACK_PICTURES[Kaya32::ATTACK_SPRITE_COUNT]{
    {u"image/kaya_atkN1.ztx", 4},    {u"image/kaya_atkN2.ztx", 4},     {u"image/kaya_atkN3.ztx", 4},
    {u"image/kaya_dash_atk.ztx", 5}, {u"image/kaya_jump_atk1.ztx", 3}, {u"image/kaya_jump_atk2.ztx", 3},
    {u"image/kaya_skill1.ztx", 8}};
// Indexed by HitImage, in the order of that enum.
constexpr const char16_t* HIT_PICTURES[Kaya32::HIT_IMAGE_COUNT]{
    u"image/slash.ztx", u"image/slash_r.ztx", u"image/slash_dash.ztx", u"image/slash_skill1.ztx"};
constexpr const char16_t* SKILL_SHOT_PICTURE = u"image/rsgk.ztx";

} // namespace

Kaya32::Kaya32() {
    walkSpeed = 3;
    jumpImpulse = 5;
    jumpLimit = 4;
    weight = 5;
    frameDelay = 5;
    life = maxLife = 100;
    skill = maxSkill = 100;
    regenDelay = 20;
    regenRate = 1;
    invincibleTime = 120;
    defence = 0;
    unusedWord = 10;
    attackTimeout = 30;
    footRect = {0, 50, -14, 14, 0, 0};
    bodyRect = {0, 15, -14, 14, -34, 34};
    hitRects.push_back({-1, 14, -11, 11, -34, 34});
    comboLimits = {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}};
    comboCounts = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    // The states made with true are the ones loadOwned hands a released texture to. Those made
    // with false below are bound to textures found in the cache.
    for (auto& state : attackSprites) {
        state = std::make_unique<TextureState>(true);
    }
    for (auto& state : hitImages) {
        state = std::make_unique<TextureState>(true);
    }
    skillShotPicture = std::make_unique<TextureState>(false);
    squatSprite = std::make_unique<TextureState>(false);
    dashAttackSprite = std::make_unique<TextureState>(false);
    for (auto& state : extraWaitSprites) {
        state = std::make_unique<TextureState>(false);
    }
}

Kaya32::~Kaya32() = default;

// ---- Loading ----

void Kaya32::loadCached(platform::gfx::Device& device, const std::u16string& path, int frames) {
    TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    if (!cache) {
        return;
    }
    // The callback holds references to this call's arguments, so it may only run before loadCached
    // returns.
    cache->load(path, [&](Texture& texture, const char16_t* file) {
        // A positive count cuts the sheet into that many 128 by 128 cells; 0 loads the picture
        // whole.
        if (frames > 0) {
            texture.loadDivided(file, device, CELL_SIZE, CELL_SIZE, frames);
        } else {
            texture.load(file, device);
        }
    });
}

void Kaya32::loadOwned(platform::gfx::Device& device, TextureState& state, const char16_t* path, int frames) {
    auto texture = std::make_unique<Texture>();
    if (frames > 0) {
        texture->loadDivided(path, device, CELL_SIZE, CELL_SIZE, frames);
    } else {
        texture->load(path, device);
    }
    // Ownership passes to the state only after loading, so a load that throws frees the new
    // texture and leaves the state's old binding alone.
    state.bind(texture.release());
}

void Kaya32::loadWaitTexture(platform::gfx::Device& device) {
    loadCached(device, getWaitImage(), 16);
}
void Kaya32::loadWalkTexture(platform::gfx::Device& device) {
    loadCached(device, getWalkImage(), 3);
}
void Kaya32::loadDashTexture(platform::gfx::Device& device) {
    loadCached(device, getDashImage(), 4);
}
void Kaya32::loadJumpUpTexture(platform::gfx::Device& device) {
    loadCached(device, getJumpUpImage(), 2);
}
void Kaya32::loadJumpDownTexture(platform::gfx::Device& device) {
    loadCached(device, getJumpDownImage(), 2);
}
void Kaya32::loadDamageTexture(platform::gfx::Device& device) {
    loadCached(device, getDamageImage(), 1);
}
void Kaya32::loadDeadTexture(platform::gfx::Device& device) {
    loadCached(device, getDeadImage(), 2);
}
void Kaya32::loadLiberateTexture(platform::gfx::Device& device) {
    loadCached(device, getLiberateImage(), 16);
}

void Kaya32::loadExtraTexture1(platform::gfx::Device& device) {
    for (int index = 0; index < HIT_IMAGE_COUNT; ++index) {
        loadOwned(device, *hitImages[static_cast<std::size_t>(index)], HIT_PICTURES[index], 0);
    }
}

void Kaya32::loadExtraTexture2(platform::gfx::Device& device) {
    loadCached(device, SKILL_SHOT_PICTURE, 3);
}

void Kaya32::loadAttackTextures(platform::gfx::Device& device) {
    for (int index = 0; index < ATTACK_SPRITE_COUNT; ++index) {
        loadOwned(device, *attackSprites[static_cast<std::size_t>(index)], ATTACK_PICTURES[index].path,
                  ATTACK_PICTURES[index].frames);
    }
}

void Kaya32::loadSquatTexture(platform::gfx::Device& device) {
    loadCached(device, getSquatImage(), 0);
}

void Kaya32::loadDashAttackTexture(platform::gfx::Device& device) {
    loadCached(device, getDashAttackImage(), 5);
}

void Kaya32::loadExtraWaitTexture1(platform::gfx::Device& device) {
    loadCached(device, getExtraWaitImage1(), 16);
}

void Kaya32::loadExtraWaitTexture2(platform::gfx::Device& device) {
    loadCached(device, getExtraWaitImage2(), 16);
}

void Kaya32::loadTextures(platform::gfx::Device& device) {
    loadLiberateTexture(device);
    loadAttackTextures(device);
    loadSquatTexture(device);
    loadDashAttackTexture(device);
    loadExtraWaitTexture1(device);
    loadExtraWaitTexture2(device);
    CharaObject::loadTextures(device);
}

void Kaya32::setupExtraSprite1() {
    const TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    // Without a manager or a cache every lookup gives null. Both further wait sprites look up the
    // same path, so they share a picture while each keeps a state of its own.
    auto cached = [cache](const std::u16string& path) { return cache ? cache->find(path) : nullptr; };
    skillShotPicture->bind(cached(SKILL_SHOT_PICTURE));
    squatSprite->bind(cached(getSquatImage()));
    dashAttackSprite->bind(cached(getDashAttackImage()));
    extraWaitSprites[0]->bind(cached(getExtraWaitImage1()));
    extraWaitSprites[1]->bind(cached(getExtraWaitImage2()));
}

void Kaya32::loadAttackSounds(zolt::sound::SoundManager& sounds) {
    for (int index = 0; index < HIT_SOUND_COUNT; ++index) {
        // The digit is a single character counted up from '1', so index 0 gives zan1.wav and 4
        // gives zan5.wav; the scheme holds for at most nine sounds.
        const std::u16string name =
            u"sound/zan" + std::u16string(1, static_cast<char16_t>(u'1' + index)) + u".wav";
        hitSounds[static_cast<std::size_t>(index)] = sounds.getSE(name.c_str());
    }
}

// ---- Motions ----

void Kaya32::onAnimationEnd() {
    CharaObject::onAnimationEnd();
    // Tested after the common rule has run, so it sees the flags as that rule left them. A dash
    // attack carries MS_DASH_ATTACK instead, and glide resets the timer for it.
    if (hasFlags(MS_ATTACK)) {
        attackTimer = 0;
    }
}

void Kaya32::showStandAttackMotion() {
    // groundCombo raises the count after starting a step, so here it is the number of the step
    // being shown: 2 gives atkN1 + 1, which is atkN2. At 0 or above 3 the sprite is left as it is.
    const std::int32_t step = comboCounts[GROUND_COMBO];
    if (step >= 1 && step <= 3) {
        TextureState* wanted = attackSprite(static_cast<AttackSprite>(atkN1 + step - 1));
        if (sprite != wanted) {
            setAnimation(wanted);
        }
    }
}

void Kaya32::showStandSkillMotion() {
    setAnimation(attackSprite(skill1));
}

void Kaya32::showJumpAttackMotion() {
    const std::int32_t step = comboCounts[JUMP_COMBO];
    if (step == 1) {
        setAnimation(attackSprite(jumpAtk1));
    } else if (step == 2) {
        setAnimation(attackSprite(jumpAtk2));
    }
}

void Kaya32::showJumpSkillMotion() {
    setAnimation(attackSprite(atkN1));
}

// ---- Moves ----

void Kaya32::spawnSlash(const SlashMove& move) {
    const WorldRect body = bodyRectInWorld();
    // Only the x offset is mirrored by facing; the rectangle is symmetric and needs no mirroring.
    // GROUND_2 has offset 37 and half width 26, so it covers 11 to 63 ahead of body.ax on either
    // side.
    appendSlash(body.ax + (isFacingRight() ? move.xOffset : -move.xOffset), body.ay + move.yOffset,
                {0, 0, -move.halfWidth, move.halfWidth, -move.halfHeight, move.halfHeight},
                {move.damage, move.knockX, move.knockY, move.stun, move.delay, hitImage(move.image),
                 hitSounds[static_cast<std::size_t>(move.sound)]});
}

void Kaya32::edgeSlash(std::int32_t knockY) {
    const WorldRect body = bodyRectInWorld();
    appendSlash(isFacingRight() ? body.rightEdge() : body.leftEdge(), y, EDGE_SLASH_RECT,
                {10, 5, knockY, 10, 5, nullptr, hitSounds[0]});
}

void Kaya32::appendSlash(std::int32_t atX, std::int32_t atY, const HitRect& rect, const SlashBlow& blow) {
    auto slashObject = std::make_unique<Slash>(KIND_PLAYER_ATTACK);
    slashObject->facing = facing;
    slashObject->x = atX;
    slashObject->y = atY;
    slashObject->hitRects.push_back(rect);
    slashObject->damage = blow.damage;
    slashObject->knockBackX = blow.knockX;
    slashObject->knockBackY = blow.knockY;
    slashObject->stun = blow.stun;
    slashObject->delay = blow.delay;
    slashObject->lifetime = 1;
    slashObject->piercing = true;
    slashObject->flags = MS_INVINCIBLE;
    slashObject->setHitImage(blow.image);
    slashObject->hitSound = blow.sound;
    slashObject->manager = manager;
    // The list takes the released object. Without a manager the unique_ptr still holds it and
    // deletes it on return, so the move has no hit.
    if (manager) {
        slashObject->markerTexture = manager->getMarkerTexture();
        manager->playerAttacks.add(slashObject.release());
    }
}

// Shared start of an animated attack. The sprite is rewound before it is set, so a repeated step
// begins at its first frame. Setting animating is what makes groundCombo wait before its next
// step. The state is only added to the flags; callers clear the ones that no longer apply, and the
// skill passes 0 to add none.
void Kaya32::startStep(AttackSprite which, MotionFlags state) {
    attackTimer = 0;
    TextureState* stepSprite = attackSprite(which);
    stepSprite->setFrame(0);
    setAnimation(stepSprite);
    frameDelay = 5;
    animating = 1;
    holdFirstFrame = 1;
    flags |= state;
}

void Kaya32::push(float dx, float dy) {
    // Adds to the present velocity instead of replacing it, so a running start carries into the
    // move. dx is positive towards the facing side.
    vx += isFacingRight() ? dx : -dx;
    vy += dy;
}

void Kaya32::groundCombo() {
    // A reference, so the increment at the end writes the stored count. The early return skips it
    // when no step started.
    std::int32_t& count = comboCounts[GROUND_COMBO];
    const std::int32_t limit = comboLimits[GROUND_COMBO];
    if (count == 0) {
        spawnSlash(GROUND_1);
        startStep(atkN1, MS_ATTACK);
    } else if (limit > 1 && !animating && count == 1) {
        spawnSlash(GROUND_2);
        startStep(atkN2, MS_ATTACK);
        push(5.0f, 0.0f);
    } else if (limit > 2 && !animating && count == 2) {
        spawnSlash(GROUND_3);
        startStep(atkN3, MS_ATTACK);
        push(10.0f, 0.0f);
    } else {
        return;
    }
    count += 1;
}

void Kaya32::jumpAttack() {
    // Steps follow the count alone: neither animating nor comboLimits is consulted, so the second
    // slash can follow while the first is still animating.
    std::int32_t& count = comboCounts[JUMP_COMBO];
    if (count == 0) {
        spawnSlash(JUMP_1);
        startStep(jumpAtk1, MS_ATTACK);
        push(0.0f, -3.0f);
    } else if (count == 1) {
        spawnSlash(JUMP_2);
        startStep(jumpAtk2, MS_ATTACK);
        push(3.0f, -5.0f);
    } else {
        return;
    }
    count += 1;
}

void Kaya32::dashAttack() {
    spawnSlash(DASH_ATTACK);
    startStep(dashAtk, MS_DASH_ATTACK);
    push(20.0f, 0.0f);
    // The dash gives way to the dash attack, and clearing MS_ATTACK keeps onAnimationEnd from
    // treating it as a combo step. Setting glideCounter to 0 lets glide run, since a negative
    // value stops it.
    flags &= ~(MS_DASH | MS_ATTACK);
    glideCounter = 0;
}

void Kaya32::glide() {
    if (!hasFlags(MS_DASH_ATTACK) || glideCounter < 0) {
        return;
    }
    const std::int32_t before = glideCounter;
    glideCounter += 1;
    // Integer division drops the speed by 2 after every three calls: before 0 to 2 gives 20, 3 to
    // 5 gives 18, and 21 gives 6. The velocity is assigned on even counts only, overriding the
    // push from dashAttack.
    const std::int32_t speed = 20 - 2 * (before / 3);
    if (glideCounter % 2 == 0) {
        vx = static_cast<float>(isFacingRight() ? speed : -speed);
    }
    // Slashes come at count 10, where before is 9 and the speed 14, and at count 20, where before
    // is 19 and the speed 8.
    if (glideCounter % 10 == 0) {
        spawnSlash(glideSlash(speed));
    }
    frameDelay = 5;
    if (glideCounter == GLIDE_END) {
        attackTimer = 0;
    }
}

bool Kaya32::skillAttack() {
    // Exactly SKILL_COST is enough and leaves 0. A refusal returns before anything has changed.
    if (CharaObject::skill < SKILL_COST) {
        return false;
    }
    CharaObject::skill -= SKILL_COST;
    regenStep = 0;
    spawnSlash(SKILL);
    startStep(skill1, 0);
    auto shot = std::make_unique<Renshougeki>();
    // Runs before the assignments below, so the position, knock-back and stun given here stand
    // whatever setup puts there.
    shot->setup(facing);
    shot->setSheet(skillShotPicture.get());
    shot->x = x;
    shot->y = y;
    shot->knockBackX = 0;
    shot->knockBackY = -1;
    shot->stun = 0;
    shot->setHitImage(hitImage(slashSkill1));
    shot->hitSound = hitSounds[SKILL_SHOT_SOUND];
    shot->manager = manager;
    // As with the slashes, without a manager the shot is deleted on return; the cost stays spent
    // and the result is still true.
    if (manager) {
        shot->markerTexture = manager->getMarkerTexture();
        manager->playerAttacks.add(shot.release());
    }
    return true;
}

} // namespace vesk::action::obj
