// vesk::action::obj::ManagerEnemyOutlet: the enemy outlet of the object manager: enemies' slashes,
// tackles and needles become attack objects in its enemy attack list, drops go into its healing items,
// and life bars go to the manager's life display.
#pragma once

#include "game/objects/enemy_outlet.h"

namespace vesk::action::obj {

class ObjectManager;

class ManagerEnemyOutlet : public EnemyOutlet {
public:
    explicit ManagerEnemyOutlet(ObjectManager& manager) : manager(manager) {}

    void addSlash(const SlashOrder& order) override;
    ActionObject* addTackle(const TackleOrder& order) override;
    void fireNeedle(const NeedleOrder& order) override;
    void addHealItem(std::unique_ptr<HealItem> item) override;
    // Nothing before the manager has loaded its life display.
    void drawLifeBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t life, std::int32_t maxLife) override;

private:
    ObjectManager& manager;
};

} // namespace vesk::action::obj
