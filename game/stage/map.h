// vesk::action::stage::Map: one scrolling area of the stage: its grid layers, background picture,
// scroll, the map file reader, and the terrain and move-event queries that objects and the stage use.
#pragma once

#include "game/objects/hit_rect.h"
#include "game/stage/cell_budget.h"
#include "game/stage/edge_crossing.h"
#include "game/stage/map_layer.h"
#include "graphics/draw/texture.h"
#include "platform/gfx/device.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace zolt::dxt {
class DirectGraphics;
}
namespace zolt::io {
class FileReader;
}

namespace vesk::action {
class TextureCache;
}

namespace vesk::action::stage {

// The seven layers, in the order of the map's layer list.
enum class LayerKind { footing, enemy, moveEvent, backBack, backFront, frontBack, frontFront };
inline constexpr int LAYER_COUNT = 7;

// The sides that findEdgeEntry searches.
inline constexpr int SIDE_LEFT = 2;
inline constexpr int SIDE_RIGHT = 3;
inline constexpr int SIDE_TOP = 4;
inline constexpr int SIDE_BOTTOM = 5;

struct MoveEvent {
    std::int32_t value = 0;
    std::int32_t col = 0;
    std::int32_t row = 0;
};

struct CellPosition {
    std::int32_t col = 0;
    std::int32_t row = 0;
};

class Map {
public:
    Map(std::int32_t screenWidth, std::int32_t screenHeight);
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    ~Map();

    // The most enemies a map's enemy layer may place.
    static constexpr std::int32_t MAX_ENEMIES = 1000;
    // The most cells a map's grid may have: 256 x 256, forty-five times the game's largest map (40 x 36),
    // and with all seven layers still under 2 MiB. Every layer line makes a layer of the whole grid
    // whether its rows follow or not, so a header is all it takes to claim that memory.
    static constexpr std::int64_t MAX_CELLS = 1 << 16;
    // The most pixels a map may be wide or high, so that positions on it stay far inside 32 bits.
    static constexpr std::int64_t MAX_PIXELS = 1 << 24;

    // Reads a map file into the map, its pictures taken from the cache (each loaded there once, for
    // every layer and map that names it) and its cells from the stage's budget. FileNotFoundException
    // for a missing file or picture, NoSuchElementException for a header of fewer than six values;
    // IOException, before any layer is made, for a header whose sizes no map can have, one larger than
    // MAX_CELLS or MAX_PIXELS, or one of more cells than the budget has left, and, at the end, for an
    // enemy layer of more than MAX_ENEMIES enemies; broken lines after the header are reported in boxes
    // and skipped.
    static void load(platform::gfx::Device& device, const char16_t* path, Map& map, TextureCache& pictures,
                     CellBudget& cells);
    // With a cache and a budget of MAX_CELLS of its own for the one map.
    static void load(platform::gfx::Device& device, const char16_t* path, Map& map);

    // Sets the grid (as a header does) and recomputes the pixel size; layers made afterwards take it.
    void setGrid(std::int32_t cols, std::int32_t rows, std::int32_t cellWidth, std::int32_t cellHeight);
    // Replaces the layer of the kind (null removes it) and refreshes the layer list.
    void setLayer(LayerKind kind, std::unique_ptr<MapLayer> layer);
    MapLayer* getLayer(LayerKind kind) const { return layers[static_cast<int>(kind)].get(); }

    void draw(zolt::dxt::DirectGraphics& graphics);
    // Clamped to the map: at most pixel size minus screen size (tested first), at least 0.
    void setScroll(std::int32_t x, std::int32_t y);
    void setScrollUnclamped(std::int32_t x, std::int32_t y);

    MoveEvent getMoveEvent(std::int32_t x, std::int32_t y, bool doorsAllowed) const;
    std::int32_t findEdgeEntry(int side, std::int32_t id) const;
    CellPosition findCell(std::int32_t id) const;

    // Raises Exception "Map::getUpValue()" for an id below 1.
    std::int32_t getUpValue(std::int32_t blockId, std::int32_t dx) const;
    // -1 for an id that is no ceiling slope.
    std::int32_t getCeilingValue(std::int32_t blockId, std::int32_t dx) const;

    // The x of a body moved to newX, held by solid cells and by the map's edges; y is the object's own
    // position, whose row decides whether an exit opens the edge.
    std::int32_t collideHorizontal(const obj::WorldRect& rect, std::int32_t newX, std::int32_t y,
                                   std::int32_t vx, EdgeCrossing crossing) const;
    // The x that brings a body over the left or right edge back inside it, or nothing when the body
    // lies within both edges; a body passes (its own x comes back) where an exit in the row of y takes
    // it and the crossing allows exits.
    std::optional<std::int32_t> holdAtEdges(const obj::WorldRect& rect, std::int32_t x, std::int32_t y,
                                            EdgeCrossing crossing) const;
    std::int32_t collideVertical(std::int32_t x, std::int32_t y, std::int32_t vy,
                                 const obj::WorldRect& rect) const;
    std::int32_t findFloor(std::int32_t oldX, std::int32_t x, std::int32_t yFrom, std::int32_t yTo,
                           bool jumping) const;
    std::int32_t findFloorAtEdge(std::int32_t x, std::int32_t left, std::int32_t right, std::int32_t yFrom,
                                 std::int32_t yTo) const;

    // The footing cell, -1 outside the map or without a footing layer.
    std::int32_t footingCell(std::int32_t col, std::int32_t row) const;
    std::int32_t moveEventCell(std::int32_t col, std::int32_t row) const;

    void setBackground(std::unique_ptr<zolt::dxt::material::Texture> texture);
    zolt::dxt::material::Texture* getBackground() const { return background.get(); }
    bool isBackgroundVisible() const { return backgroundVisible; }
    void setBackgroundVisible(bool visible) { backgroundVisible = visible; }
    std::int32_t getId() const { return id; }
    void setId(std::int32_t value) { id = value; }
    std::int32_t getScreenWidth() const { return screenWidth; }
    std::int32_t getScreenHeight() const { return screenHeight; }
    std::int32_t getCols() const { return cols; }
    std::int32_t getRows() const { return rows; }
    std::int32_t getCellWidth() const { return cellWidth; }
    std::int32_t getCellHeight() const { return cellHeight; }
    std::int32_t getPixelWidth() const { return pixelWidth; }
    std::int32_t getPixelHeight() const { return pixelHeight; }
    std::int32_t getExtra() const { return extra; }
    std::int32_t getScrollX() const { return scrollX; }
    std::int32_t getScrollY() const { return scrollY; }

private:
    class Reader;

    void passScrollToLayers();
    bool solidOverlap(const obj::WorldRect& rect, std::int32_t col, std::int32_t row) const;
    std::int32_t scanFloorRow(std::int32_t x, std::int32_t yFrom, std::int32_t yTo) const;
    std::int32_t lastFlatRow(std::int32_t x, std::int32_t yFrom, std::int32_t yTo) const;
    std::int32_t edgeCell(int side, std::int32_t index) const;

    bool backgroundVisible = true;
    std::int32_t id = 0;
    std::int32_t screenWidth;
    std::int32_t screenHeight;
    std::int32_t cols = 0;
    std::int32_t rows = 0;
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    std::int32_t pixelWidth = 0;
    std::int32_t pixelHeight = 0;
    std::int32_t extra = 0;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    std::array<std::unique_ptr<MapLayer>, LAYER_COUNT> layers;
    std::unique_ptr<zolt::dxt::material::Texture> background;
};

} // namespace vesk::action::stage
