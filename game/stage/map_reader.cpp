// The map file reader: the header, then "ID", "background" and "layer" lines, each layer line followed
// by one line of cell values per row.
#include "game/stage/line_file.h"
#include "game/stage/map.h"

#include "foundation/byte_file_reader.h"
#include "foundation/exceptions.h"
#include "foundation/string_tokenizer.h"
#include "foundation/string_util.h"
#include "foundation/zmessage_box.h"
#include "foundation/zstring.h"
#include "game/action/texture_cache.h"

#include <array>
#include <optional>
#include <string>

namespace vesk::action::stage {

using zolt::dxt::material::Texture;
using zolt::util::StringTokenizer;
using zolt::util::StringUtil;

namespace {

struct KindKeyword {
    const char16_t* keyword;
    LayerKind kind;
};

// Looked for inside the kind token in this order; the first one contained wins.
constexpr std::array<KindKeyword, LAYER_COUNT> kindKeywords{{
    {u"asiba", LayerKind::footing},
    {u"enemy", LayerKind::enemy},
    {u"move_event", LayerKind::moveEvent},
    {u"back-front", LayerKind::backFront},
    {u"back-back", LayerKind::backBack},
    {u"front-front", LayerKind::frontFront},
    {u"front-back", LayerKind::frontBack},
}};

// Matching is by substring, so spaces or other text around the keyword in the token do no harm. A
// token with no keyword gives nullopt, and readLayer then passes over the rows of that layer.
std::optional<LayerKind> kindOf(const std::u16string& token) {
    for (const KindKeyword& entry : kindKeywords) {
        if (token.find(entry.keyword) != std::u16string::npos) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// Decides two things that must agree: whether the MapLayer is made drawable, and whether readRow
// turns its values into chip numbers. Footing, enemy and move event layers keep the values just as
// the file gives them.
bool isDrawnKind(LayerKind kind) {
    return kind != LayerKind::footing && kind != LayerKind::enemy && kind != LayerKind::moveEvent;
}

// A chip number of a 16-wide palette, placed on an 8-wide chip sheet.
std::int32_t chipNumber(std::int32_t value) {
    // The remainder is the column in the palette and the quotient its row, which is worth 8 chips
    // on the sheet: 35 is column 3 of row 2 and becomes 3 + 2 * 8 = 19. Division truncates toward
    // zero, so -1 stays -1.
    return value % 16 + value / 16 * 8;
}

bool contains(const std::u16string& line, const char16_t* word) {
    return line.find(word) != std::u16string::npos;
}

void loadPlain(Texture& texture, const char16_t* path, platform::gfx::Device& device) {
    texture.load(path, device);
}

void loadSeeThrough(Texture& texture, const char16_t* path, platform::gfx::Device& device) {
    texture.readAutoSeeThrough(path, device);
}

// Any value other than 0 counts as an enemy, negative ones included.
std::int32_t countEnemies(const MapLayer& layer) {
    std::int32_t count = 0;
    for (std::int32_t col = 0; col < layer.getCols(); ++col) {
        for (std::int32_t row = 0; row < layer.getRows(); ++row) {
            count += layer.cell(col, row) != 0 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class Map::Reader {
public:
    Reader(platform::gfx::Device& device, const char16_t* path, Map& map, TextureCache& pictures,
           CellBudget& cells)
        : device(device), path(path), map(map), pictures(pictures), cells(cells), file(openLineFile(path)) {}

    // Header errors leave at once, since readHeader runs outside the try. After it, a
    // NoSuchElementException costs only the line or layer being read, and the loop goes on with
    // the next line.
    void read() {
        readHeader();
        while (!file->isEOF()) {
            const char16_t* line = file->readLine();
            if (!line) {
                continue;
            }
            current = line;
            try {
                examine();
            } catch (const zolt::excp::NoSuchElementException&) {
                // By now current may be a row of cells instead of the layer line, because
                // nextRowLine overwrites it; the box shows the text at which reading stopped.
                zolt::util::ZMessageBox::error(current.c_str());
                zolt::util::ZMessageBox::error((u"MapID = " + zolt::decimal(map.id)).c_str());
            }
        }
        // Checked last because a later enemy layer replaces an earlier one, so only the one the
        // map ends up with is counted. When this throws, the map is already filled.
        refuseCrowdedEnemyLayer();
    }

private:
    void readHeader() {
        const char16_t* line = file->readLine();
        StringTokenizer tokens(line ? line : u"", u",");
        std::array<std::int32_t, 6> values{};
        // All six values are parsed before the map is touched, so a short or empty header leaves
        // it as it was. Values beyond the sixth are ignored.
        for (std::int32_t& value : values) {
            value = StringUtil::parseInt(tokens.nextToken());
        }
        const auto [cols, rows, cellWidth, cellHeight, skipped, extra] = values;
        static_cast<void>(skipped);
        if (cols <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) {
            throw zolt::excp::IOException((u"マップの大きさが不正です。：" + path).c_str());
        }
        // The order matters: an oversized grid is refused before it takes cells from the budget,
        // and the budget is charged before setGrid changes the map.
        refuseOversizedGrid(cols, rows, cellWidth, cellHeight);
        cells.take(static_cast<std::int64_t>(cols) * rows, path);
        map.setGrid(cols, rows, cellWidth, cellHeight);
        map.extra = extra;
    }

    void refuseOversizedGrid(std::int64_t cols, std::int64_t rows, std::int64_t cellWidth,
                             std::int64_t cellHeight) const {
        // The parameters are 64-bit so that the products of two 32-bit sizes cannot overflow. The
        // limits themselves are allowed: 256 x 256 is 65536 cells and passes, 257 x 256 is 65792
        // and is refused.
        if (cols * rows > MAX_CELLS || cols * cellWidth > MAX_PIXELS || rows * cellHeight > MAX_PIXELS) {
            throw zolt::excp::IOException((u"マップが大きすぎます。：" + path).c_str());
        }
    }

    // A full enemy layer would spawn hundreds of thousands of enemies on entering the map.
    void refuseCrowdedEnemyLayer() const {
        const MapLayer* enemies = map.getLayer(LayerKind::enemy);
        if (enemies && countEnemies(*enemies) > MAX_ENEMIES) {
            throw zolt::excp::IOException((u"マップの敵が多すぎます。：" + path).c_str());
        }
    }

    // The cached picture of the path, loaded there on its first use.
    const Texture& cachedPicture(const std::u16string& picturePath,
                                 void (*loadPicture)(Texture&, const char16_t*, platform::gfx::Device&)) {
        return pictures.load(
            picturePath, [&](Texture& texture, const char16_t* file) { loadPicture(texture, file, device); });
    }

    void examine() {
        // The words are sought anywhere in the line, case included, and the first hit in this
        // order decides. A line with none of them is ignored, which is also how the number rows
        // left over from a broken layer are passed over.
        if (contains(current, u"ID")) {
            StringTokenizer tokens(current, u":");
            tokens.nextToken();
            map.id = StringUtil::parseInt(tokens.nextToken());
        } else if (contains(current, u"background")) {
            StringTokenizer tokens(current, u":");
            tokens.nextToken();
            auto picture = std::make_unique<Texture>();
            picture->share(cachedPicture(tokens.nextToken(), loadPlain), device);
            map.background = std::move(picture);
        } else if (contains(current, u"layer")) {
            readLayer();
        }
    }

    void readLayer() {
        // In "layer:enemy,16,chips" the tokens are the label, the kind, the chip count and the
        // picture path. All four are required, for data layers too.
        StringTokenizer tokens(current, u":,");
        tokens.nextToken();
        const std::u16string kindToken = tokens.nextToken();
        const std::int32_t chipCount = StringUtil::parseInt(tokens.nextToken());
        const std::u16string chipPath = tokens.nextToken();
        const std::optional<LayerKind> kind = kindOf(kindToken);
        if (!kind) {
            // Rows of a layer kind the map does not know are passed over, so that they land nowhere.
            skipRows();
            return;
        }
        auto layer = std::make_unique<MapLayer>(isDrawnKind(*kind), map.screenWidth, map.screenHeight,
                                                map.cols, map.rows);
        auto chips = std::make_unique<Texture>();
        chips->shareDivided(cachedPicture(chipPath, loadSeeThrough), device, map.cellWidth, map.cellHeight,
                            chipCount);
        layer->setChipTexture(std::move(chips));
        MapLayer& cells = *layer;
        // The layer joins the map after its picture has loaded but before its rows are read. A
        // missing picture therefore leaves the old layer in place, while a broken row leaves the
        // new one with the cells read so far and 0 in the rest.
        map.setLayer(*kind, std::move(layer));
        for (std::int32_t row = 0; row < map.rows; ++row) {
            readRow(cells, row, isDrawnKind(*kind));
        }
    }

    // The next line of a layer: at the end of a byte file the reader's EOFException, at the end of a
    // text file NoSuchElementException.
    void nextRowLine() {
        if (file->isEOF() && dynamic_cast<zolt::io::ByteFileReader*>(file.get())) {
            throw zolt::excp::EOFException();
        }
        const char16_t* line = file->readLine();
        // A null line before the end of the file counts as an empty row: skipRows accepts it,
        // while readRow fails on its first value.
        current = line ? line : u"";
        if (!line && file->isEOF()) {
            throw zolt::excp::NoSuchElementException();
        }
    }

    void readRow(MapLayer& layer, std::int32_t row, bool drawn) {
        nextRowLine();
        StringTokenizer values(current, u",");
        for (std::int32_t col = 0; col < map.cols; ++col) {
            // With 4 columns, the row "1,2,3" sets three cells and then throws, which ends the
            // whole layer; values past the last column are ignored.
            const std::int32_t value = StringUtil::parseInt(values.nextToken());
            layer.setCell(col, row, drawn ? chipNumber(value) : value);
        }
    }

    void skipRows() {
        for (std::int32_t row = 0; row < map.rows; ++row) {
            nextRowLine();
        }
    }

    platform::gfx::Device& device;
    std::u16string path;
    Map& map;
    TextureCache& pictures;
    CellBudget& cells;
    std::unique_ptr<zolt::io::FileReader> file;
    // The line being worked on, shared by read, examine and the row readers.
    std::u16string current;
};

void Map::load(platform::gfx::Device& device, const char16_t* path, Map& map, TextureCache& pictures,
               CellBudget& cells) {
    Reader(device, path, map, pictures, cells).read();
}

void Map::load(platform::gfx::Device& device, const char16_t* path, Map& map) {
    TextureCache pictures;
    // As large as the biggest grid refuseOversizedGrid lets through, so a single map is limited by
    // that check alone.
    CellBudget cells(MAX_CELLS);
    load(device, path, map, pictures, cells);
}

} // namespace vesk::action::stage
