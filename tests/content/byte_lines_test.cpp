/*
 * Pins the byte form of encoded text: each line is a four-byte count of UTF-16 units followed by
 * the units, low byte first, with one key mixed into the count and another into the characters.
 */
#include "content/tools/encoding/byte_lines.h"

#include <gtest/gtest.h>

namespace {

using vesk::content::Bytes;
using vesk::content::encodeTextLines;
using vesk::content::LineKeys;

TEST(ByteLines, LineIsCountThenUtf16LittleEndian) {
    EXPECT_EQ(encodeTextLines("abc", {}),
              (Bytes{0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}));
}

TEST(ByteLines, KeysScrambleOnlyTheirOwnPart) {
    struct Case {
        LineKeys keys;
        Bytes expected;
    };
    // Keys are applied by XOR. The count 3 with 0x7A6F6C74 gives 0x7A6F6C77, stored from its low
    // byte 77; the string key meets both bytes of a unit, so 61 00 with 0x74 becomes 15 74.
    const Case cases[] = {
        {{0, 0x74}, {0x03, 0x00, 0x00, 0x00, 0x15, 0x74, 0x16, 0x74, 0x17, 0x74}},
        {{0x7A6F6C74, 0}, {0x77, 0x6C, 0x6F, 0x7A, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
        {{0x01020304, 0xFF}, {0x07, 0x03, 0x02, 0x01, 0x9E, 0xFF, 0x9D, 0xFF, 0x9C, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeTextLines("abc", c.keys), c.expected)
            << "intKey " << c.keys.intKey << " stringKey " << int{c.keys.stringKey};
    }
}

TEST(ByteLines, JapaneseTextBecomesUtf16CodeUnits) {
    // "終了" is U+7D42 U+4E86; the full-width hyphen-minus of the caption is U+FF0D.
    EXPECT_EQ(encodeTextLines("終了－", {}),
              (Bytes{0x03, 0x00, 0x00, 0x00, 0x42, 0x7D, 0x86, 0x4E, 0x0D, 0xFF}));
}

TEST(ByteLines, LinesFollowEachOtherWithoutSeparatorsAndEmptyLinesVanish) {
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, 'a', 0x00, 0x02, 0x00, 0x00, 0x00, 'b', 0x00, 'c', 0x00};
    // No end marker is needed, as the counts 1 and 2 tell where each line stops.
    EXPECT_EQ(encodeTextLines("a\nbc\n", {}), expected);
    EXPECT_EQ(encodeTextLines("a\r\n\r\n\nbc", {}), expected) << "CRLF endings and empty lines";
    EXPECT_TRUE(encodeTextLines("\n\r\n", {}).empty());
}

} // namespace
