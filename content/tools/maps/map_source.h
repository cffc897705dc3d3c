// Map sources: a map drawn as a grid of characters, and its compilation into the lines the game's
// map reader takes (a header, the id, the background and seven layers of comma-separated cells).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::content::maps {

inline constexpr int cellSize = 32;

// Block ids of the footing layer.
enum Block : int { blockEmpty = 0, blockOneWay = 1, blockSolid = 2 };

// Characters of a map source's grid.
namespace glyph {
inline constexpr char empty = '.';
inline constexpr char solid = '#';
inline constexpr char oneWay = '=';
inline constexpr char exitLeft = '<';
inline constexpr char exitRight = '>';
inline constexpr char exitUp = '^';
inline constexpr char exitDown = 'v';
inline constexpr char door = 'D';
inline constexpr char herb = 'h';
inline constexpr char stone = '%';
inline constexpr char lantern = 'L';
inline constexpr char signpost = 'T';
} // namespace glyph

// Enemy codes of the enemy layer and the grid characters that place them.
struct EnemyKind {
    char glyph;
    int code;
    const char* name;
};
inline constexpr EnemyKind enemyKinds[] = {
    {'s', 1, "slime"}, {'b', 2, "bee"}, {'n', 3, "snake"}, {'c', 4, "centipede"}};

// A map as written in content/maps/: "key: value" lines, then "rows:" and the grid, one text line per
// row. Lines starting with "//" are comments. Exits and the door take their target map from the lines
// "exit < N", "exit > N", "exit ^ N", "exit v N" and "door N".
struct MapSource {
    int id = 0;
    std::string background;
    std::string chips;
    std::map<char, int> targets;
    std::vector<std::string> grid;

    int cols() const { return grid.empty() ? 0 : static_cast<int>(grid.front().size()); }
    int rows() const { return static_cast<int>(grid.size()); }
    char at(int col, int row) const;
};

// Throws std::invalid_argument naming the line for a malformed source.
MapSource parseMapSource(std::string_view text);

// The seven layers of a compiled map, each cols x rows values indexed [row][col]. Drawn layers hold
// chip numbers of the 16-wide palette that the game folds onto its 8-wide chip sheet.
struct MapLayers {
    int cols = 0;
    int rows = 0;
    std::vector<std::vector<int>> footing, enemy, moveEvent, backBack, backFront, frontBack, frontFront;
};

MapLayers buildLayers(const MapSource& source);

// The chip sheet the maps are drawn with: 8 chips a row, chip 0 empty.
inline constexpr int chipColumns = 8;
inline constexpr int chipRows = 4;
inline constexpr int chipCount = chipColumns * chipRows;
// A sheet index as the map file writes it: row x 16 + column.
constexpr int chipNumber(int sheetIndex) {
    return (sheetIndex / chipColumns) * 16 + sheetIndex % chipColumns;
}

// The text of the compiled map, one map-file line per text line.
std::string writeMapText(const MapSource& source);

} // namespace vesk::content::maps
