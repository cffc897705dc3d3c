// vesk::action::stage::CellBudget: the grid cells that the maps of one stage may hold together, taken by
// each map as its header is read, before any of its layers is made.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk::action::stage {

class CellBudget {
public:
    explicit CellBudget(std::int64_t cells) : left(cells) {}

    // Takes the cells of the map of the path: IOException "マップの合計が大きすぎます。：" and the path
    // when they are more than are left, and then nothing is taken.
    void take(std::int64_t cells, std::u16string_view path);
    std::int64_t remaining() const { return left; }

private:
    std::int64_t left;
};

} // namespace vesk::action::stage
