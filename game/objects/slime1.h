// vesk::action::obj::Slime1: the slime, enemy 1 of the map: it walks up to the player and hops at it
// with a tackle, then pauses.
#pragma once

#include "game/objects/enemy.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class Slime1 : public Enemy {
public:
    Slime1();
    // Ends a live tackle.
    ~Slime1() override;

    void setupExtraSprite1() override;
    void loadExtraTexture1(platform::gfx::Device& device) override;
    void dropItem() override { dropCherry(10); }
    // A hop with a tackle that follows the body; after landing a pause of ten frames.
    bool attack(std::int32_t tx, std::int32_t ty) override;
    // A hurt slime's tackle ends at once.
    bool onFrame() override;

    bool lungeRight = false;
    bool tackleStarted = false;
    std::int32_t pauseCounter = -1;
    // Owned by the enemy attack list.
    ActionObject* tackle = nullptr;
    std::unique_ptr<zolt::dxt::material::TextureState> tackleSprite;

private:
    void endTackle();
    // A tackle that hit the player has ended itself and is deleted with the next attack update, which
    // runs after the enemies; the slime lets go of it before that.
    void forgetEndedTackle();
};

} // namespace vesk::action::obj
