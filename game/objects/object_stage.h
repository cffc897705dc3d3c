// vesk::action::obj::ObjectStage: what the object manager and the objects need of the stage: the map
// shown now and the test that starts a map change when the player stands on an exit or a door.
#pragma once

#include <cstdint>

namespace vesk::action::stage {
class Map;
}

namespace vesk::action::obj {

class ObjectStage {
public:
    virtual ~ObjectStage() = default;
    // Null before a map is entered.
    virtual stage::Map* getCurrentMap() const = 0;
    // True when a map change has begun.
    virtual bool checkHitMoveEvent(std::int32_t x, std::int32_t y, bool doorsAllowed) = 0;
};

} // namespace vesk::action::obj
