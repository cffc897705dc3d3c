/*
 * Creates the herbs once at stage load and hands those of the current map to the object manager on
 * entry. The stage owns them, and a herb's position in placements is the number that gatheredItems
 * returns and markGathered accepts. MS_DEAD marks a gathered herb.
 */
#include "game/stage/herb_stage.h"

#include "game/objects/object_kind.h"
#include "game/stage/herb_stage_layout.h"
#include "game/stage/stage_objects.h"

namespace vesk::action::stage {
namespace {

constexpr obj::HitRect HERB_RECT{0, 2, -11, 11, -10, 10};

} // namespace

HerbStage::~HerbStage() = default;

void HerbStage::mapChanged(std::int32_t fromId, std::int32_t toId) {
    for (const Checkpoint& checkpoint : CHECKPOINTS) {
        // Crossing from 4 to 5 moves the restart to (32, 526) on map 5; going back from 5 to 4
        // matches no entry and keeps it.
        if (checkpoint.fromId == fromId && checkpoint.toId == toId) {
            startX = checkpoint.x;
            startY = checkpoint.y;
            startMapId = toId;
        }
    }
}

bool HerbStage::useEffectShift(std::int32_t fromId, std::int32_t toId) {
    return (fromId == 4 && toId == 5) || (fromId == 5 && toId == 4);
}

void HerbStage::stageLoaded(platform::gfx::Device& device) {
    // Clearing destroys the earlier herbs, so gathered numbers must be marked after this has run.
    placements.clear();
    for (const HerbCell& cell : HERB_CELLS) {
        auto herb = std::make_unique<obj::MedicinalHerb>();
        herb->hitRects = {HERB_RECT};
        herb->manager = objects ? objects->getManager() : nullptr;
        if (herb->manager) {
            herb->loadTexture(device);
        }
        herb->setupSprite();
        placements.push_back({cell.mapId, cell.col, cell.row, std::move(herb)});
    }
}

void HerbStage::mapEntered() {
    for (HerbPlacement& placement : placements) {
        obj::MedicinalHerb& herb = *placement.herb;
        if (placement.mapId != currentMap->getId() || herb.hasFlags(obj::MS_DEAD)) {
            continue;
        }
        herb.manager = objects ? objects->getManager() : nullptr;
        // Half a cell is added to reach the centre: column 17 with cells 32 wide gives 544 + 16 =
        // 560.
        herb.x = placement.col * currentMap->getCellWidth() + (currentMap->getCellWidth() >> 1);
        herb.y = placement.row * currentMap->getCellHeight() + (currentMap->getCellHeight() >> 1);
        herb.setupSprite();
        if (objects) {
            objects->addSpecialItem(&herb);
        }
    }
}

std::vector<int> HerbStage::gatheredItems() const {
    std::vector<int> numbers;
    for (std::size_t number = 0; number < placements.size(); ++number) {
        if (placements[number].herb->hasFlags(obj::MS_DEAD)) {
            numbers.push_back(static_cast<int>(number));
        }
    }
    return numbers;
}

void HerbStage::markGathered(const std::vector<int>& numbers) {
    for (const int number : numbers) {
        // Numbers outside the list are ignored, so marking before the herbs exist has no effect.
        if (number >= 0 && static_cast<std::size_t>(number) < placements.size()) {
            placements[static_cast<std::size_t>(number)].herb->flags = obj::MS_DEAD;
        }
    }
}

} // namespace vesk::action::stage
