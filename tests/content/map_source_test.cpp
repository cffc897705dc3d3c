// The map compiler: the grid source's settings and cells, the layers it builds and the errors it
// reports for a malformed source.
#include "content/tools/maps/map_source.h"

#include "content/tools/maps/chips.h"
#include "content/tools/maps/herb_marks.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vesk::content::maps;

// The text starts right behind the opening bracket, so the first line is the comment and not an
// empty one. Each "<" and ">" in the grid takes its target from the exit lines and "D" from the
// door line.
constexpr const char* tinyMap = R"(// A tiny map: a plank, a slime, a herb and both kinds of exit.
id: 7
background: image/bg_forest.ztx
chips: image/chip_forest.ztx
exit < 6
exit > 8
door 9
rows:
<......>
<.s=D.h>
########
)";

TEST(MapSource, CellsBecomeFootingEnemiesAndMoveEvents) {
    const MapSource source = parseMapSource(tinyMap);
    EXPECT_EQ(source.id, 7);
    EXPECT_EQ(source.cols(), 8);
    EXPECT_EQ(source.rows(), 3);
    const MapLayers layers = buildLayers(source);
    // Layers are indexed by row, then column, both from 0: [1][3] is the "=" in "<.s=D.h>".
    EXPECT_EQ(layers.footing[1][3], blockOneWay);
    EXPECT_EQ(layers.footing[2][0], blockSolid);
    EXPECT_EQ(layers.footing[1][2], blockEmpty) << "an enemy stands in empty terrain";
    EXPECT_EQ(layers.enemy[1][2], 1);
    EXPECT_EQ(layers.moveEvent[0][0], 6);
    EXPECT_EQ(layers.moveEvent[1][7], 8);
    EXPECT_EQ(layers.moveEvent[1][4], 9);
    EXPECT_EQ(layers.moveEvent[1][5], 0) << "a herb is no event";
    EXPECT_EQ(layers.backFront[2][0], chipNumber(chip::grassTop)) << "the ground goes on past the edges";
    EXPECT_EQ(layers.backFront[1][3], chipNumber(chip::plankSingle));
    EXPECT_EQ(layers.backBack[1][4], chipNumber(chip::doorTop));
}

TEST(MapSource, ChipNumbersFoldBackOntoTheEightWideSheet) {
    for (int index = 0; index < chipCount; ++index) {
        const int v = chipNumber(index);
        // A number counts sixteen chips to a row while the sheet has eight, so 17 means row 1,
        // column 1, which is chip 1 + 8 = 9.
        EXPECT_EQ((v % 16) + (v / 16) * 8, index);
    }
}

TEST(MapSource, TheCompiledTextStartsWithHeaderIdAndBackground) {
    const std::string text = writeMapText(parseMapSource(tinyMap));
    // The first two numbers are the grid's columns and rows, so the text before the first layer
    // depends on the source's size.
    EXPECT_EQ(text.substr(0, text.find("layer:")), "8,3,32,32,0,0\nID:7\nbackground:image/bg_forest.ztx\n");
    // In the footing layer 1 is the plank and 2 the solid ground. The slime, door and herb cells
    // are written as 0, the same as empty ones.
    EXPECT_NE(
        text.find(
            "layer:asiba,32,image/chip_forest.ztx\n0,0,0,0,0,0,0,0\n0,0,0,1,0,0,0,0\n2,2,2,2,2,2,2,2\n"),
        std::string::npos);
}

TEST(MapSource, MalformedSourcesAreRefused) {
    const char* broken[] = {
        "id: 1\nbackground: b\nchips: c\nrows:\n...\n..\n",            // rows of different lengths
        "id: 1\nbackground: b\nchips: c\nrows:\n.x.\n",                // an unknown cell
        "id: 1\nbackground: b\nchips: c\nrows:\n>..\n",                // an exit without its target
        "id: 1\nbackground: b\nrows:\n...\n",                          // no chips
        "id: one\nbackground: b\nchips: c\nrows:\n...\n",              // an id that is no number
        "id: 1\nbackground: b\nchips: c\nexit x 2\nrows:\n...\n",      // an unknown exit side
        "id: 1\nbackground: b\nchips: c\nweather: rain\nrows:\n...\n", // an unknown key
    };
    for (const char* source : broken) {
        // Parsing and building stand in one expression, so the test does not pin which of the two
        // steps refuses a source.
        EXPECT_THROW(buildLayers(parseMapSource(source)), std::invalid_argument) << source;
    }
}

// Map 3 of the game's herb table grows its herb at column 16, row 8.
std::string mapThreeWithMarks(const std::vector<std::pair<int, int>>& marks) {
    // Ten rows of twenty columns are just large enough to hold column 16, row 8. Marks are given
    // as column and row but the grid is indexed by row first, and they must lie inside it, as
    // nothing checks the bounds.
    std::vector<std::string> grid(10, std::string(20, '.'));
    for (const auto& [col, row] : marks) {
        grid[row][col] = glyph::herb;
    }
    std::string text = "id: 3\nbackground: b\nchips: c\nrows:\n";
    for (const std::string& row : grid) {
        text += row + "\n";
    }
    return text;
}

TEST(HerbMarks, AMarkMustStandWhereTheGamesTableGrowsAHerb) {
    EXPECT_NO_THROW(checkHerbMarks(parseMapSource(mapThreeWithMarks({{16, 8}}))));
    EXPECT_THROW(checkHerbMarks(parseMapSource(tinyMap)), std::runtime_error) << "map 7 grows no herb";
    struct Case {
        std::vector<std::pair<int, int>> marks;
        const char* message;
    };
    // The check works both ways: a place in the table needs its mark, and a mark needs its place
    // in the table. The second map breaks both rules, and its message must start with the stray
    // mark at column 15. The third has the right mark and still fails for the extra one.
    const Case cases[] = {
        {{}, "map 3, column 16, row 8: the herb stage's table places a herb here"},
        {{{15, 8}}, "map 3, column 15, row 8: a herb mark where the herb stage's table places no herb"},
        {{{16, 8}, {2, 2}}, "map 3, column 2, row 2: a herb mark"},
    };
    for (const Case& c : cases) {
        try {
            checkHerbMarks(parseMapSource(mapThreeWithMarks(c.marks)));
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& error) {
            // rfind with position 0 can only match at the very start, so this is a prefix test,
            // and the message may go on behind the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

} // namespace
