// The map tests' world: a temporary working directory for map files, the recording graphics device,
// an image decoder that hands out small pictures for every picture a map names, and recorded boxes.
#pragma once

#include "game/stage/map.h"
#include "game/stage/map_layer.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "platform/window/test/recording_message_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vesk::action::stage::test {

// A byte file of unkeyed lines (ASCII texts): a 32-bit count, then UTF-16LE characters.
inline std::string byteFileOfLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        const auto count = static_cast<std::uint32_t>(line.size());
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>(count >> shift & 0xFF);
        }
        for (char c : line) {
            bytes += c;
            bytes += '\0';
        }
    }
    return bytes;
}

class MapFixture : public ::testing::Test {
protected:
    MapFixture() {
        for (int i = 0; i < 64; ++i) {
            decoder.queueImage({128, 64, std::vector<std::uint32_t>(128 * 64, 0xFF102030u)});
        }
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((directory.path() / name).parent_path());
        directory.writeFile(name, bytes);
    }
    // A text file of the lines, each ended by a line feed.
    void writeTextFile(const std::string& name, const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\n";
        }
        writeFile(name, bytes);
    }
    void writeByteFile(const std::string& name, const std::vector<std::string>& lines) const {
        writeFile(name, byteFileOfLines(lines));
    }
    void writePicture(const std::string& name) const { writeFile(name, "picture"); }

    std::unique_ptr<Map> loadMap(const std::u16string& path) {
        auto map = std::make_unique<Map>(800, 600);
        Map::load(device, path.c_str(), *map);
        return map;
    }

    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : boxes.shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::gfx::test::ScriptedImageDecoder decoder{script};
    platform::ScopedBackend<platform::gfx::ImageDecoder> installedDecoder{decoder};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
};

// A footing layer drawn as text, one string per row, one character per cell: '.' 0, '-' 1, '#' 2,
// '3' to '9' and 'a' to 'e' the slopes 3 to 14.
inline std::unique_ptr<Map> terrainMap(const std::vector<std::string>& rows, int cellWidth = 32,
                                       int cellHeight = 32, int screenWidth = 64, int screenHeight = 64) {
    auto map = std::make_unique<Map>(screenWidth, screenHeight);
    const int cols = static_cast<int>(rows.front().size());
    const int rowCount = static_cast<int>(rows.size());
    map->setGrid(cols, rowCount, cellWidth, cellHeight);
    auto footing = std::make_unique<MapLayer>(false, screenWidth, screenHeight, cols, rowCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int col = 0; col < cols; ++col) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            const int value = c == '.' ? 0 : c == '-' ? 1 : c == '#' ? 2 : c >= 'a' ? c - 'a' + 10 : c - '0';
            footing->setCell(col, row, value);
        }
    }
    map->setLayer(LayerKind::footing, std::move(footing));
    return map;
}

} // namespace vesk::action::stage::test
