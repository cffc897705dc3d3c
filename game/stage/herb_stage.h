// vesk::action::stage::HerbStage: the stage of the game: two checkpoints, fading between maps 4 and 5,
// and the five herbs that clear it, where its layout puts them.
#pragma once

#include "game/objects/collected_item.h"
#include "game/stage/herb_stage_layout.h"
#include "game/stage/stage_data.h"

#include <memory>
#include <vector>

namespace vesk::action::stage {

struct HerbPlacement {
    std::int32_t mapId = 0;
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::unique_ptr<obj::MedicinalHerb> herb;
};

class HerbStage final : public StageData {
public:
    static constexpr int HERB_COUNT = static_cast<int>(HERB_CELLS.size());

    HerbStage(std::int32_t screenWidth, std::int32_t screenHeight) : StageData(screenWidth, screenHeight) {}
    ~HerbStage() override;

    const std::vector<HerbPlacement>& getPlacements() const { return placements; }

protected:
    void mapChanged(std::int32_t fromId, std::int32_t toId) override;
    bool useEffectShift(std::int32_t fromId, std::int32_t toId) override;
    void stageLoaded(platform::gfx::Device& device) override;
    void mapEntered() override;
    // The herbs by their number, 0 to 4.
    std::vector<int> gatheredItems() const override;
    void markGathered(const std::vector<int>& numbers) override;

private:
    std::vector<HerbPlacement> placements;
};

} // namespace vesk::action::stage
