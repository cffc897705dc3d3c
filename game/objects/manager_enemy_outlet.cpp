/*
 * Turns the orders of enemies into attack objects for the object manager. Each attack is filled in
 * while a unique_ptr holds it, then released into the manager's list, which owns it from there on.
 * Slashes and tackles take the values of their hit through takeBlow; a needle is set up by
 * Needle::shoot.
 */
#include "game/objects/manager_enemy_outlet.h"

#include "game/objects/attacks.h"
#include "game/objects/object_manager.h"

namespace vesk::action::obj {

namespace {

// The values every enemy attack takes from its order; enemy attacks have no hit sound.
template <class Order> void takeBlow(AttackObject& attack, const Order& order, ObjectManager& manager) {
    attack.damage = order.damage;
    attack.knockBackX = order.knockBackX;
    attack.knockBackY = order.knockBackY;
    attack.stun = order.stun;
    // Replaces any rectangles the attack came with, so the order's is its single one.
    attack.hitRects.assign(1, order.rect);
    attack.setHitImage(order.hitImage);
    attack.manager = &manager;
    attack.markerTexture = manager.getMarkerTexture();
}

} // namespace

void ManagerEnemyOutlet::addSlash(const SlashOrder& order) {
    std::unique_ptr<Slash> slash = order.randomAngle ? std::make_unique<SlashRandom>(KIND_ENEMY_ATTACK)
                                                     : std::make_unique<Slash>(KIND_ENEMY_ATTACK);
    takeBlow(*slash, order, manager);
    // The order's rectangle already holds the side it strikes: the slash is not mirrored.
    slash->facing = 0;
    slash->x = order.x;
    slash->y = order.y;
    slash->delay = order.delay;
    slash->lifetime = order.lifetime;
    slash->piercing = order.piercing;
    slash->flags = MS_INVINCIBLE;
    manager.enemyAttacks.add(slash.release());
}

ActionObject* ManagerEnemyOutlet::addTackle(const TackleOrder& order) {
    auto tackle = std::make_unique<Tackle>();
    takeBlow(*tackle, order, manager);
    tackle->facing = order.facingRight ? 1 : 0;
    tackle->flags = MS_INVINCIBLE;
    // Taken before release empties the unique_ptr. The caller's pointer owns nothing: the manager
    // deletes the tackle when it finishes or, unless it is piercing, when it hits the player.
    Tackle* made = tackle.get();
    manager.enemyAttacks.add(tackle.release());
    return made;
}

void ManagerEnemyOutlet::fireNeedle(const NeedleOrder& order) {
    std::unique_ptr<Needle> needle =
        Needle::shoot(order.x, order.y, order.targetX, order.targetY, order.picture, order.hitImage);
    // shoot is not given the manager, so this link and the marker picture are set before the
    // needle joins the list.
    needle->manager = &manager;
    needle->markerTexture = manager.getMarkerTexture();
    manager.enemyAttacks.add(needle.release());
}

void ManagerEnemyOutlet::addHealItem(std::unique_ptr<HealItem> item) {
    manager.healItems.add(item.release());
}

void ManagerEnemyOutlet::drawLifeBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t life, std::int32_t maxLife) {
    manager.drawLifeBar(graphics, x, y, width, life, maxLife);
}

} // namespace vesk::action::obj
