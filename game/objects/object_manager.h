// vesk::action::obj::ObjectManager: owns and runs every object of the action stage, moves the camera
// and resolves body contact, attacks and pick-ups once per frame; and Camera, the view it moves.
#pragma once

#include "game/objects/object_stage.h"

namespace vesk::action {
class TextureCache;
}

namespace vesk::action::obj {

class ObjectManager {
public:
    ObjectManager() = default;
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;
    virtual ~ObjectManager() = default;

    // The stage's current map; null without a stage or before a map is entered.
    stage::Map* getCurrentMap() const { return stage ? stage->getCurrentMap() : nullptr; }
    TextureCache* getTextureCache() const { return textureCache; }

    // Set by the action scene; not owned.
    TextureCache* textureCache = nullptr;
    ObjectStage* stage = nullptr;
};

} // namespace vesk::action::obj
