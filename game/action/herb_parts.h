// vesk::action::HerbParts: the herb stage's parts for the action scene: the object manager with the
// game's characters, the heads-up display and the banners.
#pragma once

#include "game/action/action_parts.h"
#include "game/objects/object_factory.h"

namespace vesk::action {

// Kaya as the player; the enemy kinds of the map ids join here as they are made.
class HerbObjectFactory final : public obj::ObjectFactory {
public:
    std::unique_ptr<obj::Player> createPlayer() override;
    // Null: no enemy kind is known yet, so the manager refuses every enemy id.
    std::unique_ptr<obj::Enemy> createEnemy(std::int32_t id) override;
    void loadSpiritTextures(obj::ObjectManager&, platform::gfx::Device&) override {}
};

class HerbParts final : public ActionParts {
public:
    std::unique_ptr<SceneObjects> createObjects(const ObjectsContext& context) override;
    std::unique_ptr<SceneHud> createHud(SceneObjects& objects) override;
    std::unique_ptr<SceneBanner> createBanner(const BannerSpec& spec) override;
};

} // namespace vesk::action
