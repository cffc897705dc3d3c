/*
 * Charges map cells against a running remainder; a request equal to the remainder still passes and
 * leaves 0.
 */
#include "game/stage/cell_budget.h"

#include "foundation/exceptions.h"

#include <string>

namespace vesk::action::stage {

void CellBudget::take(std::int64_t cells, std::u16string_view path) {
    if (cells > left) {
        throw zolt::excp::IOException((u"マップの合計が大きすぎます。：" + std::u16string(path)).c_str());
    }
    left -= cells;
}

} // namespace vesk::action::stage
