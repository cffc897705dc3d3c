// vesk::action::obj::KillerBee: enemy 2 of the map, a flyer: it patrols back and forth, and with the
// player near it slashes in a burst, fires one needle and holds its pose.
#pragma once

#include "game/objects/flying_enemy.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class KillerBee : public FlyingEnemy {
public:
    KillerBee();

    void setupExtraSprite1() override;
    void setupExtraSprite2() override;
    void loadExtraTexture1(platform::gfx::Device& device) override;
    void loadExtraTexture2(platform::gfx::Device& device) override;
    // The end of the attack animation starts the after-attack pose.
    void onAnimationEnd() override;
    void onSearch(std::int32_t, std::int32_t) override { aiState = AI_APPROACH; }
    // Starts the attack with the player in reach, else patrols.
    void approach(std::int32_t tx, std::int32_t ty) override;
    // Slashes every frame (a needle on the 8th) until the animation ends, then holds 61 frames.
    bool attack(std::int32_t tx, std::int32_t ty) override;
    // A hurt bee drops its attack.
    bool onFrame() override;

    std::int32_t afterAttackCounter = -1;
    bool patrolRight = false;
    std::int32_t patrolOffset = 0;
    std::int32_t patrolRange = 100;
    std::unique_ptr<zolt::dxt::material::TextureState> smallSlashSprite;
    std::unique_ptr<zolt::dxt::material::TextureState> crossSlashSprite;
    std::unique_ptr<zolt::dxt::material::TextureState> needleSprite;

private:
    void patrol();
};

} // namespace vesk::action::obj
