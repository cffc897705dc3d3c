#include "content/tools/encoding/data_file.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using vesk::content::parseNumber;

TEST(DataFile, ParsesDecimalAndHexadecimalKeys) {
    EXPECT_EQ(parseNumber("0x7A6F6C74"), 0x7A6F6C74u);
    EXPECT_EQ(parseNumber("0XFF", 0xFF), 0xFFu);
    EXPECT_EQ(parseNumber("116"), 116u);
    EXPECT_EQ(parseNumber("4294967295"), 0xFFFFFFFFu);
}

TEST(DataFile, RefusesWhatIsNoNumberOrTooLarge) {
    for (const char* text : {"", "0x", "12a", "-1", "0x1FF", "4294967296"}) {
        EXPECT_THROW(parseNumber(text, std::string_view(text) == "0x1FF" ? 0xFF : 0xFFFFFFFF),
                     std::invalid_argument)
            << text;
    }
}

} // namespace
