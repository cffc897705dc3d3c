#include "game/app/main_routine.h"

#include "adventure/adventure_scene.h"
#include "game/config/easy_config_scene.h"
#include "game/menu/easy_menu_scene.h"
#include "graphics/scene/logo_scene.h"
#include "graphics/scene/scene_manager.h"

#include <memory>

namespace vesk {

void registerGameScenes(zolt::dxt::SceneManager& manager, GameSettings& settings) {
    manager.addScene(1, std::make_unique<zolt::dxt::scene::LogoScene>(&manager));
    manager.addScene(2, std::make_unique<menu::EasyMenuScene>(&manager, &settings));
    manager.addScene(3, std::make_unique<config::EasyConfigScene>(&manager, &settings));
    manager.addScene(4, std::make_unique<kova::adv::AdventureScene>(&manager, u"script/prolog.dat"));
}

} // namespace vesk
