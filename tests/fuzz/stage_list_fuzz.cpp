// The stage list read by the game's stage (with the content build's maps it names), each of its maps
// entered, and the player walked through every exit and door found: along the map's edges and onto each
// move-event cell, each change between maps played to its end.
#include "game/action/scene_link.h"
#include "game/stage/herb_stage.h"
#include "tests/fuzz/fuzz_world.h"
#include "tests/game/stage/stage_stand_ins.h"

#include <vector>

namespace {

using vesk::action::stage::Map;
using vesk::action::stage::test::RecordingObjects;
using vesk::action::stage::test::RecordingScene;

constexpr int framesPerChange = 300;
constexpr int placesPerMap = 48;

struct Place {
    std::int32_t x;
    std::int32_t y;
};

// The middles of the move-event cells, then points along the four edges.
std::vector<Place> placesToWalk(const Map& map) {
    std::vector<Place> places;
    for (std::int32_t row = 0; row < map.getRows() && places.size() < placesPerMap / 2; ++row) {
        for (std::int32_t col = 0; col < map.getCols() && places.size() < placesPerMap / 2; ++col) {
            if (map.moveEventCell(col, row) != 0) {
                places.push_back({col * map.getCellWidth() + map.getCellWidth() / 2,
                                  row * map.getCellHeight() + map.getCellHeight() / 2});
            }
        }
    }
    const std::int32_t width = map.getPixelWidth();
    const std::int32_t height = map.getPixelHeight();
    for (int i = 1; i <= 6; ++i) {
        places.push_back({1, height * i / 7});
        places.push_back({width - 2, height * i / 7});
        places.push_back({width * i / 7, 1});
        places.push_back({width * i / 7, height - 2});
    }
    return places;
}

void walk(vesk::action::stage::HerbStage& stage, RecordingScene& scene, RecordingObjects& objects) {
    const Map* map = stage.getCurrentMap();
    if (!map) {
        return;
    }
    for (const Place& place : placesToWalk(*map)) {
        objects.placePlayer(place.x, place.y);
        if (!stage.checkHitMoveEvent(place.x, place.y, true)) {
            continue;
        }
        for (int frame = 0; frame < framesPerChange; ++frame) {
            if (vesk::action::stage::test::playShiftFrame(scene, stage)) {
                break;
            }
        }
    }
}

void play(platform::gfx::Device& device) {
    RecordingScene scene{device};
    vesk::action::SceneLink link{&scene};
    RecordingObjects objects;
    vesk::action::stage::HerbStage stage(800, 600);
    stage.sceneLink = &link;
    stage.objects = &objects;
    stage.load(device, u"data/fuzz_stage.dat");
    stage.enterMap();
    for (std::size_t i = 0; i < stage.mapCount(); ++i) {
        walk(stage, scene, objects);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.useStandInPictures();
    world.linkData({"data"});
    world.writeFile("data/fuzz_stage.dat", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] { play(world.device()); });
    world.forgetRecords();
    return 0;
}
