/*
 * Stores a grid of cell values and, for a drawable layer, paints the part of it that the scroll
 * brings on screen. Reading outside the grid yields -1 while writing there throws, so queries may
 * probe past the border but a loader may not. In draw() a positive value is a chip number, 0
 * leaves a gap and a negative value skips rows.
 */
#include "game/stage/map_layer.h"

#include "foundation/exceptions.h"
#include "foundation/zstring.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>
#include <string>

namespace vesk::action::stage {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

// cells is sized from the clamped members, not the parameters, so cols and rows must stay declared
// before it; a negative size would otherwise become a huge one.
MapLayer::MapLayer(bool drawable, std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t cols,
                   std::int32_t rows)
    : drawable(drawable), screenWidth(screenWidth), screenHeight(screenHeight), cols(std::max(cols, 0)),
      rows(std::max(rows, 0)),
      cells(static_cast<std::size_t>(this->cols) * static_cast<std::size_t>(this->rows)) {}

bool MapLayer::contains(std::int32_t col, std::int32_t row) const {
    return col >= 0 && col < cols && row >= 0 && row < rows;
}

std::int32_t MapLayer::cell(std::int32_t col, std::int32_t row) const {
    if (!contains(col, row)) {
        return -1;
    }
    return cells[static_cast<std::size_t>(col) * static_cast<std::size_t>(rows) +
                 static_cast<std::size_t>(row)];
}

void MapLayer::setCell(std::int32_t col, std::int32_t row, std::int32_t value) {
    if (col < 0 || col >= cols) {
        throw zolt::excp::IllegalArgumentException((u"iの値が範囲外です。：" + zolt::decimal(col)).c_str());
    }
    if (row < 0 || row >= rows) {
        throw zolt::excp::IllegalArgumentException((u"jの値が範囲外です。：" + zolt::decimal(row)).c_str());
    }
    cells[static_cast<std::size_t>(col) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(row)] =
        value;
}

void MapLayer::setScroll(std::int32_t x, std::int32_t y) {
    scrollX = x;
    scrollY = y;
}

void MapLayer::setChipTexture(std::unique_ptr<Texture> texture) {
    chipTexture = std::move(texture);
}

void MapLayer::drawChip(DirectGraphics& graphics, std::int32_t chip, std::int32_t x, std::int32_t y) const {
    chipTexture->advanceFrame(-1);
    chipTexture->advanceFrame(chip);
    graphics.drawTexture(chipTexture.get(), x, y);
}

void MapLayer::draw(DirectGraphics& graphics) const {
    if (!drawable || !chipTexture) {
        return;
    }
    const std::int32_t cw = chipTexture->getCellWidth();
    const std::int32_t ch = chipTexture->getCellHeight();
    if (cw <= 0 || ch <= 0) {
        return;
    }
    const std::int32_t c0 = scrollX / cw;
    const std::int32_t rx = scrollX % cw;
    const std::int32_t r0 = scrollY / ch;
    const std::int32_t ry = scrollY % ch;
    // With cw = 32, scrollX = 70 and a screen of 640, c0 is 2, rx is 6 and cEnd is at most 23: the
    // first chip is drawn at -6 and the last at 634, so both partly visible columns are covered.
    const std::int32_t cEnd = std::min((screenWidth + scrollX) / cw + 1, cols);
    const std::int32_t rEnd = std::min((screenHeight + scrollY) / ch + 1, rows);
    for (std::int32_t r = r0, sr = 0; r < rEnd; ++r, ++sr) {
        for (std::int32_t c = c0, sc = 0; c < cEnd; ++c, ++sc) {
            if (c < 0 || r < 0) {
                continue;
            }
            const std::int32_t v = cell(c, r);
            if (v > 0) {
                drawChip(graphics, v, sc * cw - rx, sr * ch - ry);
            } else if (v < 0) {
                // A negative cell -k ends its row and hides the next k - 1 rows as well.
                r += -v - 1;
                // sr moves along with r, or the rows below would be drawn too high. A cell of -3
                // adds 2 here and the loop adds 1, so drawing goes on three rows down.
                sr += -v - 1;
                break;
            }
        }
    }
}

} // namespace vesk::action::stage
