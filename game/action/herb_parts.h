// vesk::action::HerbParts: the herb stage's parts for the action scene: the object manager with the
// game's characters, the heads-up display and the banners.
#pragma once

#include "game/action/action_parts.h"
#include "game/objects/object_factory.h"

namespace vesk::action {

// Kaya as the player and the four enemy kinds of the map ids.
class HerbObjectFactory final : public obj::ObjectFactory {
public:
    std::unique_ptr<obj::Player> createPlayer() override;
    // Null for an id that names no enemy kind.
    std::unique_ptr<obj::Enemy> createEnemy(std::int32_t id) override;
    // Through a spirit made only for that.
    void loadSpiritTextures(obj::ObjectManager& manager, platform::gfx::Device& device) override;
};

class HerbParts final : public ActionParts {
public:
    std::unique_ptr<SceneObjects> createObjects(const ObjectsContext& context) override;
    std::unique_ptr<SceneHud> createHud(SceneObjects& objects) override;
    std::unique_ptr<SceneBanner> createBanner(const BannerSpec& spec) override;
};

} // namespace vesk::action
