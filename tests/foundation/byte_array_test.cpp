/*
 * Checks a byte container's copy, move and reset behaviour, and its unpacking of zlib streams. The
 * helpers convert between vectors and arrays and make real compressed input with zlib itself, so
 * no packed bytes are written out here. The failure cases run from one table, which pins the
 * message for each kind of bad input and checks that the target keeps its old contents.
 */
#include "foundation/byte_array.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

using zolt::ByteArray;
using zolt::excp::IOException;

namespace {

std::vector<std::uint8_t> bytesOf(const ByteArray& array) {
    return std::vector<std::uint8_t>(array.data(), array.data() + array.length());
}

ByteArray arrayOf(const std::vector<std::uint8_t>& bytes) {
    ByteArray array;
    array.assign(static_cast<int>(bytes.size()), bytes.data());
    return array;
}

ByteArray packed(const std::string& text) {
    // compressBound gives the worst-case size; compress then sets outLength to the bytes really
    // written, and the rest is cut off.
    std::vector<std::uint8_t> out(compressBound(text.size()));
    uLongf outLength = out.size();
    compress(out.data(), &outLength, reinterpret_cast<const Bytef*>(text.data()), text.size());
    out.resize(outLength);
    return arrayOf(out);
}

std::u16string messageOfDecompress(int size, const ByteArray& source) {
    ByteArray target;
    try {
        ByteArray::decompress(size, source, target);
    } catch (const IOException& e) {
        return e.getMessage();
    }
    // A marker that differs from the expected messages, so a call that does not throw fails the
    // comparison readably.
    return u"(no exception)";
}

// 71 characters long; the size limits in the tests below are set relative to this.
const std::string body = "The quick brown fox jumps over the lazy dog, again and again and again.";

} // namespace

TEST(ByteArray, IsEmptyWhenNewAndCopiesAssignedBytes) {
    ByteArray array;
    EXPECT_EQ(array.length(), 0);
    EXPECT_EQ(array.data(), nullptr);

    std::vector<std::uint8_t> source{1, 2, 3};
    array.assign(3, source.data());
    // Changing the source afterwards shows that the array holds its own copy.
    source[0] = 9;
    EXPECT_EQ(bytesOf(array), (std::vector<std::uint8_t>{1, 2, 3}));

    // A length of 0 must give a null pointer again, even though the pointer passed in is valid.
    array.assign(0, source.data());
    EXPECT_EQ(array.length(), 0);
    EXPECT_EQ(array.data(), nullptr);
}

TEST(ByteArray, MovingHandsTheBytesOver) {
    ByteArray first = arrayOf({4, 5});
    ByteArray second = std::move(first);
    EXPECT_EQ(first.length(), 0);
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(bytesOf(second), (std::vector<std::uint8_t>{4, 5}));
}

TEST(ByteArrayDecompress, UnpacksToTheProducedLength) {
    const ByteArray source = packed(body);
    // Old contents of another length show that the result replaces them and is not appended.
    ByteArray target = arrayOf({7, 7, 7});
    // The size is an upper limit: 171 is allowed here, and the target must still end up 71 long.
    ASSERT_TRUE(ByteArray::decompress(static_cast<int>(body.size()) + 100, source, target));
    ASSERT_EQ(target.length(), static_cast<int>(body.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.data()), body.size()), body);
}

TEST(ByteArrayDecompress, FailuresRaiseTheirOwnTextsAndLeaveTheTargetAlone) {
    std::vector<std::uint8_t> damaged = bytesOf(packed(body));
    // A zlib header has 8, for deflate, in the low four bits of its first byte; flipping turns
    // that into 7.
    damaged[0] ^= 0xFF; // breaks the zlib header
    std::vector<std::uint8_t> truncated = bytesOf(packed(body));
    truncated.resize(truncated.size() / 2);

    struct Case {
        const char* name;
        int size;
        ByteArray source;
        std::u16string message;
    };
    // The text of a default-constructed exception, expected when the size itself is refused, even
    // though the source is valid.
    const std::u16string fixedText = IOException().getMessage();
    Case cases[] = {
        {"needs more than the size", static_cast<int>(body.size()) - 1, packed(body),
         u"Z_BUF_ERRORが発生しました。"},
        {"damaged header", static_cast<int>(body.size()), arrayOf(damaged), u"Z_DATA_ERRORが発生しました。"},
        {"truncated stream", static_cast<int>(body.size()), arrayOf(truncated),
         u"Z_DATA_ERRORが発生しました。"},
        {"empty source", static_cast<int>(body.size()), ByteArray(), u"Z_DATA_ERRORが発生しました。"},
        {"zero size", 0, packed(body), fixedText},
        {"negative size", -1, packed(body), fixedText},
        {"size beyond the limit", ByteArray::maxUnpackedSize + 1, packed(body), fixedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageOfDecompress(c.size, c.source), c.message);
        ByteArray target = arrayOf({7, 7, 7});
        // Unpacks a second time, because the helper above uses a target of its own and gives back
        // only the text.
        EXPECT_THROW(ByteArray::decompress(c.size, c.source, target), IOException);
        EXPECT_EQ(bytesOf(target), (std::vector<std::uint8_t>{7, 7, 7}));
    }
}

TEST(ByteArrayDecompress, AcceptsTheLargestAllowedSize) {
    const ByteArray source = packed(body);
    ByteArray target;
    // Together with the case one above the limit, this fixes the boundary: the maximum itself is
    // accepted.
    ASSERT_TRUE(ByteArray::decompress(ByteArray::maxUnpackedSize, source, target));
    EXPECT_EQ(target.length(), static_cast<int>(body.size()));
}
