// vesk::action::obj::Centipede: enemy 4 of the map: it walks up to the player, stops and slashes in a
// flurry for the length of its attack animation, then waits.
#pragma once

#include "game/objects/enemy.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class Centipede : public Enemy {
public:
    Centipede();

    void setupExtraSprite1() override;
    void loadExtraTexture1(platform::gfx::Device& device) override;
    void dropItem() override { dropCherry(50); }
    // The end of the attack animation ends the attack and starts the wait.
    void onAnimationEnd() override;
    void onSearch(std::int32_t, std::int32_t) override { aiState = AI_APPROACH; }
    // Waits, starts the attack once in reach, else walks.
    void approach(std::int32_t tx, std::int32_t ty) override;
    // A random slash every second frame; the animation ends the attack.
    bool attack(std::int32_t tx, std::int32_t ty) override;
    // A hurt centipede drops its attack.
    bool onFrame() override;

    bool lungeRight = false;
    std::int32_t waitCounter = -1;
    std::unique_ptr<zolt::dxt::material::TextureState> slashSprite;
};

} // namespace vesk::action::obj
