/*
 * Answers where a body may move on a grid of cells and draws the grid's layers over a background.
 * The footing layer holds block ids for walls, floors and slopes, and the move event layer holds
 * exits and doors. Positions are pixels with y growing downward, and dividing by the cell size
 * gives the column and row. The horizontal and vertical tests return a corrected coordinate, while
 * the floor tests return a surface y or -1 for none. setGrid must come first, since the sizes it
 * stores serve all these calculations.
 */
#include "game/stage/map.h"

#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "foundation/zstring.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>
#include <optional>

namespace vesk::action::stage {

using obj::WorldRect;
using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

Map::Map(std::int32_t screenWidth, std::int32_t screenHeight)
    : screenWidth(screenWidth), screenHeight(screenHeight) {}

Map::~Map() = default;

void Map::setGrid(std::int32_t newCols, std::int32_t newRows, std::int32_t newCellWidth,
                  std::int32_t newCellHeight) {
    cols = newCols;
    rows = newRows;
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
    // The pixel sizes are kept in step with the grid here: 40 columns of 32 pixels give 1280,
    // which the scroll limits and edge tests use.
    pixelWidth = cols * cellWidth;
    pixelHeight = rows * cellHeight;
}

void Map::setLayer(LayerKind kind, std::unique_ptr<MapLayer> layer) {
    // A new layer takes over the current scroll, so layers may be set after scrolling. Passing
    // null removes the layer of that kind.
    if (layer) {
        layer->setScroll(scrollX, scrollY);
    }
    layers[static_cast<int>(kind)] = std::move(layer);
}

void Map::setBackground(std::unique_ptr<Texture> texture) {
    background = std::move(texture);
}

std::int32_t Map::footingCell(std::int32_t col, std::int32_t row) const {
    const MapLayer* layer = getLayer(LayerKind::footing);
    // A missing layer reads as -1, which the tests for ids above 0 treat as nothing there.
    return layer ? layer->cell(col, row) : -1;
}

std::int32_t Map::moveEventCell(std::int32_t col, std::int32_t row) const {
    const MapLayer* layer = getLayer(LayerKind::moveEvent);
    return layer ? layer->cell(col, row) : -1;
}

// ---- Drawing and scrolling ----

void Map::draw(DirectGraphics& graphics) {
    try {
        if (background && backgroundVisible) {
            graphics.centerOrigin = false;
            graphics.drawTexture(background.get(), 0, 0);
        }
        // Layers are drawn in LayerKind order, so a later kind covers an earlier one.
        for (const auto& layer : layers) {
            if (layer) {
                layer->draw(graphics);
            }
        }
    } catch (const zolt::dxt::material::SpriteNotBeginException& error) {
        zolt::util::ZMessageBox::error(u"Map::draw()", error.getMessage());
    }
}

void Map::setScroll(std::int32_t x, std::int32_t y) {
    // With a map 1280 wide and a screen of 800, the limit is 480: 500 becomes 480 and -5 becomes
    // 0.
    if (x > pixelWidth - screenWidth) {
        x = pixelWidth - screenWidth;
    } else if (x < 0) {
        x = 0;
    }
    if (y > pixelHeight - screenHeight) {
        y = pixelHeight - screenHeight;
    } else if (y < 0) {
        y = 0;
    }
    setScrollUnclamped(x, y);
}

void Map::setScrollUnclamped(std::int32_t x, std::int32_t y) {
    scrollX = x;
    scrollY = y;
    passScrollToLayers();
}

void Map::passScrollToLayers() {
    for (const auto& layer : layers) {
        if (layer) {
            layer->setScroll(scrollX, scrollY);
        }
    }
}

// ---- Move events ----

MoveEvent Map::getMoveEvent(std::int32_t x, std::int32_t y, bool doorsAllowed) const {
    if (cellWidth <= 0 || cellHeight <= 0) {
        return {};
    }
    const std::int32_t col = x / cellWidth;
    const std::int32_t row = y / cellHeight;
    // Doors count just inside the outer ring of cells; the ring itself is left to the edge tests
    // below.
    if (doorsAllowed && col > 0 && col < cols - 1 && row > 0 && row < rows - 1) {
        return {moveEventCell(col, row), col, row};
    }
    // Beyond the right edge the division already gives a column past the last. With 40 columns of
    // 32, x = 1281 gives column 40, so col - 1 reads column 39.
    if (x > pixelWidth && moveEventCell(cols - 1, row) > 0) {
        return {moveEventCell(col - 1, row), cols - 1, row};
    }
    if (x <= 0 && moveEventCell(0, row) > 0) {
        return {moveEventCell(0, row), 0, row};
    }
    if (y > pixelHeight && moveEventCell(col, rows - 1) > 0) {
        return {moveEventCell(col, row - 1), col, rows - 1};
    }
    if (y <= 0 && moveEventCell(col, 0) > 0) {
        return {moveEventCell(col, 0), col, 0};
    }
    // Event 0 tells the caller that there is no exit here.
    return {0, col, row};
}

std::int32_t Map::edgeCell(int side, std::int32_t index) const {
    // The index is a row on the left and right sides and a column on the top and bottom.
    switch (side) {
    case SIDE_LEFT:
        return moveEventCell(0, index);
    case SIDE_RIGHT:
        return moveEventCell(cols - 1, index);
    case SIDE_TOP:
        return moveEventCell(index, 0);
    default:
        return moveEventCell(index, rows - 1);
    }
}

std::int32_t Map::findEdgeEntry(int side, std::int32_t eventId) const {
    // edgeCell treats any unknown side as the bottom, so a side out of range is turned away first.
    if (side < SIDE_LEFT || side > SIDE_BOTTOM) {
        return -1;
    }
    const std::int32_t length = side == SIDE_LEFT || side == SIDE_RIGHT ? rows : cols;
    // If an event occurs more than once along the side, the lowest index wins.
    for (std::int32_t index = 0; index < length; ++index) {
        if (edgeCell(side, index) == eventId) {
            return index;
        }
    }
    return -1;
}

CellPosition Map::findCell(std::int32_t eventId) const {
    // Columns are searched from the left and each from the top, so the leftmost match wins, then
    // the topmost.
    for (std::int32_t col = 0; col < cols; ++col) {
        for (std::int32_t row = 0; row < rows; ++row) {
            if (moveEventCell(col, row) == eventId) {
                return {col, row};
            }
        }
    }
    return {};
}

// ---- Surface offsets ----

std::int32_t Map::getUpValue(std::int32_t blockId, std::int32_t dx) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    // p is how far a full slope has changed at dx. The result is the distance from the cell's top
    // down to the floor. In a 32 pixel cell at dx = 8, p is 8: ids 3 and 4 give 24 and 8, and the
    // half-steep ids 5 to 8 give 28, 12, 4 and 20.
    const std::int32_t p = w > 0 ? h * dx / w : 0;
    switch (blockId) {
    case 3:
        return h - p;
    case 4:
        return p;
    case 5:
        return h - p / 2;
    case 6:
        return (h - p) >> 1;
    case 7:
        return p >> 1;
    case 8:
        return (h + p) >> 1;
    default:
        // Empty or outside cells have no surface and throw, so callers must check the id first, as
        // findFloor does. Ids of 1 or more without a case above are flat at the cell's top.
        if (blockId < 1) {
            throw zolt::excp::Exception(u"Map::getUpValue()", u"予期しないブロックIDが取得されました。");
        }
        return 0;
    }
}

std::int32_t Map::getCeilingValue(std::int32_t blockId, std::int32_t dx) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    // The same measure for the underside of a block: at dx = 8 in a 32 pixel cell, ids 9 to 14
    // give 8, 24, 4, 20, 28 and 12. Other ids give -1, meaning no slanted ceiling.
    const std::int32_t p = w > 0 ? h * dx / w : 0;
    switch (blockId) {
    case 9:
        return p;
    case 10:
        return h - p;
    case 11:
        return p >> 1;
    case 12:
        return (h + p) >> 1;
    case 13:
        return h - p / 2;
    case 14:
        return (h - p) >> 1;
    default:
        return -1;
    }
}

// ---- Walls and ceilings ----

bool Map::solidOverlap(const WorldRect& rect, std::int32_t col, std::int32_t row) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    // The comparisons are strict, so a body that merely touches the cell does not overlap: a right
    // edge at 64 is clear of a column that starts at 64.
    return footingCell(col, row) == BLOCK_SOLID && rect.leftEdge() < (col + 1) * w &&
           rect.rightEdge() > col * w && rect.topEdge() < (row + 1) * h && rect.bottomEdge() > row * h;
}

std::optional<std::int32_t> Map::holdAtEdges(const WorldRect& rect, std::int32_t x, std::int32_t y,
                                             EdgeCrossing crossing) const {
    if (cellWidth <= 0 || cellHeight <= 0) {
        return std::nullopt;
    }
    // An edge lets the body through only where the exit test takes it to another map: the edge
    // column's move event in the object's row, the cell getMoveEvent reads. Elsewhere, and for bodies
    // that no exit takes, the edge is a wall at every height, above and below the map too.
    const bool throughExits = crossing == EdgeCrossing::atExits;
    const std::int32_t row = y / cellHeight;
    // The shift is the amount by which the body sticks out: a left edge at -3 moves x from 10 to
    // 13.
    if (rect.leftEdge() < 0) {
        return throughExits && moveEventCell(0, row) > 0 ? x : x - rect.leftEdge();
    }
    if (rect.rightEdge() >= pixelWidth) {
        return throughExits && moveEventCell(cols - 1, row) > 0 ? x : x - (rect.rightEdge() - pixelWidth);
    }
    return std::nullopt;
}

std::int32_t Map::collideHorizontal(const WorldRect& rect, std::int32_t newX, std::int32_t y, std::int32_t vx,
                                    EdgeCrossing crossing) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    if (w <= 0 || h <= 0) {
        return newX;
    }
    const std::int32_t L = rect.leftEdge();
    const std::int32_t T = rect.topEdge();
    const std::int32_t B = rect.bottomEdge();
    const std::int32_t W = rect.right - rect.left;
    const std::int32_t H = rect.bottom - rect.top;
    const std::int32_t colL = L / w;
    const std::int32_t remL = L % w;
    const std::int32_t rowT = T / h;
    const bool topInside = T % h > 0;
    const std::int32_t rowB = B / h;
    // This is the furthest column the body might reach, not always one it does. With w = 32, L =
    // 66 and W = 26 it is column 3, though the right edge is at 92; solidOverlap then rejects it.
    const std::int32_t colR = colL + W / w - (W % w == 0 ? 1 : 0) + 1;
    const std::int32_t hc = H / h + 1;
    // A held body skips the wall tests below, also when an exit lets it through with x unchanged.
    if (const std::optional<std::int32_t> held = holdAtEdges(rect, newX, y, crossing)) {
        return *held;
    }
    std::int32_t result = newX;
    if (vx > 0) {
        for (std::int32_t k = 0; k <= hc; ++k) {
            if (solidOverlap(rect, colR, rowT + k)) {
                // rect must already stand at newX, since the correction is measured from it: a
                // right edge at 100 against a column starting at 96 gives newX - 4.
                result = colR * w - rect.right - rect.ax + newX;
                break;
            }
        }
    } else if (vx < 0) {
        // A body one cell high and level with the rows ends where the next row starts, and that
        // row is its floor, not a wall. With h = 32 and T = 64, rowB is 3 and just row 2 is
        // tested.
        const std::int32_t lastRow = topInside ? rowB : (H == h ? rowB - 1 : rowB);
        for (std::int32_t r = rowT; r <= lastRow; ++r) {
            // A left edge exactly on a column line is not inside the cell, so it causes no push.
            if (footingCell(colL, r) == BLOCK_SOLID && remL > 0) {
                result = (colL + 1) * w - rect.ax - rect.left + newX;
                break;
            }
        }
    }
    // Standing on a slope beside a solid cell must not push the body back.
    const std::int32_t c4 = result / w;
    const std::int32_t nb = vx > 0 ? c4 + 1 : c4 - 1;
    if (footingCell(nb, rowB) == BLOCK_SOLID && footingCell(c4, rowB) > BLOCK_SOLID) {
        return newX;
    }
    return result;
}

std::int32_t Map::collideVertical(std::int32_t x, std::int32_t y, std::int32_t vy,
                                  const WorldRect& rect) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    // Ceilings matter just while rising, so a body that falls or rests keeps its y.
    if (vy >= 0 || w <= 0 || h <= 0) {
        return y;
    }
    const std::int32_t L = rect.leftEdge();
    const std::int32_t R = rect.rightEdge();
    const std::int32_t T = rect.topEdge();
    const std::int32_t W = rect.right - rect.left;
    const std::int32_t colL = L / w;
    const std::int32_t rowT = T / h;
    std::int32_t n = W / w + 1;
    // n counts the columns to try after the first. With w = 32 and W = 26, L = 66 stays in one
    // column and n drops to 0, while L = 70 reaches the next line and keeps n at 1.
    if (L % w + W < w * (W / w + 1)) {
        n -= 1;
    }
    for (std::int32_t k = 0; k <= n; ++k) {
        const std::int32_t col = colL + k;
        if (footingCell(col, rowT) == BLOCK_SOLID && L < (col + 1) * w && R > col * w) {
            // The body moves down by the overlap: a top edge at 90 in row 2 with h = 32 gives y +
            // 6.
            const std::int32_t newY = (rowT + 1) * h - rect.top - rect.ay + y;
            if (newY != y) {
                return newY;
            }
            break;
        }
    }
    // Slanted ceilings are read in the object's own column alone, after the solid cells have been
    // tested over the full width.
    const std::int32_t c = getCeilingValue(footingCell(x / w, rowT), x % w);
    if (c >= 0 && T % h < c && rowT * h + c >= 0) {
        return rowT * h + c - rect.top;
    }
    return y;
}

// ---- Floors ----

std::int32_t Map::scanFloorRow(std::int32_t x, std::int32_t yFrom, std::int32_t yTo) const {
    // Callers check that the cell sizes are above 0 before this division.
    const std::int32_t col = x / cellWidth;
    for (std::int32_t row = yFrom / cellHeight; row <= yTo / cellHeight; ++row) {
        const std::int32_t cell = footingCell(col, row);
        if (cell > BLOCK_SOLID) {
            return row;
        }
        if (cell > 0) {
            // A slope resting on the block wins over the block. This matters for the first row
            // scanned, since in later rows the cell above would already have been returned.
            return footingCell(col, row - 1) > BLOCK_SOLID ? row - 1 : row;
        }
    }
    return -1;
}

std::int32_t Map::findFloor(std::int32_t oldX, std::int32_t x, std::int32_t yFrom, std::int32_t yTo,
                            bool jumping) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    if (w <= 0 || h <= 0) {
        return -1;
    }
    const std::int32_t col = x / w;
    const std::int32_t dx = x % w;
    const std::int32_t fromRow = yFrom / h;
    const std::int32_t toRow = yTo / h;
    std::int32_t r = scanFloorRow(x, yFrom, yTo);
    const std::int32_t above = footingCell(col, fromRow - 1);
    // A slope in the row just above the start takes precedence over what the scan found, so a foot
    // at the seam stays on the slope.
    if (above >= BLOCK_SLOPE_FIRST && above <= BLOCK_SLOPE_LAST) {
        r = fromRow - 1;
    }
    const std::int32_t oldCell = footingCell(oldX / w, fromRow);
    std::int32_t cur = r >= 0 ? footingCell(col, r) : -1;
    if (!jumping && oldCell > BLOCK_SOLID && cur < 0) {
        // Walking off a slope: the slope may go on in the row below the foot.
        const std::int32_t nr = toRow + 1;
        if (footingCell(col, nr) > BLOCK_SOLID) {
            r = nr;
            cur = footingCell(col, nr);
        }
    }
    std::int32_t result = -1;
    // A cell that reads -1 here lies outside the map: it has no surface.
    if (r >= 0 && cur > 0) {
        const std::int32_t v = getUpValue(cur, dx);
        // t is the foot's depth in the surface's row: the real remainder in the last row, 0 for a
        // row further down, and h - 1 for a row already passed.
        const std::int32_t t = r == toRow ? yTo % h : (r > toRow ? 0 : h - 1);
        // In a jump the foot must have reached a slanted surface. With yTo = 74 and h = 32, t is
        // 10, so a surface at 20 is not yet landed on; without a jump the foot is set on it at 84.
        if (!(jumping && v != 0 && v > t)) {
            result = r * h + v;
        }
    }
    if (footingCell(col, fromRow) == BLOCK_ONE_WAY && yFrom % h > 0) {
        // The foot started inside a one-way cell, that is, it came from below.
        const std::int32_t rt = toRow;
        // A floor reached below the one-way cell still counts. With h = 32, yFrom = 70 and yTo =
        // 97, result is 64 from the one-way cell and adding h gives 96, the top of the solid row.
        if (footingCell(col, rt) == BLOCK_SOLID) {
            return result + h;
        }
        if (fromRow < rt && footingCell(col, rt) == BLOCK_ONE_WAY) {
            return result + h;
        }
        return -1;
    }
    return result;
}

std::int32_t Map::lastFlatRow(std::int32_t x, std::int32_t yFrom, std::int32_t yTo) const {
    std::int32_t last = -1;
    for (std::int32_t row = yFrom / cellHeight; row <= yTo / cellHeight; ++row) {
        const std::int32_t cell = footingCell(x / cellWidth, row);
        if (cell == BLOCK_ONE_WAY || cell == BLOCK_SOLID) {
            // The scan does not stop at the first hit, so the lowest flat block in the range is
            // returned.
            last = row;
        }
    }
    return last;
}

std::int32_t Map::findFloorAtEdge(std::int32_t x, std::int32_t left, std::int32_t right, std::int32_t yFrom,
                                  std::int32_t yTo) const {
    const std::int32_t w = cellWidth;
    const std::int32_t h = cellHeight;
    if (w <= 0 || h <= 0) {
        return -1;
    }
    const std::int32_t col = x / w;
    const std::int32_t dx = x % w;
    const std::int32_t rowF = yFrom / h;
    const std::int32_t rowTo = yTo / h;
    const std::int32_t remF = yFrom % h;
    if (footingCell(col, rowF) > BLOCK_SOLID && footingCell(col, rowTo) > BLOCK_SOLID) {
        return -1;
    }
    std::int32_t e = 0;
    std::int32_t side = 0;
    // The half of the cell that holds x picks the body edge to test: in a 32 pixel cell, dx = 20
    // takes the right edge and dx = 16 neither.
    if (dx > w / 2) {
        e = x + right;
        side = 1;
    } else if (dx < w / 2) {
        e = x + left;
        side = -1;
    } else {
        return -1;
    }
    const std::int32_t nb = footingCell(col + side, lastFlatRow(e, yFrom, yTo));
    // Solid ground under the middle makes the edge irrelevant, so this test leaves the case to
    // findFloor.
    if (footingCell(col, lastFlatRow(x, yFrom, yTo)) >= BLOCK_SOLID) {
        return -1;
    }
    if (nb != BLOCK_ONE_WAY && nb != BLOCK_SOLID) {
        return -1;
    }
    // An edge exactly on a column line does not reach into that column.
    if (e % w <= 0) {
        return -1;
    }
    const std::int32_t ce = e / w;
    // As in findFloor, a foot that starts inside a one-way cell came from below and must not be
    // caught by it, whether it stays in that row or drops into an empty one.
    if (rowF == rowTo && remF > 0 && footingCell(ce, rowF) == BLOCK_ONE_WAY &&
        footingCell(ce, rowTo) == BLOCK_ONE_WAY) {
        return -1;
    }
    if (rowF < rowTo && remF > 0 && footingCell(ce, rowF) == BLOCK_ONE_WAY && footingCell(ce, rowTo) == 0) {
        return -1;
    }
    const std::int32_t re = lastFlatRow(e, yFrom, yTo);
    if (re < 0) {
        return -1;
    }
    // The row found is flat, so the offset is 0 and row 3 with h = 32 gives 96.
    return re * h + getUpValue(footingCell(e / w, re), e % w);
}

} // namespace vesk::action::stage
