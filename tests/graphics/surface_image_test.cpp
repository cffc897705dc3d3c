/*
 * Tests the loading of image files into surfaces, on the shared fixture's recording device. A test
 * writes a file into the temporary directory, loads it into `image` and then checks either the
 * size, surface and recorded device calls, or the message that messageOf catches. Failures come
 * from damaged or odd files, or from the script, which refuses a named device operation.
 */
#include "graphics/draw/surface_image.h"

#include "foundation/exceptions.h"
#include "platform/files/test/open_fifo.h"
#include "tests/graphics/texture_fixture.h"
#include "tests/platform/picture_files.h"

#include <functional>
#include <optional>

namespace zolt::dxt::material {
namespace {

using platform::gfx::test::GfxOperation;
using test::messageOf;
using test::packImage;

class SurfaceImageTest : public test::TextureFixture {
protected:
    // One image serves repeated loads within a test, so a failed load can be seen to clear what an
    // earlier one left.
    SurfaceImage image;
    // Optional, so that a case can open it by emplace and the next round close it by reset. As a
    // member of this class it is also destroyed before the base's temporary directory.
    std::optional<platform::files::test::OpenFifo> fifo;
};

TEST_F(SurfaceImageTest, APackedPictureTakesTheHeadersSizeAndTheBackBuffersFormat) {
    writePacked("image/title.zsf", 20, 15, 0xFF445566u);
    ASSERT_TRUE(SurfaceImage::load(device, u"image/title.zsf", image));
    EXPECT_EQ(image.width, 20);
    EXPECT_EQ(image.height, 15);
    const auto created = script.callsOf("createImageSurface");
    ASSERT_EQ(created.size(), 1u);
    platform::gfx::SurfaceDesc backBuffer;
    device.backBuffer().getDesc(backBuffer);
    EXPECT_EQ(created[0].values, (std::vector<std::int64_t>{20, 15, backBuffer.format}));
    auto& pixels = static_cast<platform::gfx::test::TestSurface&>(*image.surface).pixels();
    // (19, 14) is the last pixel of a 20 × 15 picture, so the fill reached the far corner; the
    // mask leaves alpha out of the comparison.
    EXPECT_EQ(pixels.at(19, 14) & 0xFFFFFFu, 0x445566u);
}

TEST_F(SurfaceImageTest, APlainPictureTakesItsOwnSize) {
    writeFile("image/plain.png", test::makeSolidPng(7, 3, 0xFFFFFFFFu));
    ASSERT_TRUE(SurfaceImage::load(device, u"image/plain.png", image));
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 3);
}

// A damaged or unreadable picture gives the box of its failing step with the file's name, and the
// system's reason when the file could not be opened; a FIFO is refused, never read.
TEST_F(SurfaceImageTest, AnUnreadablePictureNamesItsFileAndWhy) {
    // A sound container, which the truncated case cuts: 8 bytes off the end take the zlib stream's
    // four-byte checksum and the last of its compressed data.
    const std::string packed =
        packImage(test::makeSolidPng(4, 4, 0xFFFFFFFFu), {1, 1, 4, 4, std::nullopt}, test::dataKey);
    // The empty file, the folder and the FIFO are reported with this full path, the truncated file
    // with the relative path given to load.
    const std::u16string logo = (directory.path() / "image/logo.zsf").u16string();
    const auto notFound = [&](const char16_t* reason) {
        return std::u16string(excp::FileNotFoundException((logo + reason).c_str()).getMessage());
    };
    const struct {
        const char* name;
        std::function<void()> make;
        std::u16string message;
    } cases[] = {
        {"empty", [&] { writeFile("image/logo.zsf", ""); },
         excp::EOFException().getMessage() + (u"：" + logo)},
        {"truncated", [&] { writeFile("image/logo.zsf", packed.substr(0, packed.size() - 8)); },
         u"Z_DATA_ERRORが発生しました。：image/logo.zsf"},
        {"folder", [&] { std::filesystem::create_directories(directory.path() / "image/logo.zsf"); },
         notFound(u"：ファイルではなくフォルダです。")},
        {"FIFO",
         [&] {
             std::filesystem::create_directories(directory.path() / "image");
             fifo.emplace(directory.path() / "image/logo.zsf");
         },
         notFound(u"：通常のファイルではありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is in turn a file, a folder and a FIFO, so what the last round left must
        // go before the next is made.
        std::filesystem::remove_all(directory.path() / "image");
        fifo.reset();
        c.make();
        EXPECT_EQ(messageOf([&] { SurfaceImage::load(device, u"image/logo.zsf", image); }), c.message);
        EXPECT_EQ(image.surface, nullptr);
    }
}

TEST_F(SurfaceImageTest, FailuresAreReportedAndLeaveTheImageEmpty) {
    writePacked("image/title.zsf", 4, 4);
    writeFile("image/junk.png", "junk");
    struct Case {
        GfxOperation operation;
        const char16_t* path;
        const char16_t* message;
    };
    for (const Case c : {Case{GfxOperation::getBackBuffer, u"image/title.zsf", u"バックバッファ取得失敗。"},
                         Case{GfxOperation::createImageSurface, u"image/title.zsf", u"Surface作成失敗。"},
                         Case{GfxOperation::decodeImage, u"image/title.zsf",
                              u"画像の読込みに失敗しました。：image/title.zsf"},
                         Case{GfxOperation::lockSurface, u"image/junk.png",
                              u"画像の読込みに失敗しました。：image/junk.png"}}) {
        // A good picture is loaded before the failure is scripted; otherwise the null surface and
        // zero width below would prove nothing.
        SurfaceImage::load(device, u"image/title.zsf", image);
        script.fail(c.operation, platform::gfx::D3DERR_INVALIDCALL, 1);
        EXPECT_EQ(messageOf([&] { SurfaceImage::load(device, c.path, image); }), c.message);
        script.succeed(c.operation);
        if (c.operation != GfxOperation::getBackBuffer) {
            EXPECT_EQ(image.surface, nullptr);
            EXPECT_EQ(image.width, 0);
        }
    }
}

TEST_F(SurfaceImageTest, DamagedPicturesPlainOrPackedAreImageLoadFailures) {
    for (const platform::gfx::test::DamagedPicture& damaged : platform::gfx::test::damagedPictures()) {
        writeFile("image/damaged.png", damaged.bytes);
        // The container itself is sound, so unpacking succeeds and the damage shows only at
        // decoding: both paths must give the same message, not a zlib error.
        writeFile("image/damaged.zsf",
                  test::packImage(damaged.bytes, {1, 0, 2, 2, std::nullopt}, test::dataKey));
        for (const char16_t* path : {u"image/damaged.png", u"image/damaged.zsf"}) {
            EXPECT_EQ(messageOf([&] { SurfaceImage::load(device, path, image); }),
                      std::u16string(u"画像の読込みに失敗しました。：") + path)
                << damaged.name;
            EXPECT_EQ(image.surface, nullptr) << damaged.name;
        }
    }
}

TEST_F(SurfaceImageTest, AMissingFileIsFileNotFound) {
    EXPECT_EQ(messageOf([&] { SurfaceImage::load(device, u"image/none.zsf", image); }),
              u"FileNotFoundException::ファイルが見つかりませんでした。\n：image/none.zsf");
}

} // namespace
} // namespace zolt::dxt::material
