// vesk::action::obj::Enemy: the common base of the stage's enemies: a small state machine that
// searches for, approaches and attacks the player, sight and attack zones, a fading death with an item
// drop, and a life bar while hurt.
#pragma once

#include "game/objects/chara_object.h"
#include "game/objects/enemy_outlet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vesk::action::obj {

using AiState = std::int32_t;
inline constexpr AiState AI_SEARCH = 0x35001;
inline constexpr AiState AI_APPROACH = 0x35002;
inline constexpr AiState AI_ATTACK = 0x35003;
inline constexpr AiState AI_FLY = 0x35004;
inline constexpr AiState AI_COOLDOWN = 0x35005;

// Whether (tx, ty) lies within the half extents around (x, y), ends included; a negative extent does
// not limit its axis.
bool inZone(std::int32_t tx, std::int32_t ty, std::int32_t x, std::int32_t y, std::int32_t halfWidth,
            std::int32_t halfHeight);

class Enemy : public CharaObject {
public:
    Enemy();
    ~Enemy() override;

    // An animation simply wraps; enemies that wait for the end of their attack animation override it.
    void onAnimationEnd() override {}
    // While dying every test advances the fade and fails: a dying enemy cannot be hit.
    bool hitTest(ActionObject& other) override;
    // The life bar while hurt, then the sprite.
    bool draw(zolt::dxt::DirectGraphics& graphics) override;
    // Binds the attack sprite to its cached texture, then the motion sprites.
    void setupAnimations() override;
    void loadTextures(platform::gfx::Device& device) override;
    void die() override;
    bool isDying() override { return dying; }
    // One frame of the death fade; the first one rolls the drop. True once fully faded.
    bool deathStep() override;
    // Chooses the sprite by the flags alone; always true.
    bool motionOverride(MotionFlags& motionFlags) override;
    void postReset() override;
    void onUpdate() override { onFrame(); }
    // The same for every enemy: the attack sprite for a standing attack, nothing for the others.
    void showStandAttackMotion() override;
    void showStandSkillMotion() override {}
    void showJumpAttackMotion() override {}
    void showJumpSkillMotion() override {}

    // The motion pictures named by the enemy's picture table, loaded as grids of its cell size.
    std::u16string getWaitImage() override { return pictureOf(Motion::wait).path; }
    std::u16string getWalkImage() override { return pictureOf(Motion::walk).path; }
    std::u16string getDashImage() override { return pictureOf(Motion::dash).path; }
    std::u16string getJumpUpImage() override { return pictureOf(Motion::jumpUp).path; }
    std::u16string getJumpDownImage() override { return pictureOf(Motion::jumpDown).path; }
    std::u16string getDamageImage() override { return pictureOf(Motion::damage).path; }
    std::u16string getDeadImage() override { return pictureOf(Motion::dead).path; }
    void loadWaitTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::wait); }
    void loadWalkTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::walk); }
    void loadDashTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::dash); }
    void loadJumpUpTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::jumpUp); }
    void loadJumpDownTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::jumpDown); }
    void loadDamageTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::damage); }
    void loadDeadTexture(platform::gfx::Device& device) override { loadMotion(device, Motion::dead); }

    virtual std::u16string getAttackImage() { return pictures.attack.path; }
    virtual void loadAttackTexture(platform::gfx::Device& device) {
        cacheGrid(device, pictures.attack.path, pictures.cell, pictures.attack.frames);
    }
    // Walks toward the target until it is in the attack zone.
    virtual void approach(std::int32_t tx, std::int32_t ty);
    virtual void search(std::int32_t tx, std::int32_t ty);
    virtual void onSearch(std::int32_t, std::int32_t) {}
    virtual bool flyStep() { return true; }
    // A 31 % chance of a cherry.
    virtual void dropItem() { dropCherry(30); }
    virtual void afterDrop() {}
    // A leaping lunge; true when it is over.
    virtual bool attack(std::int32_t tx, std::int32_t ty);
    // Called by the stage once it has placed the enemy.
    virtual void onPlaced() {}
    // The state dispatcher, once a frame before the step; true only for a dead enemy.
    virtual bool think(std::int32_t tx, std::int32_t ty);
    virtual bool onFrame() { return true; }

    bool targetInSight(std::int32_t tx, std::int32_t ty) const;
    bool targetInAttackZone(std::int32_t tx, std::int32_t ty) const;
    zolt::dxt::material::TextureState* getAttackSprite() const { return attackSprite.get(); }

    bool dying = false;
    std::int32_t aiCounter = 0;
    std::int32_t sightWidth = -1;
    std::int32_t sightHeight = -1;
    std::int32_t attackWidth = -1;
    std::int32_t attackHeight = -1;
    AiState aiState = AI_SEARCH;
    // Set by the manager when the enemy is placed; not owned.
    EnemyOutlet* outlet = nullptr;

    // A picture of the enemy: its path and the number of cells the loader asks for.
    struct Picture {
        std::u16string path;
        int frames = 1;
    };
    struct Pictures {
        int cell = 0;
        std::array<Picture, MOTION_COUNT> motions;
        Picture attack;
    };

    // The character constants that set an enemy apart.
    struct Constants {
        std::int32_t life = 0;
        std::int32_t weight = 0;
        std::int32_t jumpImpulse = 0;
        std::int32_t jumpLimit = 0;
        std::int32_t attackWidth = -1;
        std::int32_t attackHeight = -1;
        // The one hit rectangle, also the body rectangle.
        HitRect body;
        HitRect foot;
    };

protected:
    void applyConstants(const Constants& constants);
    const Picture& pictureOf(Motion motion) const {
        return pictures.motions[static_cast<std::size_t>(motion)];
    }
    void loadMotion(platform::gfx::Device& device, Motion motion) {
        cacheGrid(device, pictureOf(motion).path, pictures.cell, pictureOf(motion).frames);
    }

    // Drops a cherry when the C runtime's generator gives rand() % 100 <= threshold.
    void dropCherry(int threshold);
    // The world-anchored speed toward the target: negated when the target lies to the left.
    std::int32_t speedToward(std::int32_t tx, std::int32_t speed) const { return tx < x ? -speed : speed; }
    // Makes a sprite current from its first frame and starts animating it.
    void restartAnimation(zolt::dxt::material::TextureState* state, std::int32_t delay);
    // Counts a frame counter up, back to 0 above 100000.
    static void countUp(std::int32_t& counter);

    // Texture loading into the scene's cache (a path already cached keeps the cached texture) and
    // states over cached textures.
    void cacheGrid(platform::gfx::Device& device, const std::u16string& path, int cell, int frames);
    void cacheKeyed(platform::gfx::Device& device, const std::u16string& path);
    void cachePlain(platform::gfx::Device& device, const std::u16string& path);
    std::unique_ptr<zolt::dxt::material::TextureState> cachedState(const std::u16string& path) const;

    // Set by each enemy's constructor.
    Pictures pictures;
    std::unique_ptr<zolt::dxt::material::TextureState> attackSprite;

private:
    using TextureLoader = std::function<void(zolt::dxt::material::Texture&, const char16_t*)>;
    void cacheTexture(const std::u16string& path, const TextureLoader& load);

    bool dropRolled = false;
};

} // namespace vesk::action::obj
