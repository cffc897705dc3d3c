#include "game/action/herb_parts.h"

#include "game/action/action_hud.h"
#include "game/action/managed_objects.h"
#include "game/objects/kaya32.h"

namespace vesk::action {

std::unique_ptr<obj::Player> HerbObjectFactory::createPlayer() {
    return std::make_unique<obj::Kaya32>();
}

std::unique_ptr<obj::Enemy> HerbObjectFactory::createEnemy(std::int32_t) {
    return nullptr;
}

std::unique_ptr<SceneObjects> HerbParts::createObjects(const ObjectsContext& context) {
    return std::make_unique<ManagedObjects>(context, std::make_unique<HerbObjectFactory>());
}

std::unique_ptr<SceneHud> HerbParts::createHud(SceneObjects& objects) {
    return std::make_unique<ActionHud>(objects);
}

std::unique_ptr<SceneBanner> HerbParts::createBanner(const BannerSpec& spec) {
    return std::make_unique<PartsBanner>(spec);
}

} // namespace vesk::action
