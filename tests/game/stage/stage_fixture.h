// The stage tests' world: map files written as text from a few cells, a scene that keeps the phase word
// and a real effect layer, and objects that record what the stage does with them.
#pragma once

#include "adventure/effects/effect_layer.h"
#include "game/action/scene_link.h"
#include "game/stage/stage_data.h"
#include "game/stage/stage_objects.h"
#include "tests/game/stage/map_fixture.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vesk::action::stage::test {

// The phase word and the effect layer as the action scene keeps them.
class RecordingScene final : public SceneControl {
public:
    explicit RecordingScene(platform::gfx::Device& device) {
        layer.init(device);
        layer.setSize(800, 600);
    }
    std::int32_t getPhase() const override { return phase; }
    void setPhase(std::int32_t value) override { phase = value; }
    void startEffect(std::unique_ptr<kova::adv::effect::ShiftEffect> effect) override {
        if (effect->isIn()) {
            phase ^= PHASE_EFFECT_OUT;
            phase |= PHASE_EFFECT_IN;
        } else {
            phase ^= PHASE_EFFECT_IN;
            phase |= PHASE_EFFECT_OUT;
        }
        layer.setEffect(std::move(effect));
    }
    kova::adv::effect::ShiftEffect* currentEffect() const override { return layer.getEffect(); }
    void setCameraStageSize(std::int32_t width, std::int32_t height) override { stageSize = {width, height}; }
    obj::Camera* getCamera() const override { return camera; }
    void selectSkillBackground(std::int32_t index) override { skillBackgrounds.push_back(index); }

    std::int32_t phase = PHASE_PLAY;
    std::pair<std::int32_t, std::int32_t> stageSize;
    obj::Camera* camera = nullptr;
    std::vector<std::int32_t> skillBackgrounds;
    kova::adv::effect::EffectLayer layer;
};

struct Spawn {
    std::int32_t id;
    std::int32_t x;
    std::int32_t y;
    bool operator==(const Spawn&) const = default;
};

class RecordingObjects final : public StageObjects {
public:
    obj::ObjectManager* getManager() const override { return nullptr; }
    void preloadEnemyKinds() override { ++preloads; }
    void clearMapObjects() override {
        ++clears;
        specialItems.clear();
    }
    void spawnEnemy(std::int32_t id, std::int32_t x, std::int32_t y) override {
        spawns.push_back({id, x, y});
    }
    void addSpecialItem(obj::SpecialItem* item) override { specialItems.push_back(item); }
    void shiftAll(std::int32_t dx, std::int32_t dy) override { shifts.emplace_back(dx, dy); }
    void updateWithoutInput() override { ++quietUpdates; }
    void placePlayer(std::int32_t x, std::int32_t y) override {
        playerX = x;
        playerY = y;
    }
    std::int32_t getPlayerX() const override { return playerX; }
    std::int32_t getPlayerY() const override { return playerY; }
    std::uint8_t getPlayerFacing() const override { return facing; }

    int preloads = 0;
    int clears = 0;
    int quietUpdates = 0;
    std::vector<Spawn> spawns;
    std::vector<obj::SpecialItem*> specialItems;
    std::vector<std::pair<std::int32_t, std::int32_t>> shifts;
    std::int32_t playerX = 0;
    std::int32_t playerY = 0;
    std::uint8_t facing = 1;
};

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
        stage->load(device, u"list.txt");
        return stage;
    }

    // One play frame as the scene runs it: the layer without advance while an effect runs, then the shift.
    bool sceneFrame(StageData& stage) {
        if ((scene.phase & PHASE_EFFECT_OUT) != 0) {
            if (!scene.layer.update(false)) {
                return false;
            }
        } else if ((scene.phase & PHASE_EFFECT_IN) != 0) {
            if (!scene.layer.update(false)) {
                return false;
            }
            scene.phase ^= PHASE_EFFECT_IN;
        }
        if (stage.updateShift()) {
            scene.phase = PHASE_PLAY;
            return true;
        }
        return false;
    }

    RecordingScene scene{device};
    SceneLink link{&scene};
    RecordingObjects objects;
};

} // namespace vesk::action::stage::test
