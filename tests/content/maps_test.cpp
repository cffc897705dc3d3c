// Every map of the herb stage, read back from its compiled form as the game reads it: joined maps,
// floors under the start points, enemies and herbs that the player can reach.
#include "content/tools/maps/map_source.h"

#include "content/tools/encoding/data_file.h"
#include "content/tools/maps/herb_marks.h"
#include "content/tools/pictures/pictures.h"
#include "game/action/herb_parts.h"
#include "game/action/managed_objects.h"
#include "game/objects/kaya32.h"
#include "game/objects/killer_bee.h"
#include "game/stage/herb_stage_layout.h"
#include "game/stage/map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace vesk::content;
using namespace vesk::content::maps;

// Points into the source tree, so the tests read the map sources, the stage list and the build
// script there and compile the maps in memory.
const std::filesystem::path contentDir = VESK_CONTENT_SOURCE_DIR;

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;

// The player's figure: the sole 50 pixels below its position, a body 68 pixels high above it, a hit
// rectangle from 70 to 2 pixels above the sole.
constexpr int footOffset = 50;
// Counted in whole grid rows, not pixels: canStand and roomToRise demand that this many rows above
// a floor hold no solid block.
constexpr int bodyCells = 3;
constexpr int hitTopAboveSole = 70;
constexpr int hitBottomAboveSole = 2;
// The farthest reachableFrom lets a jump carry the player sideways, in columns.
constexpr int jumpColumns = 3;

// The herbs the stage places (map id, column, row), from the game's own table, and the stage's start
// points: the first map's, then the game's checkpoints.
using vesk::action::stage::HERB_CELLS;
struct StartPoint {
    int mapId;
    int x;
    int y;
};
// Taken from the game's checkpoint table, so a checkpoint added there is tested here without a
// change; only the first map's point is written out by hand.
const std::vector<StartPoint> startPoints = [] {
    std::vector<StartPoint> points{{1, 32, 526}};
    for (const auto& checkpoint : vesk::action::stage::CHECKPOINTS) {
        points.push_back({checkpoint.toId, checkpoint.x, checkpoint.y});
    }
    return points;
}();

// How high a held jump carries the sole: impulse 5 on each of its steps up to the limit of 4, gravity
// weight 5 x scale 2.0 x 0.1 a frame, every move truncated toward zero.
int jumpRise() {
    constexpr float impulse = 5.0f;
    constexpr int limit = 4;
    constexpr float gravity = 5 * 2.0f * 0.1f;
    float vy = -impulse;
    int y = 0;
    int top = 0;
    for (int frame = 0, counter = 0; frame < 100; ++frame) {
        // The starting impulse counts as the first of the four, so frames 1 to 3 add one each; the
        // counter then reaches the limit and adds no more. The speed runs -4, -8, -12, -16 and
        // then eases by 1 a frame, which lifts the sole 4, 12, 24, 40, 55 and so on up to 160
        // pixels.
        if (frame > 0 && counter < limit && ++counter < limit) {
            vy -= impulse;
        }
        vy += gravity;
        y += static_cast<int>(vy);
        top = std::min(top, y);
        if (vy >= 0) {
            break;
        }
    }
    return -top;
}

// A map as the game's reader takes it from the compiled lines.
struct LoadedMap {
    std::string name;
    // The id stays 0 if the text has no ID line; the test of the ids then fails, because the
    // lowest must be 1.
    int cols = 0, rows = 0, cellWidth = 0, cellHeight = 0, id = 0;
    std::string background;
    struct Layer {
        int chipCount = 0;
        std::string chips;
        std::vector<std::vector<int>> cells; // [col][row]
    };
    std::map<std::string, Layer> layers;

    // A missing layer and a cell outside the map both give -1. That is neither a floor, a solid
    // block, an enemy nor an exit, so callers may look past the borders without checking first.
    int cell(const std::string& kind, int col, int row) const {
        const auto layer = layers.find(kind);
        if (layer == layers.end() || col < 0 || row < 0 || col >= cols || row >= rows) {
            return -1;
        }
        return layer->second.cells[col][row];
    }
    int footing(int col, int row) const { return cell("asiba", col, row); }
    // The searches below treat 1 as a floor that a body can pass through from below or drop
    // through, and 2 as ground that also blocks a body; 0 is empty.
    bool isFloor(int col, int row) const { return footing(col, row) == 1 || footing(col, row) == 2; }
};

// The map pixel at the screen's top-left corner: the camera centres the player at (x, y) as far as the
// map lets it (the screen's width is even, so the way she faces does not move it).
std::pair<int, int> cameraOn(const LoadedMap& map, int x, int y) {
    return {std::clamp(x - screenWidth / 2, 0, map.cols * cellSize - screenWidth),
            std::clamp(y - screenHeight / 2, 0, map.rows * cellSize - screenHeight)};
}

// Runs of delimiters yield no empty tokens: "1,,2" gives two tokens, so a row with a blank value
// comes out short and the count check in readCompiled reports it. The appended delimiter flushes
// the last token, hence delimiters must not be empty.
std::vector<std::string> split(const std::string& line, const std::string& delimiters) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : line + delimiters.front()) {
        if (delimiters.find(c) != std::string::npos) {
            if (!token.empty()) {
                tokens.push_back(token);
            }
            token.clear();
        } else {
            token += c;
        }
    }
    return tokens;
}

// A failed EXPECT here is recorded against whichever test is running and reading goes on, while
// at() and stoi throw when a field is absent or not a number.
LoadedMap readCompiled(const std::string& name, const std::string& text) {
    LoadedMap map;
    map.name = name;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = split(line, ",");
    EXPECT_EQ(header.size(), 6u) << name;
    map.cols = std::stoi(header.at(0));
    map.rows = std::stoi(header.at(1));
    map.cellWidth = std::stoi(header.at(2));
    map.cellHeight = std::stoi(header.at(3));
    while (std::getline(in, line)) {
        // The first matching word decides what a line is, so the order of these tests is part of
        // the format: a background or layer line that contained "ID" would be read as the id.
        if (line.find("ID") != std::string::npos) {
            map.id = std::stoi(split(line, ":").at(1));
        } else if (line.find("background") != std::string::npos) {
            map.background = split(line, ":").at(1);
        } else if (line.find("layer") != std::string::npos) {
            // Cutting at both separators at once leaves the keyword as token 0, then the kind, the
            // chip count and the chip picture.
            const std::vector<std::string> tokens = split(line, ":,");
            EXPECT_EQ(tokens.size(), 4u) << name << ": " << line;
            const std::string kind = tokens.at(1);
            EXPECT_EQ(map.layers.count(kind), 0u) << name << ": layer " << kind << " twice";
            LoadedMap::Layer& layer = map.layers[kind];
            layer.chipCount = std::stoi(tokens.at(2));
            layer.chips = tokens.at(3);
            // Cells start at 0, so a row with too few values leaves the rest empty rather than
            // unset.
            layer.cells.assign(map.cols, std::vector<int>(map.rows, 0));
            // Drawn layers number their chips in rows of 16, while the index used afterwards
            // counts rows of 8: 18 is row 1, column 2 and becomes 2 + 8 = 10. Other layers keep
            // their raw codes. A negative value stays negative and is caught by the range check on
            // drawn layers.
            const bool drawn =
                kind.find("back") != std::string::npos || kind.find("front") != std::string::npos;
            for (int row = 0; row < map.rows; ++row) {
                EXPECT_TRUE(std::getline(in, line)) << name << ": layer " << kind << " ends early";
                const std::vector<std::string> values = split(line, ",");
                EXPECT_EQ(values.size(), static_cast<std::size_t>(map.cols))
                    << name << " " << kind << " row " << row;
                for (int col = 0; col < map.cols && col < static_cast<int>(values.size()); ++col) {
                    const int v = std::stoi(values[col]);
                    layer.cells[col][row] = drawn ? (v % 16) + (v / 16) * 8 : v;
                }
            }
        } else {
            // A blank line between sections ends up here too and counts as a failure.
            ADD_FAILURE() << name << ": a line the map reader would ignore: " << line;
        }
    }
    return map;
}

std::vector<std::string> stageList() {
    std::vector<std::string> names;
    std::istringstream in(readTextFile(contentDir / "stages" / "herb_stage.txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            names.push_back(line);
        }
    }
    return names;
}

// Every map of the stage list, compiled from its source as the build does.
const std::vector<LoadedMap>& stageMaps() {
    // Compiled once, on the first call, and shared by the tests, so the checks inside report to
    // the test that happens to call first. The vector never changes afterwards, which keeps the
    // pointers from mapWithId valid, and it holds the order of the stage list.
    static const std::vector<LoadedMap> loaded = [] {
        std::vector<LoadedMap> maps;
        for (const std::string& path : stageList()) {
            const std::filesystem::path dataPath(path);
            EXPECT_EQ(dataPath.parent_path(), "data") << path;
            EXPECT_EQ(dataPath.extension(), ".dat") << path;
            const std::filesystem::path source = contentDir / "maps" / (dataPath.stem().string() + ".map");
            maps.push_back(readCompiled(path, writeMapText(parseMapSource(readTextFile(source)))));
        }
        return maps;
    }();
    return loaded;
}

// Gives null for an unknown id, which callers must check before use. If two maps shared an id the
// earlier one in the stage list would be returned, so the uniqueness test underpins the others.
const LoadedMap* mapWithId(int id) {
    for (const LoadedMap& map : stageMaps()) {
        if (map.id == id) {
            return &map;
        }
    }
    return nullptr;
}

TEST(Maps, TheStageListNamesEveryMapSourceOnceWithUniqueIds) {
    const std::vector<std::string> list = stageList();
    const std::set<std::string> listed(list.begin(), list.end());
    EXPECT_EQ(listed.size(), list.size()) << "a map listed twice";
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "maps")) {
        if (entry.path().extension() == ".map") {
            // Catches a map source that lies in the folder but was never added to the stage list.
            EXPECT_EQ(listed.count("data/" + entry.path().stem().string() + ".dat"), 1u) << entry.path();
        }
    }
    std::set<int> ids;
    for (const LoadedMap& map : stageMaps()) {
        EXPECT_TRUE(ids.insert(map.id).second) << map.name << ": id " << map.id << " used twice";
    }
    // Must stop the test here, since the lines below dereference the ends of the set.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(*ids.begin(), 1) << "the first map is map 1";
    EXPECT_EQ(stageMaps().front().id, 1) << "the stage starts on map 1";
    // With unique ids that begin at 1, the highest equals the count only if none is skipped: 1, 2,
    // 4 has a highest of 4 but a count of 3.
    EXPECT_EQ(*ids.rbegin(), static_cast<int>(ids.size())) << "ids run from 1 without a gap";
    for (const auto& herb : HERB_CELLS) {
        EXPECT_NE(mapWithId(herb.mapId), nullptr) << "herb map " << herb.mapId;
    }
}

TEST(Maps, EveryMapFillsTheScreenAndHasAllItsLayersAndPictures) {
    const std::string cmake = readTextFile(contentDir / "CMakeLists.txt");
    for (const LoadedMap& map : stageMaps()) {
        EXPECT_EQ(map.cellWidth, cellSize) << map.name;
        EXPECT_EQ(map.cellHeight, cellSize) << map.name;
        // A map smaller than the screen would also break wokenAt, whose camera clamp needs an
        // upper bound that is not below 0.
        EXPECT_GE(map.cols * map.cellWidth, screenWidth) << map.name;
        EXPECT_GE(map.rows * map.cellHeight, screenHeight) << map.name;
        EXPECT_FALSE(map.background.empty()) << map.name;
        // The closing bracket pins the end of the name, so a name that is merely the beginning of
        // a longer one in the build script does not count as found.
        EXPECT_NE(cmake.find(map.background + ")"), std::string::npos) << map.name << ": " << map.background;
        EXPECT_EQ(map.layers.size(), 7u) << map.name;
        for (const auto& [kind, layer] : map.layers) {
            EXPECT_NE(cmake.find(layer.chips + ")"), std::string::npos) << map.name << ": " << layer.chips;
            const std::string pictureName = std::filesystem::path(layer.chips).stem().string();
            const pictures::Picture& sheet = pictures::findPicture(pictureName);
            // The chip count written in the map must agree with the whole cells the sheet really
            // holds; a strip narrower than a cell adds nothing to either factor.
            EXPECT_EQ(layer.chipCount, (sheet.width / cellSize) * (sheet.height / cellSize)) << map.name;
            // These three layers hold codes for the game's logic, not picture indexes, so the chip
            // range does not apply to them.
            const bool drawn = kind != "asiba" && kind != "enemy" && kind != "move_event";
            if (!drawn) {
                continue;
            }
            for (const std::vector<int>& column : layer.cells) {
                for (int value : column) {
                    EXPECT_TRUE(value >= 0 && value < layer.chipCount)
                        << map.name << " " << kind << ": " << value;
                }
            }
        }
    }
}

TEST(Maps, FootingHoldsOnlyKnownBlocksAndEnemiesOnlyKnownCodes) {
    std::set<int> kinds;
    for (const LoadedMap& map : stageMaps()) {
        for (int col = 0; col < map.cols; ++col) {
            for (int row = 0; row < map.rows; ++row) {
                // The lower bound also catches a map without a footing layer, for which footing
                // returns -1; the enemy check below works the same way.
                EXPECT_TRUE(map.footing(col, row) >= 0 && map.footing(col, row) <= 2) << map.name;
                const int enemy = map.cell("enemy", col, row);
                EXPECT_TRUE(enemy >= 0 && enemy <= 4) << map.name << ": enemy code " << enemy;
                if (enemy > 0) {
                    kinds.insert(enemy);
                }
            }
        }
    }
    // Collected over all maps together: a single map need not hold each kind, but the stage must.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4})) << "every enemy kind appears";
}

struct Run {
    int first;
    int length;
};

// The runs of one edge of the move-event layer, by target id: side '<' the left column, '>' the right
// column, '^' the top row, 'v' the bottom row.
std::map<int, std::vector<Run>> edgeRuns(const LoadedMap& map, char side) {
    // One index walks along the edge while the other coordinate stays fixed. A corner cell lies on
    // two edges and is therefore read by both of their walks.
    const bool vertical = side == '<' || side == '>';
    const int length = vertical ? map.rows : map.cols;
    std::map<int, std::vector<Run>> runs;
    int previous = 0;
    for (int i = 0; i < length; ++i) {
        const int col = side == '<' ? 0 : side == '>' ? map.cols - 1 : i;
        const int row = side == '^' ? 0 : side == 'v' ? map.rows - 1 : i;
        const int value = map.cell("move_event", vertical ? col : i, vertical ? i : row);
        // A run grows only while the same target repeats without a break. The values 0, 5, 5, 6,
        // 0, 5 give target 5 the runs {1, 2} and {5, 1} and target 6 the run {3, 1}.
        if (value > 0 && value == previous) {
            ++runs[value].back().length;
        } else if (value > 0) {
            runs[value].push_back({i, 1});
        }
        previous = value;
    }
    return runs;
}

char opposite(char side) {
    switch (side) {
    case '<':
        return '>';
    case '>':
        return '<';
    case '^':
        return 'v';
    default:
        return '^';
    }
}

TEST(Maps, ExitsAndDoorsAreMatchedOnBothSides) {
    for (const LoadedMap& map : stageMaps()) {
        for (char side : {'<', '>', '^', 'v'}) {
            for (const auto& [target, runs] : edgeRuns(map, side)) {
                const LoadedMap* other = mapWithId(target);
                ASSERT_NE(other, nullptr) << map.name << ": exit to missing map " << target;
                // A single run per target leaves no doubt about which stretches of the two maps
                // belong together; entrySpots also relies on it by looking at the first run only.
                ASSERT_EQ(runs.size(), 1u) << map.name << ": one run per target and edge";
                // Leaving by one edge means arriving at the facing edge of the neighbour, so that
                // edge must lead back here with a run of equal length. Where the runs begin is not
                // compared, so joined maps may be offset against each other.
                const auto back = edgeRuns(*other, opposite(side));
                ASSERT_EQ(back.count(map.id), 1u) << map.name << " " << side << " to " << other->name;
                ASSERT_EQ(back.at(map.id).size(), 1u);
                EXPECT_EQ(back.at(map.id).front().length, runs.front().length)
                    << map.name << " to " << target;
            }
        }
        // The border cells were handled as edge exits above, so a move event further inside is a
        // door.
        for (int col = 1; col + 1 < map.cols; ++col) {
            for (int row = 1; row + 1 < map.rows; ++row) {
                const int target = map.cell("move_event", col, row);
                if (target <= 0) {
                    continue;
                }
                const LoadedMap* other = mapWithId(target);
                ASSERT_NE(other, nullptr) << map.name << ": door to missing map " << target;
                // The game enters at the first cell of the target's move events that leads back here.
                bool found = false;
                // Columns are the outer loop, so "first" means leftmost and then topmost. Should
                // an edge exit to the same map come before the door in that order, the check
                // inside fails.
                for (int c = 0; c < other->cols && !found; ++c) {
                    for (int r = 0; r < other->rows && !found; ++r) {
                        if (other->cell("move_event", c, r) == map.id) {
                            found = true;
                            EXPECT_TRUE(c > 0 && r > 0 && c + 1 < other->cols && r + 1 < other->rows)
                                << other->name << ": the way back from a door is a door";
                        }
                    }
                }
                EXPECT_TRUE(found) << other->name << " has no door back to " << map.name;
            }
        }
    }
}

// The game's map with the terrain and move events of a compiled map, for the game's own wall test.
std::unique_ptr<vesk::action::stage::Map> terrainOf(const LoadedMap& loaded) {
    using vesk::action::stage::LayerKind;
    using vesk::action::stage::MapLayer;
    auto map = std::make_unique<vesk::action::stage::Map>(screenWidth, screenHeight);
    map->setGrid(loaded.cols, loaded.rows, loaded.cellWidth, loaded.cellHeight);
    for (const auto& [kind, name] :
         {std::pair{LayerKind::footing, "asiba"}, {LayerKind::moveEvent, "move_event"}}) {
        auto layer = std::make_unique<MapLayer>(false, screenWidth, screenHeight, loaded.cols, loaded.rows);
        for (int col = 0; col < loaded.cols; ++col) {
            for (int row = 0; row < loaded.rows; ++row) {
                layer->setCell(col, row, loaded.cell(name, col, row));
            }
        }
        map->setLayer(kind, std::move(layer));
    }
    return map;
}

// At every cell of the left and right columns, the player's body pressed against the edge from any
// height within the cell's row and at any speed up to a long knock-back: the game's wall test holds
// her inside unless the cell is an exit, and an exit lets her through.
TEST(Maps, EveryEdgeCellHoldsThePlayerUnlessItIsAnExit) {
    const vesk::action::obj::Kaya32 kaya;
    constexpr auto crossing = vesk::action::stage::EdgeCrossing::atExits;
    for (const LoadedMap& loaded : stageMaps()) {
        const auto map = terrainOf(loaded);
        const int width = map->getPixelWidth();
        for (int row = 0; row < loaded.rows; ++row) {
            for (const bool right : {false, true}) {
                const int col = right ? loaded.cols - 1 : 0;
                const bool exit = loaded.cell("move_event", col, row) > 0;
                for (int y = row * cellSize; y < (row + 1) * cellSize; y += 4) {
                    for (int speed = 1; speed <= 24; ++speed) {
                        const int vx = right ? speed : -speed;
                        const int from = right ? width - kaya.bodyRect.right : -kaya.bodyRect.left;
                        const vesk::action::obj::WorldRect body = kaya.bodyRect.placed(from + vx, y, right);
                        const int x = map->collideHorizontal(body, from + vx, y, vx, crossing);
                        EXPECT_EQ(x, exit ? from + vx : from)
                            << loaded.name << (right ? " right" : " left") << " edge, row " << row << ", y "
                            << y << ", speed " << speed;
                        if (HasFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

// Where the player can stand: a floor with room for the body above it.
struct Spot {
    int col;
    int row; // the floor cell; the sole is at its top edge
    // Orders spots by column and then row, which std::set needs; it also supplies equality.
    auto operator<=>(const Spot&) const = default;
};

// A floor with room for a body of that many cells above it.
bool canStand(const LoadedMap& map, Spot spot, int bodyRows = bodyCells) {
    if (!map.isFloor(spot.col, spot.row)) {
        return false;
    }
    // Only solid blocks take away the room: for a floor at row 10 and a body of 3, rows 7 to 9 are
    // looked at. Rows above the top of the map read as -1 and count as open.
    for (int r = spot.row - bodyRows; r < spot.row; ++r) {
        if (map.footing(spot.col, r) == 2) {
            return false;
        }
    }
    return true;
}

// Scans downward from the given row, that row included, for the first floor with room for the
// body. Gives nothing when the column is blocked or has no such floor before the bottom of the
// map.
std::optional<Spot> fallFrom(const LoadedMap& map, int col, int row, int bodyRows = bodyCells) {
    for (int r = std::max(row, 0); r < map.rows; ++r) {
        if (canStand(map, {col, r}, bodyRows)) {
            return Spot{col, r};
        }
        // A solid block without room above it ends the fall, whereas a pass-through floor without
        // room is simply passed.
        if (map.footing(col, r) == 2) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Checks one column for the whole way of the body: a rise from row 10 to row 6 needs rows 3 to 9
// free of solid blocks. With equal rows it only asks whether a body fits beside the player at the
// same height.
bool roomToRise(const LoadedMap& map, int col, int fromRow, int toRow) {
    for (int r = toRow - bodyCells; r < fromRow; ++r) {
        if (map.footing(col, r) == 2) {
            return false;
        }
    }
    return true;
}

// A breadth-first search over floors by walking, stepping off ledges, dropping through and
// jumping. The start is taken as given, so callers must have checked that the player can stand
// there.
std::set<Spot> reachableFrom(const LoadedMap& map, Spot start) {
    // Rounded down, so a row the jump only partly reaches does not count.
    const int riseRows = jumpRise() / cellSize;
    std::set<Spot> seen{start};
    std::queue<Spot> open;
    open.push(start);
    // The insert comes last, so a rejected spot never enters the result, and a spot already seen
    // is not queued again, which makes the search end.
    const auto visit = [&](std::optional<Spot> spot) {
        if (spot && canStand(map, *spot) && seen.insert(*spot).second) {
            open.push(*spot);
        }
    };
    while (!open.empty()) {
        const Spot s = open.front();
        open.pop();
        for (int dc : {-1, 1}) {
            const int c = s.col + dc;
            if (canStand(map, {c, s.row})) {
                // Level ground is tried first. If the next column has no standing place at this
                // height but is open for the body, the player steps off and lands on whatever lies
                // below.
                visit(Spot{c, s.row});
            } else if (c >= 0 && c < map.cols && roomToRise(map, c, s.row, s.row)) {
                visit(fallFrom(map, c, s.row));
            }
        }
        // Only the pass-through kind lets the player down; the fall starts one row lower so that
        // it does not find the same floor again.
        if (map.footing(s.col, s.row) == 1) {
            visit(fallFrom(map, s.col, s.row + 1));
        }
        // Landings strictly above the current floor, straight up included. The headroom is tested
        // in the take-off column, and visit refuses a landing without room for the body or outside
        // the map.
        for (int c = s.col - jumpColumns; c <= s.col + jumpColumns; ++c) {
            for (int r = s.row - riseRows; r < s.row; ++r) {
                if (roomToRise(map, s.col, s.row, r)) {
                    visit(Spot{c, r});
                }
            }
        }
    }
    return seen;
}

// The places where the player comes into a map: start points, the floors under edge exits (standing
// there the body is inside the exit's run) and under doors.
std::vector<Spot> entrySpots(const LoadedMap& map) {
    std::vector<Spot> spots;
    for (const StartPoint& start : startPoints) {
        if (start.mapId == map.id) {
            spots.push_back({start.x / cellSize, (start.y + footOffset) / cellSize});
        }
    }
    for (char side : {'<', '>'}) {
        for (const auto& [target, runs] : edgeRuns(map, side)) {
            const int col = side == '<' ? 0 : map.cols - 1;
            // Falling from the top of the run finds the floor that the exit opens onto.
            const std::optional<Spot> floor = fallFrom(map, col, runs.front().first);
            EXPECT_TRUE(floor) << map.name << ": no floor under the exit to " << target;
            if (floor) {
                // The row that holds the player's position when standing there. It must lie within
                // the run, since an exit whose cells end above or begin below that point would not
                // contain her.
                const int centreRow = (floor->row * cellSize - footOffset) / cellSize;
                EXPECT_GE(centreRow, runs.front().first) << map.name << ": exit to " << target;
                EXPECT_LT(centreRow, runs.front().first + runs.front().length)
                    << map.name << ": exit to " << target;
                spots.push_back(*floor);
            }
        }
    }
    for (int col = 1; col + 1 < map.cols; ++col) {
        for (int row = 1; row + 1 < map.rows; ++row) {
            // Picks the lowest cell of a door in each of its columns, the cell below being the
            // floor. That floor is not verified here; the reachability test asserts it with
            // canStand.
            if (map.cell("move_event", col, row) > 0 && map.cell("move_event", col, row + 1) <= 0) {
                spots.push_back({col, row + 1});
                const int centreRow = ((row + 1) * cellSize - footOffset) / cellSize;
                EXPECT_GT(map.cell("move_event", col, centreRow), 0) << map.name << ": door at " << col;
            }
        }
    }
    return spots;
}

// Standing at the spot, or jumping from it, the player's hit rectangle meets the herb's.
bool touchesHerb(const Spot& spot, const vesk::action::stage::HerbCell& herb) {
    const int herbTop = herb.row * cellSize + cellSize / 2 - 8;
    const int herbBottom = herb.row * cellSize + cellSize / 2 + 12;
    const int sole = spot.row * cellSize;
    return std::abs(spot.col - herb.col) <= 1 && sole - hitTopAboveSole - jumpRise() < herbBottom &&
           sole - hitBottomAboveSole > herbTop;
}

TEST(Maps, StartPointsStandOnAFloor) {
    for (const StartPoint& start : startPoints) {
        const LoadedMap* map = mapWithId(start.mapId);
        ASSERT_NE(map, nullptr);
        // For the first map this is 526 + 50 = 576. A remainder would put the sole inside a cell,
        // and the division below would hide that by rounding down.
        const int soleY = start.y + footOffset;
        EXPECT_EQ(soleY % cellSize, 0) << "map " << start.mapId << ": the sole rests on a cell's top";
        EXPECT_TRUE(canStand(*map, {start.x / cellSize, soleY / cellSize})) << "map " << start.mapId;
    }
}

TEST(Maps, EveryEntryReachesEveryOtherAndEveryHerb) {
    ASSERT_EQ(jumpRise(), 160);
    for (const LoadedMap& map : stageMaps()) {
        const std::vector<Spot> entries = entrySpots(map);
        ASSERT_FALSE(entries.empty()) << map.name;
        for (const Spot& from : entries) {
            ASSERT_TRUE(canStand(map, from)) << map.name << ": entry " << from.col << "," << from.row;
            const std::set<Spot> reached = reachableFrom(map, from);
            for (const Spot& to : entries) {
                EXPECT_EQ(reached.count(to), 1u) << map.name << ": from " << from.col << "," << from.row
                                                 << " to " << to.col << "," << to.row;
            }
            for (const auto& herb : HERB_CELLS) {
                if (herb.mapId != map.id) {
                    continue;
                }
                const bool touched = std::any_of(reached.begin(), reached.end(),
                                                 [&](const Spot& s) { return touchesHerb(s, herb); });
                EXPECT_TRUE(touched) << map.name << ": herb at " << herb.col << "," << herb.row;
            }
        }
    }
}

TEST(Maps, HerbsGrowWhereTheSourcesMarkThemAndNotInTheGround) {
    for (const LoadedMap& map : stageMaps()) {
        // The marks are checked on the source itself, so it is parsed again under the stem of the
        // compiled name.
        const MapSource source = parseMapSource(
            readTextFile(contentDir / "maps" / (std::filesystem::path(map.name).stem().string() + ".map")));
        EXPECT_NO_THROW(checkHerbMarks(source)) << map.name;
    }
    for (const auto& herb : HERB_CELLS) {
        const LoadedMap* map = mapWithId(herb.mapId);
        ASSERT_NE(map, nullptr);
        // Also fails for a herb placed outside its map, where footing gives -1.
        EXPECT_EQ(map->footing(herb.col, herb.row), 0) << map->name << ": a herb inside the ground";
    }
}

// A box of pixels: left and top inside, right and bottom just outside.
struct Box {
    int left, top, right, bottom;
};

Box cellBox(int col, int row) {
    return {col * cellSize, row * cellSize, (col + 1) * cellSize, (row + 1) * cellSize};
}

// The display's frame at the screen's top-left corner, over the play area.
Box hudBox() {
    const pictures::Picture& frame = pictures::findPicture("gauge_kaya");
    return {0, 0, frame.width, frame.height};
}

// The positions of the player, one after another, at which the box of the map is drawn under the
// display, as a text, or nothing.
std::optional<std::string> hiddenUnderHud(const LoadedMap& map, const Box& box,
                                          const std::vector<std::pair<int, int>>& positions) {
    const Box hud = hudBox();
    for (const auto& [x, y] : positions) {
        const auto [cameraX, cameraY] = cameraOn(map, x, y);
        if (box.left - cameraX < hud.right && box.right - cameraX > hud.left &&
            box.top - cameraY < hud.bottom && box.bottom - cameraY > hud.top) {
            return "with the player at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return std::nullopt;
}

// The player's positions standing on the spot's cell, every few pixels across it, and as high as a
// jump from it carries her when she jumps.
std::vector<std::pair<int, int>> positionsAt(const Spot& spot, bool jumping) {
    std::vector<std::pair<int, int>> positions;
    const int standing = spot.row * cellSize - footOffset;
    for (int dx = 0; dx < cellSize; dx += 4) {
        for (int y = standing; y >= standing - (jumping ? jumpRise() : 0); y -= 4) {
            positions.emplace_back(spot.col * cellSize + dx, y);
        }
    }
    return positions;
}

// Where a player looks for a herb, a door or her own figure coming in, the display does not hide it:
// at every camera position the camera takes while she takes the herb (from every place she reaches
// it from, standing or jumping), stands at the door, or arrives through an exit.
TEST(Maps, NoHerbDoorOrEntryPointIsDrawnUnderTheHud) {
    const vesk::action::obj::Kaya32 kaya;
    const vesk::action::obj::WorldRect body = kaya.bodyRect.placed(0, 0, true);
    for (const LoadedMap& map : stageMaps()) {
        std::set<Spot> reached;
        for (const Spot& entry : entrySpots(map)) {
            const std::set<Spot> fromEntry = reachableFrom(map, entry);
            reached.insert(fromEntry.begin(), fromEntry.end());
        }
        for (const auto& herb : HERB_CELLS) {
            for (const Spot& spot : reached) {
                if (herb.mapId != map.id || !touchesHerb(spot, herb)) {
                    continue;
                }
                const auto hidden = hiddenUnderHud(map, cellBox(herb.col, herb.row), positionsAt(spot, true));
                EXPECT_FALSE(hidden) << map.name << ": the herb at " << herb.col << "," << herb.row << " "
                                     << hidden.value_or("");
            }
        }
        for (int col = 1; col + 1 < map.cols; ++col) {
            for (int row = 1; row + 1 < map.rows; ++row) {
                const std::optional<Spot> floor = fallFrom(map, col, row);
                if (map.cell("move_event", col, row) <= 0 || !floor) {
                    continue;
                }
                const auto hidden = hiddenUnderHud(map, cellBox(col, row), positionsAt(*floor, false));
                EXPECT_FALSE(hidden) << map.name << ": the door at " << col << "," << row << " "
                                     << hidden.value_or("");
            }
        }
        for (char side : {'<', '>'}) {
            for (const auto& [target, runs] : edgeRuns(map, side)) {
                // Through the left column she comes in one pixel inside the left edge, and so on.
                const int arrivingAt = side == '<' ? 1 : map.cols * cellSize - 1;
                for (int y = runs.front().first * cellSize;
                     y < (runs.front().first + runs.front().length) * cellSize; y += 4) {
                    const Box figure{arrivingAt + body.left, y + body.top, arrivingAt + body.right,
                                     y + body.bottom};
                    const auto hidden = hiddenUnderHud(map, figure, {{arrivingAt, y}});
                    EXPECT_FALSE(hidden)
                        << map.name << ": the way in from map " << target << " " << hidden.value_or("");
                }
            }
        }
    }
}

// What an enemy can reach, from the game's own enemy of its code: a walker chases the player along
// its floors (it walks off a ledge, a wall stops it) and attacks once she is inside its attack zone;
// a flyer patrols to either side of its cell and stings, or fires a needle at her, inside its zone.
struct EnemyReach {
    bool flies = false;
    int patrol = 0;
    int zoneX = 0;
    int zoneY = 0;
    int soleBelowCentre = 0;
    int bodyRows = 0;
    // The body around the enemy's position: left, right, top and bottom edges.
    std::array<int, 4> body{};
};

// Measures come from a real object made by the game's factory, so a change to an enemy there
// changes what these tests allow. An unknown code fails and yields an empty reach.
EnemyReach reachOf(int code) {
    vesk::action::HerbObjectFactory factory;
    const std::unique_ptr<vesk::action::obj::Enemy> enemy = factory.createEnemy(code);
    EXPECT_NE(enemy, nullptr) << "enemy code " << code;
    if (!enemy) {
        return {};
    }
    EnemyReach reach;
    reach.flies = enemy->noGravity != 0;
    // A patrol range exists on this type only; other enemies keep 0.
    if (const auto* bee = dynamic_cast<const vesk::action::obj::KillerBee*>(enemy.get())) {
        reach.patrol = bee->patrolRange;
    }
    reach.zoneX = enemy->attackWidth;
    reach.zoneY = enemy->attackHeight;
    reach.soleBelowCentre = enemy->footRect.yOffset + enemy->footRect.bottom;
    const int bodyTop = enemy->bodyRect.yOffset + enemy->bodyRect.top;
    reach.body = {enemy->bodyRect.xOffset + enemy->bodyRect.left,
                  enemy->bodyRect.xOffset + enemy->bodyRect.right, bodyTop,
                  enemy->bodyRect.yOffset + enemy->bodyRect.bottom};
    // Height from the top of the body to the sole, rounded up to whole rows: a single pixel over a
    // full row claims another one.
    reach.bodyRows = (reach.soleBelowCentre - bodyTop + cellSize - 1) / cellSize;
    return reach;
}

// A walker's body meets a wall in the next column.
bool wallAt(const LoadedMap& map, int col, int floorRow, int bodyRows) {
    for (int r = floorRow - bodyRows; r < floorRow; ++r) {
        if (map.footing(col, r) == 2) {
            return true;
        }
    }
    return false;
}

// The floors a walker gets to from the floor it lands on: along a floor, off its ends, never up.
std::set<Spot> walkerFloors(const LoadedMap& map, Spot start, int bodyRows) {
    std::set<Spot> seen{start};
    std::queue<Spot> open;
    open.push(start);
    while (!open.empty()) {
        const Spot s = open.front();
        open.pop();
        for (int c : {s.col - 1, s.col + 1}) {
            if (c < 0 || c >= map.cols || wallAt(map, c, s.row, bodyRows)) {
                continue;
            }
            // Starting at the walker's own floor row means a ledge higher up is never chosen, so
            // it moves level or down. A fall out of the map gives nothing and is dropped.
            const std::optional<Spot> next = fallFrom(map, c, s.row, bodyRows);
            if (next && seen.insert(*next).second) {
                open.push(*next);
            }
        }
    }
    return seen;
}

// The pixels between x and the span [from, to].
int distanceTo(int x, int from, int to) {
    // For the span 120 to 180, x = 100 gives 20, x = 150 gives 0 and x = 200 gives 20.
    return std::max({0, from - x, x - to});
}

// Where the player stands at an entry spot: one pixel inside an edge, else the cell's middle.
std::pair<int, int> playerAt(const LoadedMap& map, const Spot& entry) {
    const int x = entry.col == 0              ? 1
                  : entry.col == map.cols - 1 ? map.cols * cellSize - 1
                                              : entry.col * cellSize + cellSize / 2;
    return {x, entry.row * cellSize - footOffset};
}

// An enemy sleeps until its body lies wholly inside the camera's view and its margin; the camera
// centres the player as far as the map lets it.
bool wokenAt(const LoadedMap& map, int centreX, int centreY, const EnemyReach& reach, int x, int y) {
    const auto [cameraX, cameraY] = cameraOn(map, x, y);
    constexpr int margin = vesk::action::ManagedObjects::CAMERA_MARGIN;
    return centreX + reach.body[0] >= cameraX - margin &&
           centreX + reach.body[1] <= cameraX + screenWidth + margin &&
           centreY + reach.body[2] >= cameraY - margin &&
           centreY + reach.body[3] <= cameraY + screenHeight + margin;
}

// The first entry of the map that the enemy at the cell can reach, as a text, or nothing.
std::optional<std::string> reachedEntry(const LoadedMap& map, int col, int row, const EnemyReach& reach,
                                        const std::vector<Spot>& entries) {
    const auto name = [](const Spot& entry) {
        return "the entry at " + std::to_string(entry.col) + "," + std::to_string(entry.row);
    };
    const int centreX = col * cellSize + cellSize / 2;
    const int centreY = row * cellSize + cellSize / 2;
    for (const Spot& entry : entries) {
        const auto [x, y] = playerAt(map, entry);
        // An enemy still asleep when the player arrives cannot threaten that entry, however near
        // its zone would be.
        if (!wokenAt(map, centreX, centreY, reach, x, y)) {
            continue;
        }
        if (reach.flies) {
            // The patrol widens the zone to both sides: around x = 400, a patrol of 100 and a zone
            // of 50 reach from 250 to 550, ends included.
            if (distanceTo(x, centreX - reach.patrol, centreX + reach.patrol) <= reach.zoneX &&
                std::abs(y - centreY) <= reach.zoneY) {
                return name(entry);
            }
            continue;
        }
        // The enemy starts in the air at its cell and drops, so the search for its floor begins
        // one row below.
        const std::optional<Spot> landing = fallFrom(map, col, row + 1, reach.bodyRows);
        if (!landing) {
            continue;
        }
        for (const Spot& floor : walkerFloors(map, *landing, reach.bodyRows)) {
            // Compares positions, not soles, so the walker's centre is derived from the floor it
            // stands on. Across a floor cell it may be at any pixel, hence the whole cell as the
            // span.
            const int walkerY = floor.row * cellSize - reach.soleBelowCentre;
            if (distanceTo(x, floor.col * cellSize, floor.col * cellSize + cellSize - 1) <= reach.zoneX &&
                std::abs(y - walkerY) <= reach.zoneY) {
                return name(entry) + " from " + std::to_string(floor.col) + "," + std::to_string(floor.row);
            }
        }
    }
    return std::nullopt;
}

// Walking enemies stand on a floor below their cell, with room for their picture; none can reach a
// place where the player comes in, so that a hit there never knocks her back across the edge.
TEST(Maps, EnemiesArePlacedFairly) {
    // Kept by code across all maps, so each kind of enemy is created once.
    std::map<int, EnemyReach> reaches;
    for (const LoadedMap& map : stageMaps()) {
        const std::vector<Spot> entries = entrySpots(map);
        for (int col = 0; col < map.cols; ++col) {
            for (int row = 0; row < map.rows; ++row) {
                const int code = map.cell("enemy", col, row);
                if (code <= 0) {
                    continue;
                }
                if (!reaches.count(code)) {
                    reaches[code] = reachOf(code);
                }
                const EnemyReach& reach = reaches.at(code);
                EXPECT_EQ(map.footing(col, row), 0) << map.name << ": enemy inside the ground";
                if (!reach.flies) {
                    const std::optional<Spot> floor = fallFrom(map, col, row + 1, reach.bodyRows);
                    ASSERT_TRUE(floor) << map.name << ": enemy " << code << " at " << col << "," << row;
                    // The body must fit between the enemy's own cell and the floor: with 3 rows
                    // and a cell in row 7 the floor has to be row 10 or lower, or the body would
                    // stick out above the cell.
                    EXPECT_GE(floor->row - row, reach.bodyRows) << map.name << " " << col << "," << row;
                }
                const std::optional<std::string> reached = reachedEntry(map, col, row, reach, entries);
                EXPECT_FALSE(reached) << map.name << ": enemy " << code << " at " << col << "," << row
                                      << " reaches " << reached.value_or("");
            }
        }
    }
}

} // namespace
