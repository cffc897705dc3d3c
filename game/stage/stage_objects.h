// vesk::action::stage::StageObjects: what the stage does with the objects of the action stage when it
// enters a map or changes maps. The object manager's side of it adapts the manager's lists and player.
#pragma once

#include <cstdint>

namespace vesk::action::obj {
class ObjectManager;
class SpecialItem;
} // namespace vesk::action::obj

namespace vesk::action::stage {

class StageObjects {
public:
    virtual ~StageObjects() = default;

    // The manager handed to the objects the stage places; may be null in a stage without objects.
    virtual obj::ObjectManager* getManager() const = 0;
    virtual void preloadEnemyKinds() = 0;
    // Deletes the dormant and active enemies, heal items and spirits; lets the special items go,
    // since they belong to the stage.
    virtual void clearMapObjects() = 0;
    // A new enemy of the map id, dormant, at the point. IllegalArgumentException for an unknown id.
    virtual void spawnEnemy(std::int32_t id, std::int32_t x, std::int32_t y) = 0;
    // Listed only: the stage keeps owning the item.
    virtual void addSpecialItem(obj::SpecialItem* item) = 0;
    // Moves every object by (dx, dy).
    virtual void shiftAll(std::int32_t dx, std::int32_t dy) = 0;
    // One object frame without input.
    virtual void updateWithoutInput() = 0;
    virtual void placePlayer(std::int32_t x, std::int32_t y) = 0;
    virtual std::int32_t getPlayerX() const = 0;
    virtual std::int32_t getPlayerY() const = 0;
    virtual std::uint8_t getPlayerFacing() const = 0;
};

} // namespace vesk::action::stage
