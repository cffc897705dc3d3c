// vesk::action::stage::MapLayer: one grid layer of a map (terrain, enemies, move events or chips to draw),
// with the footing layer's block ids.
#pragma once

#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zolt::dxt {
class DirectGraphics;
}

namespace vesk::action::stage {

// Block ids of the footing layer.
inline constexpr std::int32_t BLOCK_EMPTY = 0;
// Stands on its top edge; passed from below and dropped through.
inline constexpr std::int32_t BLOCK_ONE_WAY = 1;
// Floor, wall and ceiling.
inline constexpr std::int32_t BLOCK_SOLID = 2;
// Floor slopes 3 to 8, ceiling slopes 9 to 14.
inline constexpr std::int32_t BLOCK_SLOPE_FIRST = 3;
inline constexpr std::int32_t BLOCK_SLOPE_LAST = 8;
inline constexpr std::int32_t BLOCK_CEILING_FIRST = 9;
inline constexpr std::int32_t BLOCK_CEILING_LAST = 14;

class MapLayer {
public:
    // Every cell 0; a non-positive size gives a layer without cells.
    MapLayer(bool drawable, std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t cols,
             std::int32_t rows);
    MapLayer(const MapLayer&) = delete;
    MapLayer& operator=(const MapLayer&) = delete;

    // The value at (col, row), or -1 outside the layer.
    std::int32_t cell(std::int32_t col, std::int32_t row) const;
    // IllegalArgumentException naming the column ("i") or the row ("j") outside the layer.
    void setCell(std::int32_t col, std::int32_t row, std::int32_t value);
    void setScroll(std::int32_t x, std::int32_t y);
    // Draws the visible window of chips at the scroll; nothing for a data layer or without chips.
    // SpriteNotBeginException when no sprite pass is open.
    void draw(zolt::dxt::DirectGraphics& graphics) const;

    void setChipTexture(std::unique_ptr<zolt::dxt::material::Texture> texture);
    zolt::dxt::material::Texture* getChipTexture() const { return chipTexture.get(); }
    bool isDrawable() const { return drawable; }
    std::int32_t getCols() const { return cols; }
    std::int32_t getRows() const { return rows; }
    std::int32_t getScrollX() const { return scrollX; }
    std::int32_t getScrollY() const { return scrollY; }

private:
    bool contains(std::int32_t col, std::int32_t row) const;
    void drawChip(zolt::dxt::DirectGraphics& graphics, std::int32_t chip, std::int32_t x,
                  std::int32_t y) const;

    bool drawable;
    std::int32_t screenWidth;
    std::int32_t screenHeight;
    std::int32_t cols;
    std::int32_t rows;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    // Column by column: the cell (col, row) is cells[col * rows + row].
    std::vector<std::int32_t> cells;
    std::unique_ptr<zolt::dxt::material::Texture> chipTexture;
};

} // namespace vesk::action::stage
