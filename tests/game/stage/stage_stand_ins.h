// The action scene and its objects as the stage sees them, without the scene: a scene that keeps the
// phase word and a real effect layer, objects that record what the stage does with them (and test the
// move events in a frame without input, as the object manager does), and one play frame of a change
// between maps.
#pragma once

#include "adventure/effects/effect_layer.h"
#include "game/action/scene_control.h"
#include "game/stage/stage_data.h"
#include "game/stage/stage_objects.h"

#include <cstdint>
#include <memory>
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
    // As the object manager's frame without input: the player's move events are tested with up released.
    void updateWithoutInput() override {
        ++quietUpdates;
        if (stage) {
            stage->checkHitMoveEvent(playerX, playerY, false);
        }
    }
    void placePlayer(std::int32_t x, std::int32_t y) override {
        playerX = x;
        playerY = y;
    }
    std::int32_t getPlayerX() const override { return playerX; }
    std::int32_t getPlayerY() const override { return playerY; }
    std::uint8_t getPlayerFacing() const override { return facing; }

    // The stage whose move events the frames without input test; not owned.
    obj::ObjectStage* stage = nullptr;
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

// One play frame as the scene runs it: the layer without advance while an effect runs, then the shift.
inline bool playShiftFrame(RecordingScene& scene, StageData& stage) {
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

} // namespace vesk::action::stage::test
