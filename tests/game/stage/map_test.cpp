#include "game/stage/map.h"

#include "foundation/exceptions.h"
#include "graphics/draw/direct_graphics.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vesk::action::stage::test {
namespace {

// The message of the framework exception the call raises, or "" when it raises none.
std::u16string messageOf(const std::function<void()>& call) {
    // Only the framework's exceptions are caught; others pass through and fail the test. An empty
    // result can also mean an exception with an empty message.
    try {
        call();
    } catch (const zolt::excp::Exception& error) {
        return error.getMessage();
    }
    return u"";
}

// The header gives columns, rows, cell width, cell height, a fifth value that is not checked here,
// and the extra value 77. A layer line must be followed by one line per map row, here three. The
// 99 is a surplus fifth value in a four-column row, and the empty line between layers must be
// passed over without a message.
const std::vector<std::string> sampleMap{
    "4,3,32,32,9,77",
    "ID:3",
    "background:image/bg.png",
    "layer:asiba,3,image/chips.png",
    "0,1,2,3",
    "2,2,2,2,99",
    "0,0,0,14",
    "",
    "layer:back-back,16,image/chips.png",
    "17,23,-20,1",
    "0,0,0,0",
    "-3,0,0,0",
    "layer:enemy,1,image/chips.png",
    "0,17,0,0",
    "0,0,0,0",
    "0,0,-20,4",
};

class MapLoadTest : public MapFixture {
protected:
    MapLoadTest() {
        // The pictures must exist as files because a missing one raises an exception; their pixels
        // come from the fixture's decoder, not from the file's bytes.
        writePicture("image/bg.png");
        writePicture("image/chips.png");
    }
};

void expectSampleMap(const Map& map) {
    EXPECT_EQ(map.getId(), 3);
    EXPECT_EQ(map.getCols(), 4);
    EXPECT_EQ(map.getRows(), 3);
    EXPECT_EQ(map.getPixelWidth(), 128);
    EXPECT_EQ(map.getPixelHeight(), 96);
    EXPECT_EQ(map.getExtra(), 77);
    ASSERT_NE(map.getBackground(), nullptr);
    const MapLayer* footing = map.getLayer(LayerKind::footing);
    ASSERT_NE(footing, nullptr);
    EXPECT_FALSE(footing->isDrawable());
    EXPECT_EQ(footing->cell(3, 0), 3);
    EXPECT_EQ(footing->cell(3, 2), 14);
    // Column 4 is outside the four columns, so -1 means "no such cell" and shows that the 99 was
    // not stored.
    EXPECT_EQ(footing->cell(4, 1), -1) << "values past the columns are ignored";
    const MapLayer* back = map.getLayer(LayerKind::backBack);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isDrawable());
    // Values of this drawable layer are renumbered on loading: 17 becomes 9, 23 becomes 15 and -20
    // becomes -12, each 8 nearer to zero with its sign kept. The small value -3 stays as written.
    // The enemy layer below keeps 17 and -20 unchanged.
    EXPECT_EQ(back->cell(0, 0), 9);
    EXPECT_EQ(back->cell(1, 0), 15);
    EXPECT_EQ(back->cell(2, 0), -12);
    EXPECT_EQ(back->cell(0, 2), -3);
    const MapLayer* enemy = map.getLayer(LayerKind::enemy);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->cell(1, 0), 17) << "data layers keep their values";
    EXPECT_EQ(enemy->cell(2, 2), -20);
    EXPECT_NE(enemy->getChipTexture(), nullptr) << "every layer loads its chips";
    EXPECT_EQ(map.getLayer(LayerKind::moveEvent), nullptr);
}

TEST_F(MapLoadTest, ReadsTextAndByteFilesAlike) {
    writeTextFile("data/map1.txt", sampleMap);
    writeByteFile("data/map1.dat", sampleMap);
    expectSampleMap(*loadMap(u"data/map1.txt"));
    expectSampleMap(*loadMap(u"data/map1.dat"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MapLoadTest, ChipSheetIsDividedIntoMapCells) {
    writeTextFile("m.txt", sampleMap);
    const auto map = loadMap(u"m.txt");
    const auto* chips = map->getLayer(LayerKind::backBack)->getChipTexture();
    EXPECT_EQ(chips->getCellWidth(), 32);
    EXPECT_EQ(chips->getCellHeight(), 32);
    // 128 / 32 = 4 columns times 64 / 32 = 2 rows gives 8 frames.
    EXPECT_EQ(chips->getFrameCount(), 8) << "at most every cell of the 128 x 64 sheet";
}

TEST_F(MapLoadTest, MissingFileRaisesFileNotFound) {
    EXPECT_THROW(loadMap(u"data/none.txt"), zolt::excp::FileNotFoundException);
}

TEST_F(MapLoadTest, MissingPictureRaisesFileNotFound) {
    // The header is valid, so the exception comes from the background line.
    writeTextFile("m.txt", {"4,3,32,32,0,0", "background:image/absent.png"});
    EXPECT_THROW(loadMap(u"m.txt"), zolt::excp::FileNotFoundException);
}

TEST_F(MapLoadTest, ShortHeaderRaisesNoSuchElement) {
    // Five header values instead of six, and a file without a first line, end in the same
    // exception.
    writeTextFile("short.txt", {"4,3,32,32,0"});
    writeTextFile("empty.txt", {});
    EXPECT_THROW(loadMap(u"short.txt"), zolt::excp::NoSuchElementException);
    EXPECT_THROW(loadMap(u"empty.txt"), zolt::excp::NoSuchElementException);
}

// The header, then a layer line of every kind without any rows: a file of a few hundred bytes.
std::vector<std::string> rowlessMap(const std::string& header) {
    std::vector<std::string> lines{header, "ID:1"};
    for (const char* kind :
         {"asiba", "enemy", "move_event", "back-back", "back-front", "front-back", "front-front"}) {
        lines.push_back("layer:" + std::string(kind) + ",1,image/chips.png");
    }
    return lines;
}

// A grid no map can have, or larger than a map may be, is refused at the header, before a layer is made
// for it: no picture is decoded and no box is shown for the rows the file lacks.
TEST_F(MapLoadTest, HeaderOfImpossibleOrOversizedGridIsRefusedBeforeAnyLayer) {
    const std::u16string impossible = u"マップの大きさが不正です。：bad.txt";
    const std::u16string oversized = u"マップが大きすぎます。：bad.txt";
    const struct {
        const char* header;
        const std::u16string& message;
    } cases[] = {
        {"4,3,0,32,0,0", impossible},
        {"4,3,32,-1,0,0", impossible},
        {"0,3,32,32,0,0", impossible},
        {"x,3,32,32,0,0", impossible},
        {"1024,1024,32,32,0,0", oversized},
        {"257,256,32,32,0,0", oversized},
        {"65537,1,32,32,0,0", oversized},
        {"1,65537,32,32,0,0", oversized},
        {"100000,100000,32,32,0,0", oversized},
        {"2147483647,2147483647,2147483647,2147483647,0,0", oversized},
        {"4,3,2000000000,32,0,0", oversized},
        {"4,3,32,5600000,0,0", oversized},
    };
    for (const auto& [header, message] : cases) {
        writeTextFile("bad.txt", rowlessMap(header));
        EXPECT_EQ(messageOf([&] { loadMap(u"bad.txt"); }), message) << header;
    }
    EXPECT_TRUE(script.callsOf("decodeImage").empty());
    EXPECT_TRUE(boxes.shown().empty()) << "the rows missing after the header are never looked for";
}

// At the limits: every cell a map may have, and as many pixels wide or high as it may be.
TEST_F(MapLoadTest, TheLargestGridsAMapMayHaveAreRead) {
    for (const char* header : {"256,256,32,32,0,0", "65536,1,256,32,0,0", "1,65536,32,256,0,0"}) {
        writeTextFile("large.txt", {header, "ID:6"});
        const auto map = loadMap(u"large.txt");
        EXPECT_EQ(std::int64_t{map->getCols()} * map->getRows(), Map::MAX_CELLS) << header;
        EXPECT_EQ(map->getId(), 6) << header;
    }
}

// An enemy layer of the given size with its first `enemies` cells (row by row) set to slimes.
std::vector<std::string> crowdedMap(int cols, int rows, int enemies) {
    std::vector<std::string> lines{std::to_string(cols) + "," + std::to_string(rows) + ",32,32,0,0", "ID:4",
                                   "layer:enemy,1,image/chips.png"};
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int col = 0; col < cols; ++col) {
            line += (col ? "," : "") + std::string(row * cols + col < enemies ? "1" : "0");
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(MapLoadTest, AnEnemyLayerOfMoreEnemiesThanAMapHoldsIsRefused) {
    writeTextFile("full.txt", crowdedMap(50, 21, Map::MAX_ENEMIES));
    EXPECT_EQ(loadMap(u"full.txt")->getLayer(LayerKind::enemy)->cell(49, 19), 1);
    writeTextFile("crowded.txt", crowdedMap(50, 21, Map::MAX_ENEMIES + 1));
    EXPECT_EQ(messageOf([&] { loadMap(u"crowded.txt"); }), u"マップの敵が多すぎます。：crowded.txt");
}

TEST_F(MapLoadTest, EveryLayerShowsTheOnePictureLoadedForItsPath) {
    writeTextFile("m.txt", sampleMap);
    const auto map = loadMap(u"m.txt");
    const platform::gfx::Texture* sheet = map->getLayer(LayerKind::footing)->getChipTexture()->getTexture();
    ASSERT_NE(sheet, nullptr);
    for (const LayerKind kind : {LayerKind::enemy, LayerKind::backBack}) {
        EXPECT_EQ(map->getLayer(kind)->getChipTexture()->getTexture(), sheet);
    }
    EXPECT_NE(map->getBackground()->getTexture(), sheet);
    EXPECT_EQ(script.callsOf("decodeImage").size(), 3u)
        << "the background once, the chips once to find their see-through colour and once keyed";
}

TEST_F(MapLoadTest, BrokenLinesAreReportedAndSkipped) {
    writeTextFile("m.txt", {
                               "3,2,32,32,0,0",
                               "ID:5",
                               "layer:asiba,3,image/chips.png",
                               "1,2",
                               "2,2,2",
                               "ID7",
                               "layer:move_event,1,image/chips.png",
                               "4,4,4",
                               "4,4,4",
                           });
    const auto map = loadMap(u"m.txt");
    // Each report takes two boxes, the offending line and then the map id. The row "1,2" is one
    // value short of three columns and ends its layer, so "2,2,2" is read outside any layer and
    // passed over silently. "ID7" has no colon; it is reported and the id stays 5.
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{u"1,2", u"MapID = 5", u"ID7", u"MapID = 5"}));
    const MapLayer* footing = map->getLayer(LayerKind::footing);
    EXPECT_EQ(footing->cell(0, 0), 1) << "values read before the break stay";
    EXPECT_EQ(footing->cell(0, 1), 0) << "rows after the break are ordinary lines";
    EXPECT_EQ(map->getLayer(LayerKind::moveEvent)->cell(2, 1), 4) << "the next layer is read again";
    EXPECT_EQ(map->getId(), 5);
}

TEST_F(MapLoadTest, TextFileEndingInsideALayerIsReported) {
    writeTextFile("m.txt", {"3,3,32,32,0,0", "ID:2", "layer:asiba,3,image/chips.png", "2,2,2"});
    const auto map = loadMap(u"m.txt");
    // The first missing row reads as an empty line and is reported once. That ends the layer, so
    // the third row, missing as well, brings no second report.
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{u"", u"MapID = 2"}));
    EXPECT_EQ(map->getLayer(LayerKind::footing)->cell(2, 0), 2);
    EXPECT_EQ(map->getLayer(LayerKind::footing)->cell(2, 1), 0);
}

TEST_F(MapLoadTest, ByteFileEndingInsideALayerRaisesEOF) {
    // The same kind of cut as in the text test above, but a byte file raises EOFException instead
    // of showing boxes.
    writeByteFile("m.dat", {"3,3,32,32,0,0", "layer:asiba,3,image/chips.png", "2,2,2"});
    EXPECT_THROW(loadMap(u"m.dat"), zolt::excp::EOFException);
}

TEST_F(MapLoadTest, PathWithCapitalIDIsTakenForAnIdLine) {
    // The picture is not written to disk on purpose: were the line taken as a background, loading
    // would raise FileNotFoundException.
    writeTextFile("m.txt", {"3,3,32,32,0,0", "background:image/pID9.png"});
    const auto map = loadMap(u"m.txt");
    EXPECT_EQ(map->getBackground(), nullptr);
    EXPECT_EQ(map->getId(), 0) << "\"image/pID9.png\" parses as 0";
}

TEST_F(MapLoadTest, RowsOfAnUnknownKindLandNowhere) {
    writeTextFile("m.txt", {
                               "2,2,32,32,0,0",
                               "layer:asiba,3,image/chips.png",
                               "1,1",
                               "1,1",
                               "layer:clouds,3,image/chips.png",
                               "layer:asiba,3,image/chips.png",
                               "2,2",
                           });
    // The map has two rows, so the unknown layer swallows the next two lines: the second asiba
    // line and "2,2". Neither is reported, since each has at least two comma-separated values, and
    // the footing keeps its ones.
    const auto map = loadMap(u"m.txt");
    const MapLayer* footing = map->getLayer(LayerKind::footing);
    EXPECT_EQ(footing->cell(0, 0), 1) << "the layer line inside the unknown rows is consumed as a row";
    EXPECT_EQ(footing->cell(0, 1), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MapLoadTest, LaterLayerOfAKindReplacesTheEarlierOne) {
    // The name x_asiba still selects the footing layer. Cell (1, 0) ends as 0 and not 1, so the
    // later layer replaces the whole earlier one instead of merging with it.
    writeTextFile("m.txt", {"2,1,32,32,0,0", "layer:asiba,3,image/chips.png", "1,1",
                            "layer:x_asiba,3,image/chips.png", "2,0"});
    const auto map = loadMap(u"m.txt");
    EXPECT_EQ(map->getLayer(LayerKind::footing)->cell(0, 0), 2);
    EXPECT_EQ(map->getLayer(LayerKind::footing)->cell(1, 0), 0);
}

TEST(MapLayerTest, CellsOutsideReadMinusOneAndRefuseWrites) {
    // The layer has 3 columns and 2 rows, so column 3 and row 2 are the first cells outside. The
    // write errors call the column i and the row j and end with the refused value.
    MapLayer layer(false, 800, 600, 3, 2);
    EXPECT_EQ(layer.cell(0, 0), 0);
    EXPECT_EQ(layer.cell(-1, 0), -1);
    EXPECT_EQ(layer.cell(3, 0), -1);
    EXPECT_EQ(layer.cell(0, 2), -1);
    EXPECT_EQ(messageOf([&] { layer.setCell(3, 0, 1); }), u"iの値が範囲外です。：3");
    EXPECT_EQ(messageOf([&] { layer.setCell(0, -1, 1); }), u"jの値が範囲外です。：-1");
}

TEST(MapScrollTest, ClampsToTheMapAndPassesTheScrollToLayers) {
    Map map(800, 600);
    // The map is 1280 by 800 pixels, so the scroll limits are 1280 - 800 = 480 and 800 - 600 =
    // 200.
    map.setGrid(40, 25, 32, 32);
    map.setLayer(LayerKind::backBack, std::make_unique<MapLayer>(true, 800, 600, 40, 25));
    map.setScroll(600, 300);
    EXPECT_EQ(map.getScrollX(), 480);
    EXPECT_EQ(map.getScrollY(), 200);
    map.setScroll(-5, -1);
    EXPECT_EQ(map.getScrollX(), 0);
    EXPECT_EQ(map.getScrollY(), 0);
    map.setScrollUnclamped(-800, 900);
    EXPECT_EQ(map.getLayer(LayerKind::backBack)->getScrollX(), -800);
    EXPECT_EQ(map.getLayer(LayerKind::backBack)->getScrollY(), 900);
}

TEST(MapScrollTest, MapSmallerThanTheScreenScrollsToItsLimitFirst) {
    Map map(800, 600);
    map.setGrid(10, 10, 32, 32);
    // The map is 320 pixels each way, so its limits are -480 and -280. The upper limit wins over
    // the lower bound of 0, which leaves the scroll negative.
    map.setScroll(0, 0);
    EXPECT_EQ(map.getScrollX(), 320 - 800);
    EXPECT_EQ(map.getScrollY(), 320 - 600);
}

class MapDrawTest : public MapLoadTest {
protected:
    std::vector<std::pair<float, float>> drawnAt() const {
        std::vector<std::pair<float, float>> places;
        // Positions are kept in draw order, so the tests can also check which sprite came first.
        for (const auto& draw : device.spriteDraws()) {
            places.emplace_back(draw.translation.x, draw.translation.y);
        }
        return places;
    }
    zolt::dxt::DirectGraphics graphics{&device};
};

TEST_F(MapDrawTest, NegativeCellsEndTheRowAndSkipRows) {
    // A negative cell ends its row and moves on by its size in rows. In row 0 the -1 stops after
    // one sprite and leads to row 1; there the -3 leads to row 4, so rows 1 to 3 draw nothing. Row
    // 4 draws its 3 and 4 at x 0 and 64, and its zeros draw nothing.
    writeTextFile("m.txt", {"4,5,32,32,0,0", "layer:front-front,8,image/chips.png", "1,-1,2,2", "-3,2,2,2",
                            "2,2,2,2", "2,2,2,2", "3,0,4,0"});
    auto map = loadMap(u"m.txt");
    map->setScrollUnclamped(0, 0);
    graphics.startSprite();
    map->draw(graphics);
    graphics.endSprite();
    using Place = std::pair<float, float>;
    EXPECT_EQ(drawnAt(), (std::vector<Place>{{0.0f, 0.0f}, {0.0f, 128.0f}, {64.0f, 128.0f}}));
}

TEST_F(MapDrawTest, DrawsOnlyTheVisibleWindowOffsetByTheScroll) {
    std::vector<std::string> lines{"40,30,32,32,0,0", "layer:back-front,8,image/chips.png"};
    for (int row = 0; row < 30; ++row) {
        std::string line = "1";
        for (int col = 1; col < 40; ++col) {
            line += ",1";
        }
        lines.push_back(line);
    }
    writeTextFile("m.txt", lines);
    auto map = loadMap(u"m.txt");
    map->setScroll(40, 10);
    graphics.startSprite();
    map->draw(graphics);
    graphics.endSprite();
    const auto places = drawnAt();
    // Columns 1 to 26 (800 + 40) / 32 + 1 = 27 and rows 0 to 19 (600 + 10) / 32 + 1 = 20.
    ASSERT_EQ(places.size(), 26u * 20u);
    // The first visible column is 40 / 32 = 1, drawn at 32 - 40 = -8; row 0 is drawn at -10.
    EXPECT_EQ(places.front(), (std::pair<float, float>{-8.0f, -10.0f}));
}

TEST_F(MapDrawTest, DrawingOutsideASpritePassIsReported) {
    writeTextFile("m.txt", {"1,1,32,32,0,0", "layer:front-back,8,image/chips.png", "1"});
    auto map = loadMap(u"m.txt");
    // No startSprite call comes before this draw; the map answers with a message box and raises
    // nothing.
    map->draw(graphics);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"Map::draw()");
}

TEST_F(MapDrawTest, HiddenBackgroundIsNotDrawn) {
    // The map has no layers, so a recorded sprite can only be the background.
    writeTextFile("m.txt", {"1,1,32,32,0,0", "background:image/bg.png"});
    auto map = loadMap(u"m.txt");
    graphics.startSprite();
    map->setBackgroundVisible(false);
    map->draw(graphics);
    EXPECT_TRUE(device.spriteDraws().empty());
    map->setBackgroundVisible(true);
    map->draw(graphics);
    graphics.endSprite();
    EXPECT_EQ(device.spriteDraws().size(), 1u);
}

} // namespace
} // namespace vesk::action::stage::test
