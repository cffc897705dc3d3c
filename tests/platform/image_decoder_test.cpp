/*
 * Builds small pictures in memory and checks that the decoder turns PNG, BMP, TGA and JPEG files
 * into 32-bit ARGB pixels, or refuses them with D3DXERR_INVALIDDATA. Decode yields the pixels and
 * measure only the size, and most tests run both on the same bytes. Some helpers write false sizes
 * into valid headers, to check that a claimed size is tested against the budget and the file's
 * length. The last test checks the budget's limits directly.
 */
#include "platform/gfx/codec/image_file_decoder.h"
#include "platform/gfx/image_budget.h"

#include "tests/graphics/image_files.h"
#include "tests/platform/picture_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::gfx::codec {
namespace {

using test::makeBmp;
using test::makeJpeg;
using test::makeTga;
using test::TgaLayout;
using zolt::dxt::test::makePng;
using zolt::dxt::test::pngClaiming;

std::span<const std::byte> bytesOf(const std::string& file) {
    return {reinterpret_cast<const std::byte*>(file.data()), file.size()};
}

// Four pixels of distinct colours and alphas, two by two.
const std::vector<std::uint32_t> fourPixels = {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0xFF123456u};

// What a format without alpha should give: the colours kept and the alpha set to 255, so
// 0x8000FF00 becomes 0xFF00FF00. The parameter is a copy, so the caller's pixels stay as they
// were.
std::vector<std::uint32_t> opaque(std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& pixel : pixels) {
        pixel |= 0xFF000000u;
    }
    return pixels;
}

class ImageFileDecoderTest : public ::testing::Test {
protected:
    // Both helpers write into the fixture's members, so a test that loops over files clears them
    // first; otherwise an earlier result could pass for the current one.
    Result decode(const std::string& file) { return decoder.decode(bytesOf(file), image); }
    Result measure(const std::string& file) { return decoder.measure(bytesOf(file), size); }

    ImageFileDecoder decoder;
    Image image;
    ImageSize size;
};

TEST_F(ImageFileDecoderTest, EveryFormatDecodesToTheSameArgbPixels) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"PNG with alpha", makePng(2, 2, fourPixels), fourPixels},
        {"PNG of a palette with alphas", zolt::dxt::test::makePalettePng(2, 2, fourPixels, {0, 1, 2, 3}),
         fourPixels},
        {"BMP, 32 bits", makeBmp(2, 2, 32, fourPixels), fourPixels},
        {"BMP, 32 bits, top down", makeBmp(2, 2, 32, fourPixels, true), fourPixels},
        {"BMP, 24 bits", makeBmp(2, 2, 24, fourPixels), opaque(fourPixels)},
        {"BMP, 8-bit palette", makeBmp(2, 2, 8, fourPixels), opaque(fourPixels)},
        {"TGA, 32 bits, top down", makeTga(2, 2, fourPixels), fourPixels},
        {"TGA, 32 bits, bottom up", makeTga(2, 2, fourPixels, {32, false, false}), fourPixels},
        {"TGA, 24 bits", makeTga(2, 2, fourPixels, {24, false, true}), opaque(fourPixels)},
        {"TGA, run-length", makeTga(2, 2, fourPixels, {32, true, false}), fourPixels},
    };
    for (const Case& c : cases) {
        image = {};
        ASSERT_EQ(decode(c.file), D3D_OK) << c.name;
        EXPECT_EQ(image.width, 2u) << c.name;
        EXPECT_EQ(image.height, 2u) << c.name;
        EXPECT_EQ(image.pixels, c.expected) << c.name;
        size = {};
        ASSERT_EQ(measure(c.file), D3D_OK) << c.name;
        EXPECT_EQ(size.width, 2u) << c.name;
        EXPECT_EQ(size.height, 2u) << c.name;
    }
}

TEST_F(ImageFileDecoderTest, AMeasureReadsTheSizeFromTheHeaderAlone) {
    const struct {
        const char* name;
        std::string file;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {
        {"PNG naming more pixels than it holds", pngClaiming(4096, 4096), 4096, 4096},
        {"JPEG", makeJpeg(3, 5, std::vector<std::uint32_t>(15, 0xFF808080u)), 3, 5},
        {"BMP", makeBmp(3, 5, 24, std::vector<std::uint32_t>(15, 0xFF808080u)), 3, 5},
        {"TGA", makeTga(3, 5, std::vector<std::uint32_t>(15, 0xFF808080u)), 3, 5},
    };
    for (const auto& c : cases) {
        size = {};
        ASSERT_EQ(measure(c.file), D3D_OK) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
    // 4096 × 4096 pixels of 4 bytes are exactly 64 MiB and within the budget, so it is the missing
    // pixel data that makes decode fail.
    EXPECT_EQ(decode(pngClaiming(4096, 4096)), D3DXERR_INVALIDDATA) << "its pixels are not there";
}

TEST_F(ImageFileDecoderTest, AJpegDecodesOpaqueToNearlyItsColours) {
    // The alpha given is 0, so the 0xFF expected below has to come from the decoder: JPEG stores
    // no alpha.
    const std::vector<std::uint32_t> pixels(8 * 8, 0x00C08040u);
    ASSERT_EQ(decode(makeJpeg(8, 8, pixels)), D3D_OK);
    ASSERT_EQ(image.pixels.size(), 64u);
    for (const std::uint32_t pixel : image.pixels) {
        EXPECT_EQ(pixel >> 24, 0xFFu);
        for (const int shift : {16, 8, 0}) {
            // JPEG is lossy, so each channel may be off by up to 2.
            EXPECT_LE(std::abs(static_cast<int>(pixel >> shift & 0xFF) -
                               static_cast<int>(0xC08040u >> shift & 0xFF)),
                      2);
        }
    }
}

TEST_F(ImageFileDecoderTest, A32BitBmpWithoutAlphaIsOpaque) {
    // All four alphas are 0, which is read as a file that leaves the fourth byte unused. When some
    // alpha is set, as in fourPixels, the values are kept.
    const std::vector<std::uint32_t> noAlpha = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00123456u};
    ASSERT_EQ(decode(makeBmp(2, 2, 32, noAlpha)), D3D_OK);
    EXPECT_EQ(image.pixels, opaque(noAlpha));
}

TEST_F(ImageFileDecoderTest, ARunLengthTgaRepeatsItsPixelsAcrossRows) {
    std::string tga = makeTga(3, 2, std::vector<std::uint32_t>(6, 0xFF000000u), {32, true, true});
    // Keeps only the 18-byte header, so that the pixel data can be written by hand.
    tga.resize(18);
    tga += std::string("\x85\x10\x20\x30\x40", 5); // six pixels of one colour
    ASSERT_EQ(decode(tga), D3D_OK);
    // In the packet byte 0x85 the high bit marks a run and the low seven bits hold the length less
    // one, so 5 means 6 pixels. The bytes that follow are blue, green, red and alpha, which gives
    // 0x40302010. Rows are 3 pixels wide, so the run has to continue into the second one.
    EXPECT_EQ(image.pixels, std::vector<std::uint32_t>(6, 0x40302010u));

    tga[18] = '\x86'; // seven pixels: one more than the picture holds
    EXPECT_EQ(decode(tga), D3DXERR_INVALIDDATA);
}

TEST_F(ImageFileDecoderTest, FilesOfOtherFormatsAndNoFileAtAllAreRefused) {
    // The GIF text gives its length because it holds zero bytes, which would otherwise cut it
    // short.
    for (const std::string& file :
         {std::string(), std::string(64, '\x5A'), std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14),
          std::string("P6\n1 1\n255\n\x01\x02\x03"), std::string("<svg width=\"1\" height=\"1\"/>")}) {
        EXPECT_EQ(decode(file), D3DXERR_INVALIDDATA) << file;
        EXPECT_EQ(measure(file), D3DXERR_INVALIDDATA) << file;
    }
}

TEST_F(ImageFileDecoderTest, DamagedFilesFoundByFuzzingAreRefused) {
    for (const test::DamagedPicture& damaged : test::damagedPictures()) {
        // A one-pixel picture stands in the output beforehand, to show that a refused file does
        // not overwrite it.
        image = {7, 1, {0xFFFFFFFFu}};
        EXPECT_EQ(decode(damaged.bytes), D3DXERR_INVALIDDATA) << damaged.name;
        EXPECT_EQ(image.pixels.size(), 1u) << damaged.name << ": a refused file leaves the image as it was";
    }
}

// Overwrites the width at offset 18 and the height at offset 22, four bytes each with the lowest
// first, and leaves the data of a single pixel behind them. Going through an unsigned type keeps
// the bits of a negative value: -1 becomes four bytes of 0xFF.
std::string bmpClaiming(std::int32_t width, std::int32_t height) {
    std::string bmp = makeBmp(1, 1, 32, {0xFF102030u});
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = static_cast<char>(static_cast<std::uint32_t>(width) >> 8 * i & 0xFF);
        bmp[22 + i] = static_cast<char>(static_cast<std::uint32_t>(height) >> 8 * i & 0xFF);
    }
    return bmp;
}

// The same for a TGA, whose width and height are two bytes each at offsets 12 and 14.
std::string tgaClaiming(std::uint16_t width, std::uint16_t height) {
    std::string tga = makeTga(1, 1, {0xFF102030u});
    tga[12] = static_cast<char>(width & 0xFF);
    tga[13] = static_cast<char>(width >> 8);
    tga[14] = static_cast<char>(height & 0xFF);
    tga[15] = static_cast<char>(height >> 8);
    return tga;
}

TEST_F(ImageFileDecoderTest, SizesBeyondTheBudgetOrNotInTheFileAreRefusedBeforeAllocating) {
    struct Case {
        const char* name;
        std::string file;
    };
    // 4096 × 4097 pixels take 16384 bytes more than 64 MiB. The two-row BMP and the two-pixel TGA
    // are small enough, but the file is too short for them, and here measure refuses as well,
    // unlike for the PNG above that lacks its pixels.
    const std::vector<Case> cases = {
        {"PNG of a million squared", pngClaiming(1000000, 1000000)},
        {"PNG one pixel wider than allowed", pngClaiming(16385, 1)},
        {"PNG of 4096 x 4097 (just over 64 MiB)", pngClaiming(4096, 4097)},
        {"PNG of width 0", pngClaiming(0, 2)},
        {"BMP of a million squared", bmpClaiming(1000000, 1000000)},
        {"BMP a million rows top down", bmpClaiming(1, -1000000)},
        {"BMP of negative width", bmpClaiming(-1, 1)},
        {"BMP of height 0", bmpClaiming(1, 0)},
        {"BMP of two rows in a file of one", bmpClaiming(1, 2)},
        {"TGA of 65535 x 65535", tgaClaiming(0xFFFF, 0xFFFF)},
        {"TGA of two pixels in a file of one", tgaClaiming(2, 1)},
        {"TGA of height 0", tgaClaiming(1, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.file), D3DXERR_INVALIDDATA) << c.name;
        EXPECT_EQ(measure(c.file), D3DXERR_INVALIDDATA) << c.name;
    }
    // A negative height means rows stored top down, so -1 is one valid row, and the sign alone is
    // no reason to refuse.
    EXPECT_EQ(decode(bmpClaiming(1, -1)), D3D_OK) << "a picture of a sound size still decodes";
}

TEST(ImageBudgetTest, SidesAndDecodedBytesAreBothBounded) {
    EXPECT_TRUE(fitsImageBudget(1, 1));
    EXPECT_TRUE(fitsImageBudget(4096, 4096));
    // 16384 × 1024 pixels of 4 bytes are exactly 64 MiB, so one more row is too much. 16385 × 1
    // needs little memory but fails on the length of its side.
    EXPECT_TRUE(fitsImageBudget(16384, 1024));
    EXPECT_FALSE(fitsImageBudget(16384, 1025));
    EXPECT_FALSE(fitsImageBudget(16385, 1));
    EXPECT_FALSE(fitsImageBudget(0, 1));
    EXPECT_FALSE(fitsImageBudget(1, 0));
}

} // namespace
} // namespace platform::gfx::codec
