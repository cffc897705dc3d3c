// vesk::action::stage::StageData: the stage of the action scene: the maps of the stage list, the map
// shown, the restart point, the enemies spawned on entering a map, and the changes between maps through
// exits and doors of the move-event layer.
#pragma once

#include "game/objects/object_stage.h"
#include "game/stage/map.h"
#include "game/stage/shift/map_shifter.h"
#include "game/stage/shift/shifter.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk::action {
struct SceneLink;
class TextureCache;
} // namespace vesk::action

namespace vesk::action::stage {

class StageObjects;

// How far the stage has come: what a stage built anew after a device reset takes over.
struct StageProgress {
    std::int32_t mapId = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t startMapId = 0;
    bool doorsLocked = false;
    // The numbers the stage gives the items the player has gathered.
    std::vector<int> gathered;
};

class StageData : public obj::ObjectStage {
public:
    static constexpr std::int32_t START_X = 32;
    static constexpr std::int32_t START_Y = 526;
    static constexpr std::int32_t START_MAP_ID = 1;
    // The step of the fading map changes' transitions.
    static constexpr int SHIFT_EFFECT_STEP = 25;
    // The cells the maps of a stage may have together: four maps of the largest size, thirty times the
    // herb stage's ten maps (8 640 cells), every layer of them all within 7 MiB. Without it a list that
    // names a large map over and over would claim that map's memory once for every line.
    static constexpr std::int64_t CELL_BUDGET = 4 * Map::MAX_CELLS;

    StageData(std::int32_t screenWidth, std::int32_t screenHeight);
    StageData(const StageData&) = delete;
    StageData& operator=(const StageData&) = delete;
    ~StageData() override;

    // Reads the stage list and every existing map it names, each picture loaded once into the
    // pictures cache (or, without one, a cache kept for the load); the first map becomes current.
    // FileNotFoundException for a missing list; IOException when it names no existing map, and from
    // the map reader for the map whose cells would take the stage past CELL_BUDGET.
    void load(platform::gfx::Device& device, const char16_t* path);
    void enterMap();
    void enterStartMap();
    // Completes a change of maps in progress at once: the target map entered, the player at its
    // entry point.
    void finishShift();
    StageProgress progress() const;
    // After load, in place of entering the first map: the progress taken over and its map entered.
    // An unknown map id enters the first map.
    void resume(const StageProgress& progress);
    void spawnEnemies();
    // A door is taken with up held (doorsAllowed), but not again until up has been released after the
    // last door change. While a change runs nothing is tested, and up is not taken for released.
    bool checkHitMoveEvent(std::int32_t x, std::int32_t y, bool doorsAllowed) override;
    bool updateShift();

    Map* getCurrentMap() const override { return currentMap; }
    shift::Shifter* getShifter() const { return shifter.get(); }
    // The scrolling change in progress, or null (none, or a fading change).
    shift::MapShifter* getScrollingShifter() const;
    // The first map of the id, or null.
    Map* findMap(std::int32_t id) const;
    std::size_t mapCount() const { return maps.size(); }
    Map* mapAt(std::size_t index) const { return maps[index].get(); }
    std::int32_t getMapWidth() const { return mapWidth; }
    std::int32_t getMapHeight() const { return mapHeight; }
    std::int32_t getStartX() const { return startX; }
    std::int32_t getStartY() const { return startY; }
    std::int32_t getStartMapId() const { return startMapId; }

    // Not owned; set by the action scene.
    SceneLink* sceneLink = nullptr;
    StageObjects* objects = nullptr;
    TextureCache* pictures = nullptr;

protected:
    virtual void mapChanged(std::int32_t, std::int32_t) {}
    virtual bool useEffectShift(std::int32_t, std::int32_t) { return false; }
    virtual void stageLoaded(platform::gfx::Device& device) = 0;
    virtual void mapEntered() {}
    virtual std::vector<int> gatheredItems() const { return {}; }
    virtual void markGathered(const std::vector<int>&) {}

    std::int32_t screenWidth;
    std::int32_t screenHeight;
    std::int32_t mapWidth = 0;
    std::int32_t mapHeight = 0;
    std::int32_t startX = START_X;
    std::int32_t startY = START_Y;
    std::int32_t startMapId = START_MAP_ID;
    Map* currentMap = nullptr;

private:
    struct Exit;

    void takeMapSize();
    bool classifyExit(std::int32_t x, std::int32_t y, bool doorsAllowed, const Map& target, Exit& exit) const;
    void placeEdgeEntry(const Map& target, std::int32_t value, Exit& exit) const;
    std::unique_ptr<shift::Shifter> makeScrollingShifter(Map& target, const Exit& exit);
    std::unique_ptr<shift::Shifter> makeEffectShifter(Map& target, const Exit& exit) const;
    std::int32_t horizontalCameraX(std::int32_t x, std::int32_t mapPixelWidth) const;
    int horizontalClass(std::int32_t x, std::int32_t mapPixelWidth) const;
    std::int32_t verticalCameraY(std::int32_t y, std::int32_t mapPixelHeight) const;
    int verticalClass(std::int32_t y, std::int32_t mapPixelHeight) const;
    void switchToTarget();

    std::unique_ptr<shift::Shifter> shifter;
    std::unique_ptr<shift::ScreenSize> screenSize;
    bool doorsLocked = false;
    std::vector<std::unique_ptr<Map>> maps;
};

} // namespace vesk::action::stage
