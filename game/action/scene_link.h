// vesk::action::SceneLink: the record through which the object manager and the stage reach the action
// scene they were made for.
#pragma once

#include "game/action/scene_control.h"

namespace vesk::action {

struct SceneLink {
    SceneControl* scene = nullptr;
};

} // namespace vesk::action
