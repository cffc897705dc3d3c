// vesk::action::obj::CharaObject: the base of the player and the enemies: motion sprites, movement
// against the map's terrain, jumping, landing with a knock-down bounce, damage with knock-back, stun and
// the invincibility after it, skill regeneration, and the per-frame character step.
#pragma once

#include "game/objects/action_object.h"
#include "game/stage/edge_crossing.h"
#include "platform/gfx/device.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zolt::sound {
class SoundManager;
}

namespace vesk::action::obj {

enum class Motion { wait, walk, dash, jumpUp, jumpDown, damage, dead };
inline constexpr int MOTION_COUNT = 7;

class CharaObject : public ActionObject {
public:
    explicit CharaObject(ObjectKind kind);
    ~CharaObject() override;

    bool update() override;
    void onAnimationEnd() override;
    // Refills the skill and stops every timer; life, flags and position stay.
    void reset() override;

    virtual std::u16string getWaitImage() = 0;
    virtual std::u16string getWalkImage() = 0;
    virtual std::u16string getDashImage() = 0;
    virtual std::u16string getJumpUpImage() = 0;
    virtual std::u16string getJumpDownImage() = 0;
    virtual std::u16string getDamageImage() = 0;
    virtual std::u16string getDeadImage() = 0;
    virtual void setupExtraSprite1() {}
    virtual void setupExtraSprite2() {}
    // Binds the seven motion sprites to the cache's textures, then stands.
    virtual void setupAnimations();
    virtual void loadWaitTexture(platform::gfx::Device& device) = 0;
    virtual void loadWalkTexture(platform::gfx::Device& device) = 0;
    virtual void loadDashTexture(platform::gfx::Device& device) = 0;
    virtual void loadJumpUpTexture(platform::gfx::Device& device) = 0;
    virtual void loadJumpDownTexture(platform::gfx::Device& device) = 0;
    virtual void loadDamageTexture(platform::gfx::Device& device) = 0;
    virtual void loadDeadTexture(platform::gfx::Device& device) = 0;
    virtual void loadExtraTexture1(platform::gfx::Device& device) = 0;
    virtual void loadExtraTexture2(platform::gfx::Device&) {}
    virtual void loadTextures(platform::gfx::Device& device);
    virtual void loadSounds(zolt::sound::SoundManager&) {}
    virtual void land();
    virtual void damage(std::int32_t amount, std::int32_t knockX, std::int32_t knockY, std::int32_t stun);
    virtual void onInvincibilityEnd() {}
    virtual void die() = 0;
    virtual bool isDying() = 0;
    virtual bool deathStep() = 0;
    // A subclass may choose the sprite itself and return true.
    virtual bool motionOverride(MotionFlags&) { return false; }
    virtual void showStandAttackMotion() = 0;
    virtual void showStandSkillMotion() = 0;
    virtual void showJumpAttackMotion() = 0;
    virtual void showJumpSkillMotion() = 0;
    virtual void postReset() {}
    // Runs every character update before the character moves.
    virtual void onUpdate() = 0;

    // One frame of the manager's step: the update, the floor test, the motion and falling out. True
    // when the character is finished.
    bool stepChara();
    void selectMotion();
    void landed();
    void stand();
    void walk(std::int32_t speed);
    void stopMove();
    void endGroundState(bool fall);
    bool jumpStep();
    void keepPersistentFlags(MotionFlags oldFlags);
    void restoreWeight();
    void stopAtLastFrame();
    void standOrLand();
    WorldRect footRectInWorld() const { return footRect.placed(x, y, isFacingRight()); }
    WorldRect bodyRectInWorld() const { return bodyRect.placed(x, y, isFacingRight()); }
    void addComboCount(std::int32_t id) { comboCounts[id] += 1; }
    void clearComboCounts();
    std::int32_t firstActiveCombo() const;

    zolt::dxt::material::TextureState* motionSprite(Motion motion) const {
        return motionSprites[static_cast<int>(motion)].get();
    }

    std::uint8_t holdInvincible = 0;
    std::int32_t walkSpeed = 1;
    std::int32_t jumpImpulse = 0;
    std::int32_t jumpLimit = 8;
    std::int32_t jumpCounter = -1;
    std::int32_t damageTime = 30;
    std::int32_t damageTimer = -1;
    std::int32_t invincibleTime = 30;
    std::int32_t invincibleTimer = -1;
    std::int32_t regenStep = -1;
    std::int32_t regenFrames = 0;
    std::int32_t regenDelay = 0;
    std::int32_t regenRate = 1;
    std::int32_t unusedWord = 0;
    std::map<std::int32_t, std::int32_t> comboCounts;
    std::map<std::int32_t, std::int32_t> comboLimits;
    std::int32_t life = 0;
    std::int32_t maxLife = 0;
    std::int32_t skill = 0;
    std::int32_t maxSkill = 0;
    std::int32_t defence = 0;
    std::int32_t hitCount = 0;
    std::int32_t bounceState = 0;
    std::int32_t stunTimer = -1;
    HitRect footRect;
    HitRect bodyRect;

protected:
    std::u16string motionImage(Motion motion);
    void moveHorizontally();
    void moveVertically();
    stage::EdgeCrossing edgeCrossing() const;
    void runDamageAndInvincibility();
    void runStun();
    void runRegeneration();
    void testFloor(std::int32_t previousY, std::int32_t previousFootX, bool airborne);

    std::array<std::unique_ptr<zolt::dxt::material::TextureState>, MOTION_COUNT> motionSprites;
};

} // namespace vesk::action::obj
