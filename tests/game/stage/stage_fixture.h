// The stage tests' world: map files written as text from a few cells, with the scene and the objects of
// stage_stand_ins.h.
#pragma once

#include "game/action/scene_link.h"
#include "game/stage/stage_data.h"
#include "tests/game/stage/map_fixture.h"
#include "tests/game/stage/stage_stand_ins.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vesk::action::stage::test {

// A map of 32 x 32 cells with the non-zero cells of its move-event and enemy layers.
struct MapSpec {
    int id = 1;
    int cols = 4;
    int rows = 4;
    std::map<std::pair<int, int>, int> moveEvents;
    std::map<std::pair<int, int>, int> enemies;
    std::string chips = "image/chips.png";
};

using Cells = std::map<std::pair<int, int>, int>;

inline MapSpec mapSpec(int id, int cols = 4, int rows = 4, Cells moveEvents = {}, Cells enemies = {}) {
    return {id, cols, rows, std::move(moveEvents), std::move(enemies), "image/chips.png"};
}

inline std::vector<std::string> layerLines(const std::string& kind, const MapSpec& spec,
                                           const std::map<std::pair<int, int>, int>& cells) {
    std::vector<std::string> lines{"layer:" + kind + ",1," + spec.chips};
    for (int row = 0; row < spec.rows; ++row) {
        std::string line;
        for (int col = 0; col < spec.cols; ++col) {
            const auto found = cells.find({col, row});
            line += (col ? "," : "") + std::to_string(found == cells.end() ? 0 : found->second);
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> mapLines(const MapSpec& spec) {
    std::vector<std::string> lines{std::to_string(spec.cols) + "," + std::to_string(spec.rows) + ",32,32,0,0",
                                   "ID:" + std::to_string(spec.id)};
    for (const auto& part :
         {layerLines("move_event", spec, spec.moveEvents), layerLines("enemy", spec, spec.enemies)}) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

class StageFixture : public MapFixture {
protected:
    StageFixture() { writePicture("image/chips.png"); }

    // Writes the maps and a stage list naming them in order, then loads the stage.
    template <class Stage> std::unique_ptr<Stage> loadStage(const std::vector<MapSpec>& specs) {
        std::vector<std::string> list;
        for (const MapSpec& spec : specs) {
            const std::string name = "maps/map" + std::to_string(spec.id) + ".txt";
            writeTextFile(name, mapLines(spec));
            list.push_back(name);
        }
        writeTextFile("list.txt", list);
        auto stage = std::make_unique<Stage>(800, 600);
        stage->sceneLink = &link;
        stage->objects = &objects;
        objects.stage = stage.get();
        stage->load(device, u"list.txt");
        return stage;
    }

    // One play frame as the scene runs it: the layer without advance while an effect runs, then the shift.
    bool sceneFrame(StageData& stage) { return playShiftFrame(scene, stage); }

    RecordingScene scene{device};
    SceneLink link{&scene};
    RecordingObjects objects;
};

} // namespace vesk::action::stage::test
