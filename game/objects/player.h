// vesk::action::obj::Player: the player character as the object manager drives it: the frame's input
// before each step, and the record of collected items.
#pragma once

#include "game/objects/chara_object.h"

namespace zolt::dxt::event {
class InputInterface;
}
namespace vesk::action::data {
class PlayerData;
}

namespace vesk::action::obj {

class EvilSpiritReceiver;

class Player : public CharaObject {
public:
    Player() : CharaObject(KIND_PLAYER) { facing = 1; }

    // Turns the frame's input into moves; run once per frame before the character step.
    virtual bool handleInput(zolt::dxt::event::InputInterface* input) = 0;

    data::PlayerData* playerData = nullptr;
    EvilSpiritReceiver* receiver = nullptr;
};

} // namespace vesk::action::obj
