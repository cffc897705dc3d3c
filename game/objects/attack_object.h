// vesk::action::obj::AttackObject: a blow as an object of its own: a hit rectangle with the damage,
// knock-back and stun that the object manager hands to every target it overlaps, and the hit flash
// and sound it leaves on each hit.
#pragma once

#include "game/objects/action_object.h"

#include <cstdint>
#include <memory>

namespace zolt::sound {
class ISound;
}

namespace vesk::action::obj {

class AttackObject : public ActionObject {
public:
    // KIND_PLAYER_ATTACK hits enemies, KIND_ENEMY_ATTACK the player.
    explicit AttackObject(ObjectKind kind);
    ~AttackObject() override;

    // Moves by the speed, then runs the class's own step.
    bool update() override;
    // Takes a private state on the state's texture (its flips, alpha and frame) as the current sprite.
    void setAnimation(zolt::dxt::material::TextureState* state) override { setSheet(state); }
    void setSheet(const zolt::dxt::material::TextureState* state);
    // Takes a private state on the picture's texture for the hit flash: the attack (a needle in flight,
    // a slash or tackle left in the list after a map change) outlives the attacker who hands it over.
    void setHitImage(const zolt::dxt::material::TextureState* picture);
    // The hit flash's picture, the attack's own; null without one.
    zolt::dxt::material::TextureState* getHitImage() const { return hitImage.get(); }
    // On each hit, before the target takes the damage, with the target's position: a hit flash
    // halfway toward the target and the hit sound.
    virtual void onHit(std::int32_t targetX, std::int32_t targetY);
    // True when the attack is finished.
    virtual bool behave() = 0;

    // A piercing attack survives its hits; any other is deleted after its first.
    bool piercing = false;
    std::int32_t damage = 0;
    std::int32_t knockBackX = 5;
    std::int32_t knockBackY = 10;
    // Negative: the target uses its own damage time.
    std::int32_t stun = 0;
    // The sound manager's, which keeps it until the scene is left.
    zolt::sound::ISound* hitSound = nullptr;

private:
    std::unique_ptr<zolt::dxt::material::TextureState> ownSprite;
    std::unique_ptr<zolt::dxt::material::TextureState> hitImage;
};

// The point halfway from `from` toward `to`, rounded toward `from`.
std::int32_t halfwayToward(std::int32_t from, std::int32_t to);

} // namespace vesk::action::obj
