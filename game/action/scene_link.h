// vesk::action::SceneLink: the record through which the object manager and the stage reach the action
// scene they were made for.
#pragma once

namespace vesk::action {

class ActionScene;

struct SceneLink {
    ActionScene* scene = nullptr;
};

} // namespace vesk::action
