// An enemy outlet for the enemy tests: it keeps every attack order, the tackles it made and the drops.
#pragma once

#include "game/objects/enemy_outlet.h"
#include "game/objects/heal_item.h"

#include <memory>
#include <vector>

namespace vesk::action::obj::test {

// A tackle as the outlet makes it: a plain object the test can read and the enemy can end.
class TestTackle : public ActionObject {
public:
    TestTackle() : ActionObject(KIND_ENEMY_ATTACK) {}
    bool update() override { return hasFlags(MS_DEAD); }
};

class RecordingOutlet : public EnemyOutlet {
public:
    void addSlash(const SlashOrder& order) override { slashes.push_back(order); }
    ActionObject* addTackle(const TackleOrder& order) override {
        tackleOrders.push_back(order);
        tackles.push_back(std::make_unique<TestTackle>());
        tackles.back()->flags = MS_INVINCIBLE;
        return tackles.back().get();
    }
    void fireNeedle(const NeedleOrder& order) override { needles.push_back(order); }
    void addHealItem(std::unique_ptr<HealItem> item) override { drops.push_back(std::move(item)); }
    void drawLifeBar(zolt::dxt::DirectGraphics&, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t life, std::int32_t maxLife) override {
        lifeBars.push_back({x, y, width, life, maxLife});
    }

    std::vector<SlashOrder> slashes;
    std::vector<TackleOrder> tackleOrders;
    std::vector<std::unique_ptr<TestTackle>> tackles;
    std::vector<NeedleOrder> needles;
    std::vector<std::unique_ptr<HealItem>> drops;
    std::vector<std::vector<std::int32_t>> lifeBars;
};

} // namespace vesk::action::obj::test
