// The herb stage's own maps, compiled from their sources as the content build does, read by the game's
// map reader: every map loads without a message, with its id, size and layers, and its exits and doors
// lead where the sources say.
#include "content/tools/encoding/byte_lines.h"
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/packed_image.h"
#include "content/tools/maps/map_source.h"
#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "game/stage/map.h"
#include "platform/unicode.h"
#include "tests/game/stage/map_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vesk::action::stage::test {
namespace {

namespace maps = vesk::content::maps;

class HerbMapsTest : public MapFixture {
protected:
    HerbMapsTest() {
        // The pictures are packed without a key; an earlier test in the same process may have
        // registered one.
        zolt::security::PasswordStore::setPassword("ztx", 0);
        // Two decodes for every chip sheet (its see-through colour, then the picture) and one for each
        // background, for all the maps.
        for (int i = 0; i < 200; ++i) {
            decoder.queueImage({256, 128, std::vector<std::uint32_t>(256 * 128, 0)});
        }
    }

    // A packed picture file as the content build writes it (the decoder supplies the pixels).
    void writePackedPicture(const std::string& name) const {
        const std::string picture = "picture";
        const content::Bytes packed = content::packImage(
            std::span(reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()), {256, 128}, 0);
        writeFile(name, std::string(reinterpret_cast<const char*>(packed.data()), packed.size()));
    }
};

TEST_F(HerbMapsTest, EveryMapLoadsWithItsIdSizeLayersAndExits) {
    const std::filesystem::path sources = std::filesystem::path(VESK_CONTENT_SOURCE_DIR) / "maps";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        if (entry.path().extension() != ".map") {
            continue;
        }
        const maps::MapSource source = maps::parseMapSource(content::readTextFile(entry.path()));
        const content::Bytes bytes = content::encodeTextLines(maps::writeMapText(source), {});
        const std::string name = "data/" + entry.path().stem().string() + ".dat";
        writeFile(name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        writePackedPicture(source.background);
        writePackedPicture(source.chips);

        std::unique_ptr<Map> map;
        try {
            map = loadMap(platform::fromUtf8(name));
        } catch (const zolt::excp::Exception& error) {
            FAIL() << name << ": " << platform::toUtf8(error.getMessage());
        }
        EXPECT_TRUE(boxTexts().empty()) << name;
        EXPECT_EQ(map->getId(), source.id) << name;
        EXPECT_EQ(map->getCols(), source.cols()) << name;
        EXPECT_EQ(map->getRows(), source.rows()) << name;
        EXPECT_NE(map->getBackground(), nullptr) << name;
        for (int kind = 0; kind < LAYER_COUNT; ++kind) {
            EXPECT_NE(map->getLayer(static_cast<LayerKind>(kind)), nullptr) << name << " layer " << kind;
        }
        const maps::MapLayers layers = maps::buildLayers(source);
        for (const auto& [side, target] : source.targets) {
            if (side == '<' || side == '>') {
                const int edge = side == '<' ? SIDE_LEFT : SIDE_RIGHT;
                const int col = side == '<' ? 0 : source.cols() - 1;
                const std::int32_t row = map->findEdgeEntry(edge, target);
                ASSERT_GE(row, 0) << name << " exit " << side;
                EXPECT_EQ(layers.moveEvent[row][col], target) << name;
                EXPECT_TRUE(row == 0 || layers.moveEvent[row - 1][col] != target) << "the run's first cell";
            } else if (side == maps::glyph::door) {
                const CellPosition door = map->findCell(target);
                EXPECT_EQ(source.at(door.col, door.row), maps::glyph::door) << name;
            }
        }
        ++loaded;
    }
    EXPECT_EQ(loaded, 10);
}

} // namespace
} // namespace vesk::action::stage::test
