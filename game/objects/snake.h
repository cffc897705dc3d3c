// vesk::action::obj::Snake: enemy 3 of the map: it walks in spurts toward the player and leaps at it
// with a run of slashes, then rests.
#pragma once

#include "game/objects/enemy.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class Snake : public Enemy {
public:
    Snake();

    void setupExtraSprite1() override;
    void loadExtraTexture1(platform::gfx::Device& device) override;
    void dropItem() override { dropCherry(25); }
    // Rests, attacks once in reach, else walks 30 frames and stands 50.
    void approach(std::int32_t tx, std::int32_t ty) override;
    // A leap of 8 pixels a frame with a slash in every rising frame.
    bool attack(std::int32_t tx, std::int32_t ty) override;

    bool lungeRight = false;
    bool lungeStarted = false;
    std::int32_t restCounter = -1;
    std::unique_ptr<zolt::dxt::material::TextureState> slashSprite;

private:
    void endLunge();
};

} // namespace vesk::action::obj
