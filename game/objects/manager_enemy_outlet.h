// vesk::action::obj::ManagerEnemyOutlet: the enemy outlet of the object manager: enemies' slashes,
// tackles and needles become attack objects in its enemy attack list, drops go into its healing items,
// and life bars go to the drawer the display sets.
#pragma once

#include "game/objects/enemy_outlet.h"

#include <functional>

namespace vesk::action::obj {

class ObjectManager;

class ManagerEnemyOutlet : public EnemyOutlet {
public:
    using LifeBarDrawer = std::function<void(zolt::dxt::DirectGraphics&, std::int32_t x, std::int32_t y,
                                             std::int32_t width, std::int32_t life, std::int32_t maxLife)>;

    explicit ManagerEnemyOutlet(ObjectManager& manager) : manager(manager) {}

    void addSlash(const SlashOrder& order) override;
    ActionObject* addTackle(const TackleOrder& order) override;
    void fireNeedle(const NeedleOrder& order) override;
    void addHealItem(std::unique_ptr<HealItem> item) override;
    // Nothing until a drawer is set.
    void drawLifeBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t life, std::int32_t maxLife) override;
    void setLifeBarDrawer(LifeBarDrawer drawer) { lifeBar = std::move(drawer); }

private:
    ObjectManager& manager;
    LifeBarDrawer lifeBar;
};

} // namespace vesk::action::obj
