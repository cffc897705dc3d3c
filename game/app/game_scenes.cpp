#include "game/app/main_routine.h"

#include "graphics/scene/logo_scene.h"
#include "graphics/scene/scene_manager.h"

#include <memory>

namespace vesk {

void registerGameScenes(zolt::dxt::SceneManager& manager, GameSettings&) {
    manager.addScene(1, std::make_unique<zolt::dxt::scene::LogoScene>(&manager));
}

} // namespace vesk
