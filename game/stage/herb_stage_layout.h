// vesk::action::stage herb stage layout: the cells where the herb stage grows its five herbs and the
// checkpoints where a restart after a miss begins. The one table of them: the stage places its herbs
// by it, and the content build checks the herb marks of the map sources against it.
#pragma once

#include <array>
#include <cstdint>

namespace vesk::action::stage {

struct HerbCell {
    std::int32_t mapId;
    std::int32_t col;
    std::int32_t row;
};

inline constexpr std::array<HerbCell, 5> HERB_CELLS = {
    {{1, 17, 5}, {3, 16, 8}, {6, 10, 16}, {8, 14, 2}, {10, 15, 3}}};

// Crossing from one map into the other makes (x, y) of the second the restart point.
struct Checkpoint {
    std::int32_t fromId;
    std::int32_t toId;
    std::int32_t x;
    std::int32_t y;
};

inline constexpr std::array<Checkpoint, 2> CHECKPOINTS = {{{4, 5, 32, 526}, {5, 6, 32, 1038}}};

} // namespace vesk::action::stage
