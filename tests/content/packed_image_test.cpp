/*
 * Checks reading a size from a PNG header and packing an image into the game's format: a plain
 * 17-byte header, then a zlib stream XORed with one byte of the key. The cases build the start of
 * a PNG, pack it, and undo the packing with a reader of their own, so the writer is not compared
 * with itself.
 */
#include "content/tools/encoding/packed_image.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <zlib.h>

namespace {

using vesk::content::Bytes;
using vesk::content::ImageSize;
using vesk::content::packedHeaderSize;
using vesk::content::packImage;
using vesk::content::readPngSize;

// The first 24 bytes of a PNG of 800 x 600: signature, then the IHDR length, type, width and height.
Bytes pngStart(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height}) {
        // PNG numbers are big-endian: 800 is 0x0320 and goes out as 00 00 03 20.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    return png;
}

std::uint32_t little32(const Bytes& bytes, std::size_t offset) {
    // Each byte is widened to 32 unsigned bits first; as a promoted int, a top byte of 0x80 or
    // more would not fit after the shift by 24.
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// What the game's loader does: skip the header, XOR the body with the key's low byte, inflate.
Bytes unpack(const Bytes& packed, std::uint8_t bodyKey) {
    Bytes body(packed.begin() + packedHeaderSize, packed.end());
    for (std::uint8_t& byte : body) {
        byte ^= bodyKey;
    }
    // The unpacked length follows one version byte and three 4-byte fields: 1 + 3 * 4 = 13.
    // uncompress takes it as the room available and replaces it with the bytes really written,
    // hence the resize below.
    uLongf length = little32(packed, 13);
    Bytes image(length);
    EXPECT_EQ(uncompress(image.data(), &length, body.data(), static_cast<uLong>(body.size())), Z_OK);
    image.resize(length);
    return image;
}

TEST(PackedImage, ReadsSizeFromPngHeader) {
    const ImageSize size = readPngSize(pngStart(800, 600));
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
}

TEST(PackedImage, RefusesWhatIsNoPng) {
    Bytes notPng = pngStart(32, 32);
    notPng[1] = 'J';
    EXPECT_THROW(readPngSize(notPng), std::invalid_argument);
    Bytes truncated = pngStart(32, 32);
    // Twenty bytes hold the signature, the chunk start and the width, but end just before the
    // height.
    truncated.resize(20);
    EXPECT_THROW(readPngSize(truncated), std::invalid_argument);
}

TEST(PackedImage, HeaderHoldsVersionFlagsSizeAndUnpackedLength) {
    const Bytes image = pngStart(0x0120, 0x0345);
    const Bytes packed = packImage(image, {0x0120, 0x0345}, 0x7A6F6C74);
    ASSERT_GT(packed.size(), packedHeaderSize);
    const Bytes header(packed.begin(), packed.begin() + packedHeaderSize);
    // Numbers are little-endian here: the width 0x0120 is stored from offset 5 as 20 01 00 00. The
    // 0x01 at offset 4 belongs to the flags and tells that the body is scrambled.
    EXPECT_EQ(header, (Bytes{0x01, 0x00, 0x00, 0x00, 0x01, 0x20, 0x01, 0x00, 0x00, 0x45, 0x03, 0x00, 0x00,
                             static_cast<std::uint8_t>(image.size()), 0x00, 0x00, 0x00}));
    EXPECT_EQ(packImage(image, {1, 1}, 0x7A6F6C00)[4], 0x00) << "a key whose low byte is 0 scrambles nothing";
}

TEST(PackedImage, BodyIsZlibStreamXoredWithKeysLowByte) {
    Bytes image = pngStart(64, 64);
    for (int i = 0; i < 5000; ++i) {
        image.push_back(static_cast<std::uint8_t>(i * 7 % 251));
    }
    const Bytes packed = packImage(image, {64, 64}, 0x7A6F6C74);
    EXPECT_EQ(packed[packedHeaderSize] ^ 0x74, 0x78) << "the body starts with a zlib header";
    EXPECT_EQ(unpack(packed, 0x74), image);

    const Bytes plain = packImage(image, {64, 64}, 0x7A6F6C00);
    EXPECT_EQ(plain[packedHeaderSize], 0x78);
    EXPECT_EQ(unpack(plain, 0), image);
    // The sizes must match before the loop, which indexes both buffers with the same i.
    ASSERT_EQ(plain.size(), packed.size());
    for (std::size_t i = packedHeaderSize; i < packed.size(); ++i) {
        ASSERT_EQ(packed[i], plain[i] ^ 0x74) << "body byte " << i;
    }
}

} // namespace
