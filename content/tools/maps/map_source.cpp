/*
 * Compiles a map drawn in characters into layered text. Parsing fills a MapSource and checks that
 * its grid is rectangular, each cell is then placed into layers of the same size, and the layers
 * are printed in a fixed order. A cell's chips depend on its neighbours in the source, not on
 * layers already filled, so the order of placing does not matter. Unknown characters and exits
 * without a target are found while placing, not while parsing.
 */
#include "content/tools/maps/map_source.h"

#include "content/tools/maps/chips.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace vesk::content::maps {

namespace {

// Also drops a trailing carriage return, so files with Windows line endings parse alike. The
// result is a view into the caller's text.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text must be a number: an empty one or "12a" throws. The line serves only the message.
int parseInt(std::string_view text, std::string_view line) {
    int value = 0;
    text = trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a number in map source line: " + std::string(line));
    }
    return value;
}

void parseSetting(MapSource& source, std::string_view line) {
    if (line.starts_with("exit ")) {
        const std::string_view rest = trim(line.substr(5));
        // The space stands for a missing side; it is none of the four, so the throw comes before
        // rest.substr(1) could run on an empty view.
        const char side = rest.empty() ? ' ' : rest.front();
        if (std::string_view("<>^v").find(side) == std::string_view::npos) {
            throw std::invalid_argument("unknown exit side in map source line: " + std::string(line));
        }
        // The key is the side's own grid character, so placeCell can look a cell up directly:
        // "exit > 12" stores 12 under '>'. A repeated side overwrites the earlier one.
        source.targets[side] = parseInt(rest.substr(1), line);
        return;
    }
    if (line.starts_with("door ")) {
        source.targets[glyph::door] = parseInt(line.substr(5), line);
        return;
    }
    // Only the first colon splits, so a value may contain more.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        throw std::invalid_argument("expected \"key: value\" in map source line: " + std::string(line));
    }
    const std::string_view key = trim(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    if (key == "id") {
        source.id = parseInt(value, line);
    } else if (key == "background") {
        source.background = value;
    } else if (key == "chips") {
        source.chips = value;
    } else {
        throw std::invalid_argument("unknown key in map source line: " + std::string(line));
    }
}

// A fixed hash of a cell, so that the scattered decorations are the same in every build.
unsigned cellHash(int id, int col, int row) {
    // Unsigned arithmetic makes the products wrap instead of overflowing.
    unsigned h = static_cast<unsigned>(id) * 73856093u ^ static_cast<unsigned>(col) * 19349663u ^
                 static_cast<unsigned>(row) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    // The result lies in 0 to 99, so callers' thresholds read as percentages.
    return (h ^ (h >> 15)) % 100;
}

using Grid = std::vector<std::vector<int>>;

Grid emptyGrid(int cols, int rows) {
    return Grid(rows, std::vector<int>(cols, 0));
}

// 0 means that the character places no enemy, so no kind may use it as its code.
int enemyCode(char c) {
    for (const EnemyKind& kind : enemyKinds) {
        if (kind.glyph == c) {
            return kind.code;
        }
    }
    return 0;
}

// Planks are not ground, so dirt directly under one still gets a grass top.
bool isGround(char c) {
    return c == glyph::solid || c == glyph::stone;
}

bool isSolid(const MapSource& s, int col, int row) {
    // Beyond the left, right and bottom edges the ground goes on, so that no end caps show there.
    if (col < 0 || col >= s.cols() || row >= s.rows()) {
        // Clamping repeats the edge cell outwards: column -1 at row 3 answers for column 0. Above
        // the top row nothing is solid.
        return row >= 0 && isGround(s.at(std::clamp(col, 0, s.cols() - 1), std::min(row, s.rows() - 1)));
    }
    return row >= 0 && isGround(s.at(col, row));
}

// Tries the exposed top first, then the underside, then depth, and fills the rest with varied
// dirt.
int groundChip(const MapSource& s, int col, int row) {
    // Ground in row 0 gets no grass, as if it went on above the map.
    if (!isSolid(s, col, row - 1) && row > 0) {
        // A neighbour continues the surface only if it is open above too; a wall rising beside the
        // cell ends the grass. With only a left neighbour the cell is the right end.
        const bool left = isSolid(s, col - 1, row) && !isSolid(s, col - 1, row - 1);
        const bool right = isSolid(s, col + 1, row) && !isSolid(s, col + 1, row - 1);
        if (left && right) {
            return chip::grassTop;
        }
        return left ? chip::grassTopRight : right ? chip::grassTopLeft : chip::grassTopSingle;
    }
    if (!isSolid(s, col, row + 1) && row + 1 < s.rows()) {
        return chip::dirtUnderside;
    }
    // With the surface at row 5, rows 5 and 6 are solid for row 9, so deep dirt starts there, four
    // rows down.
    if (isSolid(s, col, row - 3) && isSolid(s, col, row - 4)) {
        return chip::deepDirt;
    }
    const unsigned h = cellHash(s.id, col, row);
    // Hashes 0 to 14 give stones, 15 to 29 roots, the rest plain dirt.
    return h < 15 ? chip::dirtStones : h < 30 ? chip::dirtRoots : chip::dirt;
}

// Unlike ground, planks end at the map's edge, where an end piece is drawn.
int plankChip(const MapSource& s, int col, int row) {
    const bool left = col > 0 && s.at(col - 1, row) == glyph::oneWay;
    const bool right = col + 1 < s.cols() && s.at(col + 1, row) == glyph::oneWay;
    if (left && right) {
        return chip::plank;
    }
    return left ? chip::plankRight : right ? chip::plankLeft : chip::plankSingle;
}

// A door three cells high gets top, middle and bottom; a taller one repeats the middle, and a
// single cell shows only the top.
int doorChip(const MapSource& s, int col, int row) {
    const bool above = row > 0 && s.at(col, row - 1) == glyph::door;
    const bool below = row + 1 < s.rows() && s.at(col, row + 1) == glyph::door;
    return !above ? chip::doorTop : below ? chip::doorMiddle : chip::doorBottom;
}

void placeDecoration(const MapSource& s, MapLayers& layers, int col, int row) {
    if (s.at(col, row) == glyph::door || !isSolid(s, col, row + 1) || row + 1 >= s.rows()) {
        return;
    }
    const unsigned h = cellHash(s.id, col, row);
    static constexpr int backChips[] = {chip::flowerRed, chip::flowerBlue, chip::mushroom, chip::fern,
                                        chip::rock,      chip::bush,       chip::herbPatch};
    // Below 28 a cell gets one of seven back chips, four hash values each: 9 % 7 = 2 picks the
    // mushroom. From 28 to 51 it gets grass in front, and above that it stays bare.
    if (h < 28) {
        layers.backBack[row][col] = chipNumber(backChips[h % std::size(backChips)]);
    } else if (h < 52) {
        layers.frontFront[row][col] = chipNumber(h % 2 == 0 ? chip::grassTuft : chip::tallGrass);
    }
}

// Ground and planks fill their layers and return; other cells go on to events, enemies and
// scenery.
void placeCell(const MapSource& s, MapLayers& layers, int col, int row) {
    const char c = s.at(col, row);
    if (c == glyph::solid) {
        layers.footing[row][col] = blockSolid;
        layers.backFront[row][col] = chipNumber(groundChip(s, col, row));
        return;
    }
    if (c == glyph::stone) {
        layers.footing[row][col] = blockSolid;
        // Anything but ground above leaves the stone mossy, even a plank. In the top row it stays
        // plain.
        const bool open = row > 0 && !isGround(s.at(col, row - 1));
        layers.backFront[row][col] = chipNumber(open ? chip::mossyStone : chip::stone);
        return;
    }
    if (c == glyph::oneWay) {
        layers.footing[row][col] = blockOneWay;
        layers.backFront[row][col] = chipNumber(plankChip(s, col, row));
        return;
    }
    // An exit or door without its line is missing from the targets and ends in the throw below.
    if (const auto target = s.targets.find(c); target != s.targets.end()) {
        layers.moveEvent[row][col] = target->second;
    } else if (enemyCode(c) != 0) {
        layers.enemy[row][col] = enemyCode(c);
    } else if (c == glyph::lantern || c == glyph::signpost) {
        // Returns right after this, since a decoration could overwrite the same backBack cell.
        layers.backBack[row][col] = chipNumber(c == glyph::lantern ? chip::lantern : chip::signpost);
        return;
    } else if (c != glyph::empty && c != glyph::herb) {
        throw std::invalid_argument(std::string("map ") + std::to_string(s.id) + ": unknown cell '" + c +
                                    "' or an exit without its \"exit\" or \"door\" line");
    }
    // Reached for a door only when its target was found, so the picture and the event go together.
    if (c == glyph::door) {
        layers.backBack[row][col] = chipNumber(doorChip(s, col, row));
    }
    // The vine has a layer of its own, so it can share a cell with a decoration chosen by the same
    // hash.
    if (row > 0 && s.at(col, row - 1) == glyph::oneWay && cellHash(s.id, col, row) < 35) {
        layers.frontBack[row][col] = chipNumber(chip::vine);
    }
    placeDecoration(s, layers, col, row);
}

void writeLayer(std::ostringstream& out, const char* kind, const std::string& chips, const Grid& cells) {
    out << "layer:" << kind << ',' << chipCount << ',' << chips << '\n';
    for (const std::vector<int>& row : cells) {
        for (std::size_t col = 0; col < row.size(); ++col) {
            // The comma goes before each value but the first, so no row ends in one.
            out << (col == 0 ? "" : ",") << row[col];
        }
        out << '\n';
    }
}

} // namespace

char MapSource::at(int col, int row) const {
    // Throws std::out_of_range outside the grid; a negative index converts to a huge one and
    // throws too.
    return grid.at(row).at(col);
}

MapSource parseMapSource(std::string_view text) {
    MapSource source;
    bool inGrid = false;
    std::istringstream lines{std::string(text)};
    for (std::string raw; std::getline(lines, raw);) {
        const std::string_view line = trim(raw);
        if (inGrid) {
            // Blank lines are skipped, not counted as rows. After "rows:" no setting or comment is
            // recognised any more. The row is copied, because the view points into a string the
            // next read overwrites.
            if (!line.empty()) {
                source.grid.emplace_back(line);
            }
        } else if (line == "rows:") {
            inGrid = true;
        } else if (!line.empty() && !line.starts_with("//")) {
            parseSetting(source, line);
        }
    }
    // A missing id keeps its default 0 and fails here.
    if (source.grid.empty() || source.id <= 0 || source.background.empty() || source.chips.empty()) {
        throw std::invalid_argument("a map source needs an id, a background, chips and rows");
    }
    // cols() looks at the first row alone, so later indexing relies on equal lengths.
    for (const std::string& row : source.grid) {
        if (row.size() != source.grid.front().size()) {
            throw std::invalid_argument("map " + std::to_string(source.id) + ": rows of different lengths");
        }
    }
    return source;
}

MapLayers buildLayers(const MapSource& source) {
    MapLayers layers;
    layers.cols = source.cols();
    layers.rows = source.rows();
    // All layers get their full size before placing, since placeCell indexes them without bounds
    // checks. Cells it leaves alone stay 0.
    for (Grid* grid : {&layers.footing, &layers.enemy, &layers.moveEvent, &layers.backBack, &layers.backFront,
                       &layers.frontBack, &layers.frontFront}) {
        *grid = emptyGrid(layers.cols, layers.rows);
    }
    for (int row = 0; row < layers.rows; ++row) {
        for (int col = 0; col < layers.cols; ++col) {
            placeCell(source, layers, col, row);
        }
    }
    return layers;
}

std::string writeMapText(const MapSource& source) {
    // Built before any text is written, so a bad cell throws without leaving partial output.
    const MapLayers layers = buildLayers(source);
    std::ostringstream out;
    out << layers.cols << ',' << layers.rows << ',' << cellSize << ',' << cellSize << ",0,0\n";
    out << "ID:" << source.id << '\n';
    out << "background:" << source.background << '\n';
    writeLayer(out, "asiba", source.chips, layers.footing);
    writeLayer(out, "enemy", source.chips, layers.enemy);
    writeLayer(out, "move_event", source.chips, layers.moveEvent);
    writeLayer(out, "back-back", source.chips, layers.backBack);
    writeLayer(out, "back-front", source.chips, layers.backFront);
    writeLayer(out, "front-back", source.chips, layers.frontBack);
    writeLayer(out, "front-front", source.chips, layers.frontFront);
    return out.str();
}

} // namespace vesk::content::maps
