/*
 * Supplies the action scene with the concrete classes of the herb stage. createObjects gives a
 * fresh HerbObjectFactory to ManagedObjects, which passes it on to its object manager, so the
 * choice of player and enemy classes stays in this one place.
 */
#include "game/action/herb_parts.h"

#include "game/action/action_hud.h"
#include "game/action/managed_objects.h"
#include "game/objects/centipede.h"
#include "game/objects/evil_spirit.h"
#include "game/objects/kaya32.h"
#include "game/objects/killer_bee.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"

namespace vesk::action {

std::unique_ptr<obj::Player> HerbObjectFactory::createPlayer() {
    return std::make_unique<obj::Kaya32>();
}

std::unique_ptr<obj::Enemy> HerbObjectFactory::createEnemy(std::int32_t id) {
    switch (id) {
    case obj::ENEMY_SLIME1:
        return std::make_unique<obj::Slime1>();
    case obj::ENEMY_KILLER_BEE:
        return std::make_unique<obj::KillerBee>();
    case obj::ENEMY_SNAKE:
        return std::make_unique<obj::Snake>();
    case obj::ENEMY_CENTIPEDE:
        return std::make_unique<obj::Centipede>();
    // An unknown id is answered with null, not an exception, so the result must be tested before
    // use.
    default:
        return nullptr;
    }
}

void HerbObjectFactory::loadSpiritTextures(obj::ObjectManager& manager, platform::gfx::Device& device) {
    obj::EvilSpirit spirit;
    // loadTextures gets no manager argument, so the spirit must carry it before the call. The
    // spirit is a local and ends with this method.
    spirit.manager = &manager;
    obj::EvilSpirit::loadTextures(device, spirit);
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
