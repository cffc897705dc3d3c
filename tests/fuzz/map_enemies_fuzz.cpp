// A map file entered as the game enters it: read into the herb stage, its enemies made by the game's
// own factory and placed by the stage, then run by the object manager on the map's terrain while the
// player stands at places spread over the map, so that the enemies wake, think, move, attack and are
// drawn.
#include "game/action/herb_parts.h"
#include "game/action/managed_objects.h"
#include "game/action/player_data.h"
#include "game/action/scene_link.h"
#include "game/action/texture_cache.h"
#include "game/stage/herb_stage.h"
#include "graphics/draw/direct_graphics.h"
#include "tests/fuzz/fuzz_world.h"
#include "tests/game/stage/stage_stand_ins.h"

namespace {

using vesk::action::stage::Map;

constexpr int placesPerSide = 3;
constexpr int framesPerPlace = 12;

void playAt(vesk::action::ManagedObjects& objects, zolt::dxt::DirectGraphics& graphics, std::int32_t x,
            std::int32_t y) {
    objects.placePlayer(x, y);
    // As in the scene, an exit to a map the stage does not have fails its frame only.
    for (int frame = 0; frame < framesPerPlace; ++frame) {
        vesk::fuzz::expectingFrameworkErrors([&] { objects.update(nullptr); });
    }
    graphics.startSprite();
    objects.draw(graphics);
    graphics.endSprite();
    graphics.endFrame();
}

void play(platform::gfx::Device& device) {
    vesk::action::stage::test::RecordingScene scene{device};
    vesk::action::SceneLink link{&scene};
    vesk::action::TextureCache pictures;
    vesk::action::data::PlayerData playerData;
    vesk::action::stage::HerbStage stage(800, 600);
    vesk::action::ManagedObjects objects({&pictures, nullptr, &playerData, &stage, &link, nullptr, 800, 600},
                                         std::make_unique<vesk::action::HerbObjectFactory>());
    stage.sceneLink = &link;
    stage.objects = &objects;
    stage.pictures = &pictures;
    stage.load(device, u"data/fuzz_enemies_stage.txt");
    objects.createPlayerAndLoad(device);
    stage.enterMap();
    objects.setCameraStageSize(stage.getMapWidth(), stage.getMapHeight());
    objects.resetPlayer(stage.getStartX(), stage.getStartY());
    const Map& map = *stage.getCurrentMap();
    zolt::dxt::DirectGraphics graphics{&device};
    for (int i = 0; i <= placesPerSide; ++i) {
        for (int j = 0; j <= placesPerSide; ++j) {
            playAt(objects, graphics, map.getPixelWidth() * i / placesPerSide,
                   map.getPixelHeight() * j / placesPerSide);
        }
    }
    objects.clearForRestart();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.useStandInPictures();
    static const std::string list = "data/fuzz_enemies_map.dat\n";
    world.writeFile("data/fuzz_enemies_stage.txt", reinterpret_cast<const std::uint8_t*>(list.data()),
                    list.size());
    world.writeFile("data/fuzz_enemies_map.dat", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] { play(world.device()); });
    world.forgetRecords();
    return 0;
}
