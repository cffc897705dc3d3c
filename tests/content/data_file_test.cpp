/*
 * Checks how keys are read from text and how whole files are written and read back, failures
 * included.
 */
#include "content/tools/encoding/data_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using vesk::content::Bytes;
using vesk::content::parseNumber;
using vesk::content::readDataFile;
using vesk::content::writeDataFile;

TEST(DataFile, ParsesDecimalAndHexadecimalKeys) {
    EXPECT_EQ(parseNumber("0x7A6F6C74"), 0x7A6F6C74u);
    // The limit is inclusive, and the prefix may be in capitals.
    EXPECT_EQ(parseNumber("0XFF", 0xFF), 0xFFu);
    EXPECT_EQ(parseNumber("116"), 116u);
    EXPECT_EQ(parseNumber("4294967295"), 0xFFFFFFFFu);
}

TEST(DataFile, RefusesWhatIsNoNumberOrTooLarge) {
    // Only "0x1FF" gets the smaller limit, since 511 is over 255 but would fit in 32 bits;
    // 4294967296 is one too many even for those.
    for (const char* text : {"", "0x", "12a", "-1", "0x1FF", "4294967296"}) {
        EXPECT_THROW(parseNumber(text, std::string_view(text) == "0x1FF" ? 0xFF : 0xFFFFFFFF),
                     std::invalid_argument)
            << text;
    }
}

TEST(DataFile, WritesIntoNewFoldersAndReplacesWholeFiles) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vesk_data_file_test";
    std::filesystem::remove_all(root);
    const std::filesystem::path file = root / "sound" / "a.wav";
    writeDataFile(file, Bytes{1, 2, 3, 4});
    // A shorter second write must leave one byte, with no rest of the first four.
    writeDataFile(file, Bytes{9});
    EXPECT_EQ(readDataFile(file), Bytes{9});
    EXPECT_FALSE(std::filesystem::exists(root / "sound" / "a.wav.part"));
    // A regular file stands where a folder would be needed.
    EXPECT_THROW(writeDataFile(file / "below_a_file", Bytes{1}), std::exception);
    EXPECT_THROW(readDataFile(root / "missing"), std::runtime_error);
    std::filesystem::remove_all(root);
}

} // namespace
