// vesk::action::obj::EnemyOutlet: what an enemy hands to the stage around it: its attacks (into the
// enemy attack list), the healing items it drops and the life bar drawn while it is hurt.
#pragma once

#include "game/objects/hit_rect.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}
namespace zolt::dxt::material {
class TextureState;
}

namespace vesk::action::obj {

class ActionObject;
class HealItem;

// A slash: a rectangle that is inert for delay frames, then live for lifetime passes.
struct SlashOrder {
    // The random slash shows its hit image at a random angle.
    bool randomAngle = false;
    std::int32_t damage = 0;
    std::int32_t knockBackX = 0;
    std::int32_t knockBackY = 0;
    std::int32_t stun = 0;
    std::int32_t delay = 0;
    std::int32_t lifetime = 1;
    bool piercing = true;
    std::int32_t x = 0;
    std::int32_t y = 0;
    HitRect rect;
    const zolt::dxt::material::TextureState* hitImage = nullptr;
};

// A tackle: a rectangle that its owner moves along and ends by marking it MS_DEAD.
struct TackleOrder {
    bool facingRight = false;
    std::int32_t damage = 0;
    std::int32_t knockBackX = 0;
    std::int32_t knockBackY = 0;
    std::int32_t stun = 0;
    HitRect rect;
    const zolt::dxt::material::TextureState* hitImage = nullptr;
};

// A needle fired by an enemy at (x, y) toward (targetX, targetY); the needle starts 15 pixels lower.
struct NeedleOrder {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t targetX = 0;
    std::int32_t targetY = 0;
    const zolt::dxt::material::TextureState* picture = nullptr;
    const zolt::dxt::material::TextureState* hitImage = nullptr;
};

// The pictures an order names stay the enemy's: the attacks made from it take states of their own,
// since they may go on after the enemy is gone.
class EnemyOutlet {
public:
    virtual ~EnemyOutlet() = default;
    virtual void addSlash(const SlashOrder& order) = 0;
    // The tackle made, owned by the enemy attack list; the enemy keeps it only until it ends it.
    virtual ActionObject* addTackle(const TackleOrder& order) = 0;
    virtual void fireNeedle(const NeedleOrder& order) = 0;
    // Takes a dropped item that is already placed and has its picture.
    virtual void addHealItem(std::unique_ptr<HealItem> item) = 0;
    virtual void drawLifeBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y,
                             std::int32_t width, std::int32_t life, std::int32_t maxLife) = 0;
};

} // namespace vesk::action::obj
