/*
 * Registers the game's six scenes under the numbers 1 to 6. Settings and player data are handed
 * over by address, so both must outlive the scenes. The prologue and the epilogue share one class
 * and differ only in their script path.
 */
#include "game/app/main_routine.h"

#include "adventure/adventure_scene.h"
#include "game/action/action_scene.h"
#include "game/action/herb_parts.h"
#include "game/config/easy_config_scene.h"
#include "game/menu/easy_menu_scene.h"
#include "graphics/scene/logo_scene.h"
#include "graphics/scene/scene_manager.h"

#include <memory>

namespace vesk {

void registerGameScenes(zolt::dxt::SceneManager& manager, GameSettings& settings,
                        action::data::PlayerData& playerData) {
    manager.addScene(1, std::make_unique<zolt::dxt::scene::LogoScene>(&manager));
    manager.addScene(2, std::make_unique<menu::EasyMenuScene>(&manager, &settings));
    manager.addScene(3, std::make_unique<config::EasyConfigScene>(&manager, &settings));
    manager.addScene(4, std::make_unique<kova::adv::AdventureScene>(&manager, u"script/prolog.dat"));
    auto stage = std::make_unique<action::ActionSceneHerb>(&manager, &settings, &playerData);
    // The parts are set while this function still owns the stage; the move below leaves the local
    // pointer null.
    stage->setParts(std::make_unique<action::HerbParts>());
    manager.addScene(5, std::move(stage));
    manager.addScene(6, std::make_unique<kova::adv::AdventureScene>(&manager, u"script/epilogue.dat"));
}

} // namespace vesk
