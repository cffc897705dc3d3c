/*
 * Loads stages from list and map files that the tests write, and checks which maps come out, how
 * bad input is refused and how the player passes from one map to the next. The loading tests build
 * a PlainStage by hand; the others go through loadStage, which also wires in the recording scene
 * and objects. A change of map starts when checkHitMoveEvent returns true and leaves a shifter in
 * the stage. It then advances by updateShift, called directly for a scroll or through sceneFrame
 * when an effect has to run first. Tests of move events call enterMap beforehand and read the
 * outcome from the shifter, the phase word, the current effect and what the objects recorded.
 */
#include "game/stage/stage_data.h"

#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/curtain_effect.h"
#include "foundation/exceptions.h"
#include "game/action/texture_cache.h"
#include "game/stage/shift/effect_map_shifter.h"
#include "platform/files/test/open_fifo.h"
#include "platform/unicode.h"
#include "tests/game/stage/stage_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::stage::test {
namespace {

class PlainStage final : public StageData {
public:
    using StageData::StageData;

protected:
    // Counting the calls, rather than setting a flag, lets a test tell one notification per load
    // from several.
    void stageLoaded(platform::gfx::Device&) override { ++loadedCalls; }

public:
    int loadedCalls = 0;
};

using StageDataTest = StageFixture;

TEST_F(StageDataTest, StageListSkipsEmptyLinesAndMissingFiles) {
    writeTextFile("maps/a.txt", mapLines(mapSpec(7)));
    writeTextFile("maps/b.txt", mapLines(mapSpec(3, 6)));
    // The same five entries go through both list formats, so the two readers have to agree: two
    // entries are empty and one names no file, which leaves two maps.
    for (const bool byteList : {false, true}) {
        const std::vector<std::string> list{"maps/a.txt", "", "maps/missing.txt", "maps/b.txt", ""};
        byteList ? writeByteFile("list.dat", list) : writeTextFile("list.txt", list);
        PlainStage stage(800, 600);
        // The link must be in place before load, because the scene learns the stage size during
        // load: 4 cells of 32 pixels give the 128 by 128 checked below.
        stage.sceneLink = &link;
        stage.objects = &objects;
        stage.load(device, byteList ? u"list.dat" : u"list.txt");
        ASSERT_EQ(stage.mapCount(), 2u) << byteList;
        EXPECT_EQ(stage.getCurrentMap()->getId(), 7) << "the first map listed is shown first";
        // The index follows the maps that were really loaded, not the lines of the list:
        // maps/b.txt is the fourth entry but has index 1.
        EXPECT_EQ(stage.mapAt(1)->getId(), 3);
        EXPECT_EQ(stage.getMapWidth(), 128);
        EXPECT_EQ(scene.stageSize, std::make_pair(128, 128));
        EXPECT_EQ(stage.loadedCalls, 1);
    }
    EXPECT_TRUE(boxes.shown().empty()) << "missing maps are skipped without a message";
}

// A folder or a FIFO is not taken for a missing file: the box names it and says what it is, and a
// FIFO is never read (it would wait for a writer for ever).
TEST_F(StageDataTest, AFolderOrAFifoInPlaceOfTheListOrAMapIsRefusedWithItsName) {
    writeTextFile("maps/a.txt", mapLines(mapSpec(7)));
    std::filesystem::create_directories(directory.path() / "folder.dat");
    const platform::files::test::OpenFifo fifo(directory.path() / "fifo.dat");
    ASSERT_TRUE(fifo.ready());
    // The expected text is taken from an exception of the same type, so whatever that class does
    // to its message applies to both sides of the comparison.
    const auto refused = [](const char16_t* path, const char16_t* reason) {
        return std::u16string(
            zolt::excp::FileNotFoundException((std::u16string(path) + reason).c_str()).getMessage());
    };
    const char16_t* folder = u"：ファイルではなくフォルダです。";
    const char16_t* special = u"：通常のファイルではありません。";
    // In both lists a good map comes first, so the refusal has to come from the second entry and
    // name that entry, not the list.
    writeByteFile("list.dat", {"maps/a.txt", "folder.dat"});
    writeByteFile("fifo_list.dat", {"maps/a.txt", "fifo.dat"});
    const struct {
        const char16_t* list;
        std::u16string message;
    } cases[] = {
        {u"folder.dat", refused(u"folder.dat", folder)},
        {u"fifo.dat", refused(u"fifo.dat", special)},
        {u"list.dat", refused(u"folder.dat", folder)},
        {u"fifo_list.dat", refused(u"fifo.dat", special)},
    };
    for (const auto& c : cases) {
        // A new stage for each case keeps maps read before one refusal out of the next case. No
        // scene or objects are attached, as each case expects load to throw.
        PlainStage stage(800, 600);
        std::u16string message;
        try {
            stage.load(device, c.list);
        } catch (const zolt::excp::Exception& e) {
            message = e.getMessage();
        }
        EXPECT_EQ(message, c.message) << platform::toUtf8(c.list);
    }
}

TEST_F(StageDataTest, EveryMapShowsThePicturesItsStageLoadedOncePerPath) {
    for (const int id : {1, 2, 3}) {
        writeTextFile("maps/" + std::to_string(id) + ".txt", mapLines(mapSpec(id)));
    }
    writeTextFile("list.txt", {"maps/1.txt", "maps/2.txt", "maps/3.txt"});
    // The cache is declared before the stage and so is destroyed after it; the stage holds only a
    // pointer to it.
    TextureCache pictures;
    PlainStage stage(800, 600);
    stage.pictures = &pictures;
    stage.load(device, u"list.txt");
    const zolt::dxt::material::Texture* chips = pictures.find(u"image/chips.png");
    ASSERT_NE(chips, nullptr);
    for (std::size_t i = 0; i < stage.mapCount(); ++i) {
        for (const LayerKind kind : {LayerKind::enemy, LayerKind::moveEvent}) {
            // Comparing the underlying texture, not the wrapper, proves the sharing: a layer may
            // have its own Texture object but must show the cached picture.
            EXPECT_EQ(stage.mapAt(i)->getLayer(kind)->getChipTexture()->getTexture(), chips->getTexture());
        }
    }
    // Three maps with two layers each name this path six times, yet the decoder calls stay at two
    // and the cache holds 128 * 64 * 4 = 32768 bytes, so neither figure grows with the number of
    // layers.
    EXPECT_EQ(script.callsOf("decodeImage").size(), 2u);
    EXPECT_EQ(pictures.getHeldBytes(), 128u * 64 * 4);
}

TEST_F(StageDataTest, MissingListOrListWithoutMapsIsRefused) {
    PlainStage stage(800, 600);
    EXPECT_THROW(stage.load(device, u"data/none.dat"), zolt::excp::FileNotFoundException);
    // This list exists but yields no map: one line is empty and the other names a missing file.
    // Skipping is allowed for single entries, not for the whole list.
    writeTextFile("empty.txt", {"", "nothing.txt"});
    EXPECT_THROW(stage.load(device, u"empty.txt"), zolt::excp::IOException);
    // The stage has been through two failed loads by now, and callers must still find no current
    // map.
    EXPECT_EQ(stage.getCurrentMap(), nullptr);
}

// The stage's maps share one budget of cells, counted as each header is read: four maps of the largest
// size fill it, and the map that would pass it is refused by its name before its layers are made. A map
// too large for any stage is refused at the first line naming it, however often the list repeats it.
TEST_F(StageDataTest, MapsPastTheStagesCellBudgetAreRefusedByName) {
    // A largest map has 256 * 256 = 65536 cells, so four make 262144. The small map would add just
    // 16 more, which shows that the limit is exact. The largest map has no layers at all, so its
    // header alone must be what counts.
    writeTextFile("maps/largest.txt", {"256,256,32,32,0,0", "ID:1"});
    writeTextFile("maps/small.txt", mapLines(mapSpec(2)));
    // Its header claims 1024 * 1024 = 1048576 cells, and the layer lines have no rows after them.
    // Reading on past the header would therefore run into missing rows and show up as a message
    // box.
    writeTextFile("maps/huge.txt", {"1024,1024,32,32,0,0", "ID:3", "layer:asiba,1,image/chips.png",
                                    "layer:enemy,1,image/chips.png"});
    const std::vector<std::string> fourLargest(4, "maps/largest.txt");
    std::vector<std::string> thenSmall = fourLargest;
    thenSmall.push_back("maps/small.txt");
    const struct {
        std::vector<std::string> list;
        std::u16string message;
        std::size_t mapsRead;
    } cases[] = {
        {fourLargest, u"", 4},
        {thenSmall, u"マップの合計が大きすぎます。：maps/small.txt", 4},
        {std::vector<std::string>(3, "maps/huge.txt"), u"マップが大きすぎます。：maps/huge.txt", 0},
    };
    for (const auto& [list, message, mapsRead] : cases) {
        writeTextFile("list.txt", list);
        PlainStage stage(800, 600);
        std::u16string raised;
        try {
            stage.load(device, u"list.txt");
        } catch (const zolt::excp::IOException& error) {
            raised = error.getMessage();
        }
        EXPECT_EQ(raised, message) << list.size() << " maps";
        EXPECT_EQ(stage.mapCount(), mapsRead) << list.size() << " maps";
    }
    EXPECT_EQ(script.callsOf("decodeImage").size(), 0u) << "the small map's layers were never made";
    EXPECT_TRUE(boxes.shown().empty()) << "the huge map's missing rows are never looked for";
}

TEST_F(StageDataTest, EnteringAMapClearsItsObjectsAndSpawnsItsEnemiesColumnByColumn) {
    // The order tells the scan direction. Reading row by row would meet enemy 3 first, as it
    // stands in row 0; going down column 0 first gives 4, then 1, and enemy 3 in column 2 comes
    // last.
    auto stage = loadStage<PlainStage>({mapSpec(1, 4, 4, {}, {{{2, 0}, 3}, {{0, 3}, 1}, {{0, 1}, 4}})});
    stage->enterMap();
    EXPECT_EQ(objects.clears, 1);
    // Enemies are placed at the middle of their cell: column 0, row 3 becomes x = 16 and y = 3 *
    // 32 + 16 = 112.
    const std::vector<Spawn> expected{{4, 16, 48}, {1, 16, 112}, {3, 80, 16}};
    EXPECT_EQ(objects.spawns, expected);
}

TEST_F(StageDataTest, BadEnemyCodeFromTheObjectsPassesOut) {
    // Only spawnEnemy matters here; the other overrides do nothing or return fixed values because
    // the interface demands them. Ids up to 4 are accepted, so the 5 in the map below is the
    // smallest that raises.
    class RefusingObjects final : public StageObjects {
    public:
        obj::ObjectManager* getManager() const override { return nullptr; }
        void preloadEnemyKinds() override {}
        void clearMapObjects() override {}
        void spawnEnemy(std::int32_t id, std::int32_t, std::int32_t) override {
            if (id > 4) {
                throw zolt::excp::IllegalArgumentException(u"不正な敵IDが指定されました。");
            }
        }
        void addSpecialItem(obj::SpecialItem*) override {}
        void shiftAll(std::int32_t, std::int32_t) override {}
        void updateWithoutInput() override {}
        void placePlayer(std::int32_t, std::int32_t) override {}
        std::int32_t getPlayerX() const override { return 0; }
        std::int32_t getPlayerY() const override { return 0; }
        std::uint8_t getPlayerFacing() const override { return 1; }
    } refusing;
    auto stage = loadStage<PlainStage>({mapSpec(1, 4, 4, {}, {{{1, 1}, 5}})});
    stage->objects = &refusing;
    EXPECT_THROW(stage->enterMap(), zolt::excp::IllegalArgumentException);
}

// Map 1 has an exit run on its right edge from row 13; map 2 the matching run on its left edge from
// row 20. Both are 40 rows high, so the camera is free vertically on both sides of the change.
std::vector<MapSpec> rightExitMaps() {
    MapSpec from = mapSpec(1, 4, 40);
    MapSpec to = mapSpec(2, 4, 40);
    for (int row = 13; row < 17; ++row) {
        from.moveEvents[{3, row}] = 2;
    }
    for (int row = 20; row < 24; ++row) {
        to.moveEvents[{0, row}] = 1;
    }
    return {from, to};
}

// Row 15 is the third row of the exit run and 7 is an offset inside the cell, giving y = 487. The
// entry keeps both: two rows below row 20 is row 22, plus 7 pixels, giving y = 711. An entry that
// snapped to the start of the run or to the top of a cell would miss this value.
constexpr std::int32_t EXIT_Y = 15 * 32 + 7;
constexpr std::int32_t ENTRY_Y = (20 + 15 - 13) * 32 + 7;

// A stage that asks for a fading change between any two maps.
class FadingStage final : public StageData {
public:
    using StageData::StageData;

protected:
    // Answering true whatever the two ids are rules out scrolling, even where both cameras could
    // move freely.
    bool useEffectShift(std::int32_t, std::int32_t) override { return true; }
    void stageLoaded(platform::gfx::Device&) override {}
};

TEST_F(StageDataTest, RightExitEntersTheMatchingRunOnePixelInsideAndScrolls) {
    auto stage = loadStage<PlainStage>(rightExitMaps());
    stage->enterMap();
    objects.playerX = 129;
    objects.playerY = EXIT_Y;
    // The map is 128 pixels wide, so 129 is the first x past its right edge; at 128 the player is
    // still on the edge and no exit is taken.
    ASSERT_TRUE(stage->checkHitMoveEvent(129, EXIT_Y, false));
    auto* scrolling = stage->getScrollingShifter();
    ASSERT_NE(scrolling, nullptr) << "both cameras are free vertically";
    EXPECT_EQ(scrolling->entryX, 1);
    EXPECT_EQ(scrolling->entryY, ENTRY_Y);
    // The 800 pixel view is crossed in 20 steps of 40.
    EXPECT_EQ(scrolling->stepX(), 40);
    EXPECT_EQ(scene.phase, PHASE_PLAY | PHASE_MAP_SHIFT);
    Map* target = stage->findMap(2);
    EXPECT_FALSE(target->isBackgroundVisible());
    // The target waits one full view width to the left, so the steps of 40 can bring it to scroll
    // 0 just as the old map reaches 800. Its background stays hidden until the switch.
    EXPECT_EQ(target->getScrollX(), -800);
    // The entry is centred in the 600 pixel view: 711 - 300 = 411. A map of 40 rows can scroll
    // down to 40 * 32 - 600 = 680, so the value is not clamped.
    EXPECT_EQ(target->getScrollY(), ENTRY_Y - 300) << "the camera y of the entry";
}

TEST_F(StageDataTest, ScrollingChangeSwitchesOnItsTwentiethFrame) {
    auto stage = loadStage<PlainStage>(rightExitMaps());
    stage->enterMap();
    objects.playerY = EXIT_Y;
    Map* from = stage->getCurrentMap();
    // Starting from an exact 0 makes the end value predictable: 20 steps of 40 leave the old map
    // at 800.
    from->setScrollUnclamped(0, 0);
    ASSERT_TRUE(stage->checkHitMoveEvent(129, objects.playerY, false));
    // Nineteen calls must report an unfinished change; the twentieth makes the switch and is also
    // the call that returns true.
    for (int frame = 1; frame < 20; ++frame) {
        ASSERT_FALSE(stage->updateShift()) << frame;
    }
    EXPECT_TRUE(stage->updateShift());
    EXPECT_EQ(stage->getShifter(), nullptr);
    EXPECT_EQ(stage->getCurrentMap()->getId(), 2);
    EXPECT_TRUE(stage->getCurrentMap()->isBackgroundVisible());
    EXPECT_EQ(from->getScrollX(), 800);
    EXPECT_EQ(stage->getCurrentMap()->getScrollX(), 0);
    ASSERT_EQ(objects.shifts.size(), 20u);
    EXPECT_EQ(objects.shifts.front(), std::make_pair(-40, 0));
    EXPECT_EQ(objects.playerX, 1);
    EXPECT_EQ(objects.playerY, ENTRY_Y);
    // The first clear comes from the enterMap call at the start of the test.
    EXPECT_EQ(objects.clears, 2) << "entering the target clears the old map's objects";
}

TEST_F(StageDataTest, DifferentCameraClassesFadeWithAWipe) {
    std::vector<MapSpec> maps = rightExitMaps();
    // With 24 rows the camera can go down only to 24 * 32 - 600 = 168, while the entry would want
    // 411. The target's camera is therefore clamped, the source's is free, and the two views
    // cannot be joined by a scroll.
    maps[1].rows = 24; // the entry now puts the target's camera at its bottom limit
    auto stage = loadStage<PlainStage>(maps);
    stage->enterMap();
    objects.playerY = EXIT_Y;
    ASSERT_TRUE(stage->checkHitMoveEvent(129, objects.playerY, false));
    ASSERT_NE(dynamic_cast<shift::EffectMapShifter*>(stage->getShifter()), nullptr);
    auto* cover = dynamic_cast<kova::adv::effect::AlphaShiftEffect*>(scene.currentEffect());
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isIn());
    EXPECT_FALSE(cover->isVertical());
    EXPECT_FALSE(cover->isReverse());
    EXPECT_EQ(cover->getStep(), 25);
    EXPECT_EQ(cover->getColor().toARGB(), 0xFF000000u);
    // Both effect bits are set because startEffect toggles the opposite bit instead of clearing
    // it: for a covering effect the unset PHASE_EFFECT_IN flips on, then PHASE_EFFECT_OUT is
    // added. playShiftFrame tests PHASE_EFFECT_OUT first, so the cover still runs as a cover.
    EXPECT_EQ(scene.phase, PHASE_PLAY | PHASE_EFFECT_IN | PHASE_EFFECT_OUT);
}

TEST_F(StageDataTest, FadingChangeSwitchesUnderCoverAndEndsWithTheReveal) {
    std::vector<MapSpec> maps = rightExitMaps();
    maps[1].rows = 24;
    auto stage = loadStage<PlainStage>(maps);
    stage->enterMap();
    objects.playerY = EXIT_Y;
    ASSERT_TRUE(stage->checkHitMoveEvent(129, objects.playerY, false));
    int frames = 0;
    // The frame limit turns a change that never switches into a failed assertion instead of an
    // endless loop.
    while (stage->getCurrentMap()->getId() == 1 && frames < 200) {
        EXPECT_FALSE(sceneFrame(*stage));
        EXPECT_TRUE(objects.shifts.empty()) << "the objects do not move before the switch";
        ++frames;
    }
    ASSERT_EQ(stage->getCurrentMap()->getId(), 2);
    EXPECT_EQ(objects.quietUpdates, 1);
    // The reveal's startEffect toggles PHASE_EFFECT_OUT off again, so only the reveal bit is left
    // beside PHASE_PLAY.
    EXPECT_EQ(scene.phase, PHASE_PLAY | PHASE_EFFECT_IN) << "the reveal runs";
    ASSERT_NE(scene.currentEffect(), nullptr);
    EXPECT_TRUE(scene.currentEffect()->isIn());
    int revealFrames = 0;
    // sceneFrame returns true only once the reveal has finished and updateShift has ended the
    // change; up to then it returns false, and those frames are counted.
    while (!sceneFrame(*stage) && revealFrames < 200) {
        ++revealFrames;
    }
    EXPECT_EQ(stage->getShifter(), nullptr);
    EXPECT_EQ(scene.phase, PHASE_PLAY);
    EXPECT_EQ(scene.currentEffect(), nullptr);
    EXPECT_GT(revealFrames, 10);
}

TEST_F(StageDataTest, DoorIsTakenOnlyWithUpHeldAndCurtainsToTheMatchingDoor) {
    MapSpec from = mapSpec(1, 6, 6, {{{2, 3}, 2}});
    MapSpec to = mapSpec(2, 6, 6, {{{4, 1}, 1}});
    auto stage = loadStage<PlainStage>({from, to});
    stage->enterMap();
    EXPECT_FALSE(stage->checkHitMoveEvent(2 * 32 + 5, 3 * 32 + 5, false));
    ASSERT_TRUE(stage->checkHitMoveEvent(2 * 32 + 5, 3 * 32 + 5, true));
    // A door puts the player at the middle of the matching cell, here (144, 48), unlike an edge
    // exit, which keeps the offset within the cell.
    EXPECT_EQ(stage->getShifter()->entryX, 4 * 32 + 16);
    EXPECT_EQ(stage->getShifter()->entryY, 1 * 32 + 16);
    EXPECT_NE(dynamic_cast<kova::adv::effect::CurtainEffect*>(scene.currentEffect()), nullptr);
    EXPECT_FALSE(stage->checkHitMoveEvent(2 * 32 + 5, 3 * 32 + 5, true)) << "one change at a time";
}

// Up held through a door change: the player arrives on the door back and stays until up is pressed
// afresh there.
TEST_F(StageDataTest, UpHeldAcrossADoorChangeArrivesOnceAndStays) {
    // Each door leads to the other map, so a held key that counted as a new press on arrival would
    // send the player straight back.
    auto stage = loadStage<PlainStage>({mapSpec(1, 6, 6, {{{2, 3}, 2}}), mapSpec(2, 6, 6, {{{4, 1}, 1}})});
    stage->enterMap();
    ASSERT_TRUE(stage->checkHitMoveEvent(2 * 32 + 5, 3 * 32 + 5, true));
    int frames = 0;
    while (!sceneFrame(*stage) && frames < 400) {
        // The key stays down during the whole change. Any frame the objects run without input
        // tests the events with up released, and that must not pass for a real release, or the
        // next held frame would take the door back.
        stage->checkHitMoveEvent(objects.playerX, objects.playerY, true);
        ++frames;
    }
    ASSERT_EQ(stage->getCurrentMap()->getId(), 2);
    ASSERT_EQ(objects.playerX, 4 * 32 + 16);
    for (int frame = 0; frame < 300; ++frame) {
        EXPECT_FALSE(stage->checkHitMoveEvent(objects.playerX, objects.playerY, true)) << "frame " << frame;
    }
    EXPECT_EQ(stage->getShifter(), nullptr);
    // Only this call, made after the change has ended, arms the door again; the next one with up
    // held then starts a change.
    EXPECT_FALSE(stage->checkHitMoveEvent(objects.playerX, objects.playerY, false)) << "up released";
    EXPECT_TRUE(stage->checkHitMoveEvent(objects.playerX, objects.playerY, true)) << "pressed afresh";
}

TEST_F(StageDataTest, ExitToAMissingMapRaisesItsId) {
    // The exit in the right column names map 9, which the stage does not have. The id has to
    // appear at the end of the message, and no half-started shifter may remain.
    auto stage = loadStage<PlainStage>({mapSpec(1, 4, 4, {{{3, 1}, 9}})});
    stage->enterMap();
    try {
        stage->checkHitMoveEvent(129, 40, false);
        FAIL() << "no exception";
    } catch (const zolt::excp::Exception& error) {
        EXPECT_EQ(std::u16string(error.getMessage()),
                  u"指定されたマップIDのマップが見つかりませんでした。：9");
    }
    EXPECT_EQ(stage->getShifter(), nullptr);
}

TEST_F(StageDataTest, AnEventNeitherOnAnEdgeNorADoorIsReportedAndChangesNothing) {
    auto stage = loadStage<PlainStage>({mapSpec(1, 6, 6, {{{2, 0}, 2}}), mapSpec(2, 6, 6, {{{2, 5}, 1}})});
    stage->enterMap();
    // A whole cell above the top edge: the up exit's cell is found, but the row is no longer 0.
    EXPECT_FALSE(stage->checkHitMoveEvent(2 * 32 + 4, -40, false));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"StageData::checkHitMoveEvent");
    EXPECT_EQ(boxes.shown()[0].text, u"ここはどこ？わたしは(ry");
    EXPECT_EQ(stage->getShifter(), nullptr);
    EXPECT_EQ(stage->getCurrentMap()->getId(), 1);
}

TEST_F(StageDataTest, LeftUpAndDownExitsWipeFromTheirSides) {
    struct Case {
        const char* name;
        std::pair<int, int> exitCell;
        std::pair<int, int> arrivalCell;
        std::int32_t x;
        std::int32_t y;
        bool vertical;
        bool reverse;
    };
    // Left and up exits count from coordinate 0 itself, while the lower edge must be passed: 6 *
    // 32 = 192 is still on it, so 193 is used. Every arrival cell lies on the opposite edge of the
    // target.
    const Case cases[] = {{"left", {0, 2}, {5, 2}, 0, 2 * 32 + 4, false, true},
                          {"up", {2, 0}, {2, 5}, 2 * 32 + 4, 0, true, true},
                          {"down", {2, 5}, {2, 0}, 2 * 32 + 4, 6 * 32 + 1, true, false}};
    for (const Case& c : cases) {
        // The scene and the objects are shared by the three cases, so the player's state is reset,
        // and the previous wipe is dropped below so that the effect examined is the one this case
        // started.
        objects.playerX = 0;
        objects.playerY = 0;
        objects.facing = 1;
        MapSpec from = mapSpec(1, 6, 6, {{c.exitCell, 2}});
        MapSpec to = mapSpec(2, 6, 30, {{c.arrivalCell, 1}});
        scene.layer.setEffect(nullptr);
        auto stage = loadStage<FadingStage>({from, to});
        stage->enterMap();
        ASSERT_TRUE(stage->checkHitMoveEvent(c.x, c.y, false)) << c.name;
        auto* effect = dynamic_cast<kova::adv::effect::AlphaShiftEffect*>(scene.currentEffect());
        ASSERT_NE(effect, nullptr) << c.name;
        EXPECT_EQ(effect->isVertical(), c.vertical) << c.name;
        EXPECT_EQ(effect->isReverse(), c.reverse) << c.name;
    }
}

} // namespace
} // namespace vesk::action::stage::test
