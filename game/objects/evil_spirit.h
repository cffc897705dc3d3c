// vesk::action::obj::EvilSpirit: a spirit as the object manager drives it: it homes on the receiver
// and its power is drained into the receiver's soak gauge.
#pragma once

#include "game/objects/action_object.h"

#include <cstdint>

namespace vesk::action::obj {

class EvilSpirit : public ActionObject {
public:
    EvilSpirit() : ActionObject(KIND_SPIRIT) {}

    // Drifts toward the target when it is within reach.
    virtual void homeTo(std::int32_t targetX, std::int32_t targetY) = 0;

    std::int32_t power = 0;
    float scale = 1.0f;
};

} // namespace vesk::action::obj
