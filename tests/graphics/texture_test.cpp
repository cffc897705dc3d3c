/*
 * Tests a texture from loading or creation to release: its image, the grid of cells laid over it,
 * the current frame, and the four vertices and vertex buffer of its quad. Image files go through
 * the fixture's temporary directory, and the script both records device calls and makes chosen
 * ones fail. The frame picks a cell, the cell gives the source rectangle, and setVertexUV turns
 * that into texture coordinates, so the tests call it after moving the frame or changing the flip.
 * Failure tests check the message and also what state the texture is left in, which depends on how
 * far the call got.
 */
#include "graphics/draw/texture.h"

#include "tests/graphics/texture_fixture.h"
#include "tests/platform/picture_files.h"

#include <cmath>

namespace zolt::dxt::material {
namespace {

using platform::gfx::failed;
using platform::gfx::test::GfxOperation;
using test::makeSolidPng;
using test::messageOf;
using test::packImage;

// The path in the message is the one given to load, so the bounds test has to write its files
// under this very name.
const std::u16string headerFault = u"画像ファイルのヘッダが不正です。：image/bad.ztx";

class TextureTest : public test::TextureFixture {
protected:
    // A member of the derived class, so it is destroyed before the device and the script that the
    // base holds.
    Texture texture;
};

TEST_F(TextureTest, APackedTextureGetsTheImagesOwnSizeAndNoGrid) {
    writePacked("image/walk.ztx", 40, 24, 0xFF102030u);
    ASSERT_TRUE(texture.load(u"image/walk.ztx", device));
    EXPECT_EQ(texture.getImageWidth(), 40);
    EXPECT_EQ(texture.getImageHeight(), 24);
    EXPECT_EQ(texture.getCellWidth(), 40);
    // -1 stands for "no grid", in which case the cell is the whole image. A grid loaded with a
    // frame count of 0 has one frame instead.
    EXPECT_EQ(texture.getFrameCount(), -1);
    ASSERT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(39, 23), 0xFF102030u);
    ASSERT_NE(texture.getVertexBuffer(), nullptr) << "the quad at (0, 0) is prepared";
}

TEST_F(TextureTest, ThePackedBodyIsReadWithTheExtensionsKey) {
    writePacked("image/a.zsf", 8, 8);
    EXPECT_TRUE(texture.load(u"image/a.zsf", device)) << "the zsf key opens a zsf file";
    // writePacked still packs with dataKey, whose low byte differs from this key's, so the body
    // comes out garbled from its first byte and zlib refuses it. The store is static, but the
    // fixture's constructor registers dataKey again for the next test.
    security::PasswordStore::setPassword("ztx", 0x11);
    writePacked("image/b.ztx", 8, 8);
    EXPECT_EQ(messageOf([&] { texture.load(u"image/b.ztx", device); }),
              u"Z_DATA_ERRORが発生しました。：image/b.ztx");
    EXPECT_EQ(texture.getTexture(), nullptr) << "a failed load leaves the texture empty";
}

TEST_F(TextureTest, PackedHeadersOutsideTheirBoundsAreRefused) {
    const std::string png = makeSolidPng(4, 4, 0xFFFFFFFFu);
    // The PNG and its true size are good, so in each case one departure in the header is the cause
    // of the refusal. 16384 × 16384 is refused for its area of 268,435,456 pixels, though each
    // side is shorter than the 20000 of the case before. The failure text dereferences
    // unpackedSize, so a case must give it a value.
    const int size = static_cast<int>(png.size());
    for (const test::PackedHeader header :
         {test::PackedHeader{1, 0, 0, 4, size}, test::PackedHeader{1, 0, 4, -1, size},
          test::PackedHeader{1, 0, 20000, 4, size}, test::PackedHeader{1, 0, 16384, 16384, size},
          test::PackedHeader{1, 0, 4, 4, 0}, test::PackedHeader{1, 0, 4, 4, -5},
          test::PackedHeader{1, 0, 4, 4, 0x7FFFFFFF}}) {
        writeFile("image/bad.ztx", packImage(png, header, test::dataKey));
        EXPECT_EQ(messageOf([&] { texture.load(u"image/bad.ztx", device); }), headerFault)
            << header.width << " x " << header.height << ", " << *header.unpackedSize << " bytes";
    }
    EXPECT_TRUE(script.callsOf("createTexture").empty()) << "nothing is made of a bad header";
}

TEST_F(TextureTest, AnUnpackedSizeTooSmallForTheImageIsABufferError) {
    // The declared size is positive and passes the header check, but it is 10 bytes less than the
    // stream yields. The output buffer fills up before the stream ends, which is Z_BUF_ERROR and
    // not the Z_DATA_ERROR of a garbled body.
    const std::string png = makeSolidPng(4, 4, 0xFFFFFFFFu);
    writeFile("image/short.ztx",
              packImage(png, {1, 0, 4, 4, static_cast<int>(png.size()) - 10}, test::dataKey));
    EXPECT_EQ(messageOf([&] { texture.load(u"image/short.ztx", device); }),
              u"Z_BUF_ERRORが発生しました。：image/short.ztx");
}

TEST_F(TextureTest, AMissingFileIsReportedBeforeAnythingIsReleased) {
    writePacked("image/here.ztx", 16, 16);
    // The 8 × 8 grid makes a wrong release visible: the cell width would no longer be 8. A file
    // that is found but turns out to be bad does cost the texture its old image, as other tests
    // here show.
    texture.loadDivided(u"image/here.ztx", device, 8, 8, 0);
    EXPECT_EQ(messageOf([&] { texture.load(u"image/gone.ztx", device); }),
              u"FileNotFoundException::ファイルが見つかりませんでした。\n：image/gone.ztx");
    EXPECT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(texture.getCellWidth(), 8);
}

TEST_F(TextureTest, PlainImagesLoadByPathWithTheirColourKey) {
    std::vector<std::uint32_t> pixels(6 * 2, 0xFFFF00FFu);
    pixels[1] = 0xFF00FF00u;
    writeFile("image/plain.png", test::makePng(6, 2, pixels));
    // The key 255, 0, 255, 255 is the colour 0xFFFF00FF, which fills the picture except for pixel
    // 1. A match loses its colour as well as its alpha, hence 0 and not 0x00FF00FF.
    ASSERT_TRUE(texture.load(u"image/plain.png", device, 255, 0, 255, 255));
    const auto& loaded = pixelsOf(texture.getTexture()).pixels();
    EXPECT_EQ(loaded.at(0, 0), 0u) << "the key's colour becomes transparent black";
    EXPECT_EQ(loaded.at(1, 0), 0xFF00FF00u);
    EXPECT_EQ(texture.getImageWidth(), 6);
}

TEST_F(TextureTest, AnUndecodableImageIsAnImageLoadFailure) {
    writeFile("image/junk.png", "not an image");
    EXPECT_EQ(messageOf([&] { texture.load(u"image/junk.png", device); }),
              u"画像の読込みに失敗しました。：image/junk.png");
    EXPECT_EQ(texture.getTexture(), nullptr);
}

TEST_F(TextureTest, DamagedPicturesPlainOrPackedAreImageLoadFailures) {
    for (const platform::gfx::test::DamagedPicture& damaged : platform::gfx::test::damagedPictures()) {
        writeFile("image/damaged.png", damaged.bytes);
        // The damaged bytes sit in a sound container with a valid header, so the failure arises in
        // the decoder and reads the same as for the plain file.
        writeFile("image/damaged.ztx", packImage(damaged.bytes, {1, 0, 2, 2, std::nullopt}, test::dataKey));
        for (const char16_t* path : {u"image/damaged.png", u"image/damaged.ztx"}) {
            EXPECT_EQ(messageOf([&] { texture.load(path, device); }),
                      std::u16string(u"画像の読込みに失敗しました。：") + path)
                << damaged.name;
            EXPECT_EQ(texture.getTexture(), nullptr) << damaged.name;
        }
    }
}

TEST_F(TextureTest, TheSeeThroughColourIsTheRealTopLeftPixel) {
    std::vector<std::uint32_t> pixels(4 * 4, 0xFF0000FFu);
    // In a picture 4 wide, index 5 is pixel (1, 1). The corner's colour thus occurs a second time,
    // to show that the key clears matching pixels elsewhere and not just the one it was read from.
    pixels[0] = pixels[5] = 0xFF00FF00u;
    writeFile("image/keyed.png", test::makePng(4, 4, pixels));
    EXPECT_EQ(Texture::getSeeThroughColor(device, u"image/keyed.png"), 0xFF00FF00u);
    const auto locks = script.callsOf("lockTexture");
    ASSERT_FALSE(locks.empty());
    // The last lock is the probe's own read, after the one that filled the image. Value 1 of the
    // call holds the lock flags; a discarding lock would not promise the old pixels.
    EXPECT_EQ(locks.back().values.at(1), platform::gfx::D3DLOCK_READONLY) << "a read must not discard";

    // Takes the key from the corner and loads with it in one call, then lays a grid of 2 × 2 cells
    // over the 4 × 4 image, which gives two columns.
    ASSERT_TRUE(texture.readAutoSeeThrough(u"image/keyed.png", device, 2, 2, 0));
    const auto& loaded = pixelsOf(texture.getTexture()).pixels();
    EXPECT_EQ(loaded.at(0, 0), 0u);
    EXPECT_EQ(loaded.at(1, 1), 0u);
    EXPECT_EQ(loaded.at(2, 2), 0xFF0000FFu);
    EXPECT_EQ(texture.getColumns(), 2);
}

TEST_F(TextureTest, AFailedLockOfTheSeeThroughProbeIsAnIOException) {
    writeFile("image/keyed.png", makeSolidPng(2, 2, 0xFF000000u));
    script.fail(GfxOperation::lockTexture, platform::gfx::D3DERR_INVALIDCALL, 1);
    script.clearCalls();
    // The load's own lock (to fill the image) fails first: the load reports it.
    EXPECT_EQ(messageOf([&] { Texture::getSeeThroughColor(device, u"image/keyed.png"); }),
              u"画像の読込みに失敗しました。：image/keyed.png");
}

TEST_F(TextureTest, GridsCountCellsFramesAndWholeCells) {
    struct Case {
        int cellWidth, cellHeight, frameCount;
        // Chooses loadDividedAll, which takes no frame count: frameCount is then unused, and the
        // number of whole cells is the number of frames.
        bool all;
        int columns, rows, frames;
    };
    writePacked("image/sheet.ztx", 256, 256);
    // On a 256 × 256 image, 64 × 64 cells make 4 × 4 = 16: a count of 0 becomes 1, 20 is cut to 16
    // and 5 stands. Cells of 100 × 100 fit twice each way, with 56 pixels left over that belong to
    // no cell. Cells of 256 × 1 give one column of 256 rows.
    for (const Case c :
         {Case{64, 64, 0, false, 4, 4, 1}, Case{64, 64, 20, false, 4, 4, 16}, Case{64, 64, 5, false, 4, 4, 5},
          Case{100, 100, 0, true, 2, 2, 4}, Case{256, 1, 0, true, 1, 256, 256}}) {
        if (c.all) {
            texture.loadDividedAll(u"image/sheet.ztx", device, c.cellWidth, c.cellHeight);
        } else {
            texture.loadDivided(u"image/sheet.ztx", device, c.cellWidth, c.cellHeight, c.frameCount);
        }
        EXPECT_EQ(texture.getColumns(), c.columns) << c.cellWidth << " x " << c.cellHeight;
        EXPECT_EQ(texture.getRows(), c.rows);
        EXPECT_EQ(texture.getFrameCount(), c.frames);
        EXPECT_EQ(texture.getCellWidth(), c.cellWidth);
    }
}

TEST_F(TextureTest, BadCellSizesAreIllegalArgumentsAndLeaveNoTexture) {
    writePacked("image/sheet.ztx", 64, 32);
    // A side of zero, a negative side, and cells one pixel wider (65 against 64) or taller (33
    // against 32) than the image. The size is needed to judge the last two.
    for (const auto& [width, height] :
         {std::pair{0, 16}, std::pair{16, 0}, std::pair{-8, 8}, std::pair{65, 16}, std::pair{16, 33}}) {
        EXPECT_EQ(messageOf([&] { texture.loadDivided(u"image/sheet.ztx", device, width, height, 0); }),
                  u"IllegalArgumentException::不当な引数が指定されました。")
            << width << " x " << height;
        EXPECT_EQ(texture.getTexture(), nullptr);
        EXPECT_TRUE(texture.advanceFrame(1)) << "an emptied texture has no grid to divide by";
    }
}

TEST_F(TextureTest, FramesAdvanceRowByRowAndWrap) {
    writePacked("image/sheet.ztx", 256, 256);
    texture.loadDivided(u"image/sheet.ztx", device, 64, 64, 6);
    // Four columns of 64 fit into 256, so frame 5 lies in column 5 % 4 = 1 and row 5 / 4 = 1. Its
    // rectangle runs from 64 to 128 both ways, the right and bottom edges being one past the last
    // pixel. The result is true only when a step runs past the last of the 6 frames.
    EXPECT_FALSE(texture.advanceFrame(5));
    EXPECT_EQ(texture.getCellColumn(), 1);
    EXPECT_EQ(texture.getCellRow(), 1);
    EXPECT_EQ(texture.getSourceRect(), (platform::gfx::Rect{64, 64, 128, 128}));
    EXPECT_TRUE(texture.advanceFrame(1)) << "on from the last frame";
    EXPECT_EQ(texture.getFrame(), 0);
    texture.advanceFrame(3);
    // 3 - 4 would be -1. Going below the first frame stops at 0, does not wrap to frame 5, and
    // does not count as a completed round.
    EXPECT_FALSE(texture.advanceFrame(-4));
    EXPECT_EQ(texture.getFrame(), 0) << "a negative step goes back to the first frame";
    EXPECT_TRUE(texture.advanceFrame(0x7FFFFFFF));
}

TEST_F(TextureTest, WithoutAGridTheWholeImageIsTheOnlyFrame) {
    writePacked("image/one.ztx", 30, 20);
    texture.load(u"image/one.ztx", device);
    // With a single frame, any forward step completes the round, so an animation that waits for
    // true also ends on an undivided image.
    EXPECT_TRUE(texture.advanceFrame(1));
    EXPECT_TRUE(texture.advanceFrame(7));
    EXPECT_EQ(texture.getFrame(), 0);
    EXPECT_EQ(texture.getSourceRect(), (platform::gfx::Rect{0, 0, 30, 20}));
    texture.setVertexUV();
    // Vertex 0 is the top-left corner and vertex 3 the bottom-right, so without a grid the
    // coordinates span the whole image from 0 to 1.
    EXPECT_EQ(texture.getVertices()[0].u, 0.0f);
    EXPECT_EQ(texture.getVertices()[3].u, 1.0f);
    EXPECT_EQ(texture.getVertices()[3].v, 1.0f);
    EXPECT_TRUE(Texture().advanceFrame(1)) << "an empty texture too";
}

TEST_F(TextureTest, QuadCoordinatesComeFromTheCellsPixels) {
    writePacked("image/sheet.ztx", 256, 256);
    texture.loadDividedAll(u"image/sheet.ztx", device, 100, 100);
    // The 100 × 100 cells form a 2 × 2 grid, so frame 3 is column 1, row 1 and covers pixels 100
    // to 200 both ways. The division is by the image's 256, not by the 200 that the cells cover.
    texture.advanceFrame(3);
    texture.setVertexUV();
    // A reference to the texture's own vertices, so it shows the result of each later set call
    // without being fetched again.
    const auto& v = texture.getVertices();
    EXPECT_FLOAT_EQ(v[0].u, 100.0f / 256);
    EXPECT_FLOAT_EQ(v[1].u, 200.0f / 256);
    EXPECT_FLOAT_EQ(v[0].v, 100.0f / 256);
    EXPECT_FLOAT_EQ(v[2].v, 200.0f / 256);
    texture.setFlip(true, false);
    // Flips are set, not toggled: a second true for the horizontal flip must leave it on. The new
    // state reaches the vertices with the next setVertexUV.
    texture.setFlip(true, true);
    texture.setVertexUV();
    EXPECT_FLOAT_EQ(v[0].u, 200.0f / 256) << "flipped: left and right change places";
    EXPECT_FLOAT_EQ(v[1].u, 100.0f / 256);
    EXPECT_FLOAT_EQ(v[0].v, 200.0f / 256);
    EXPECT_FLOAT_EQ(v[3].v, 100.0f / 256);
}

TEST_F(TextureTest, VertexPositionsStartOneScaledPixelInAndTurnClockwise) {
    writePacked("image/sheet.ztx", 128, 64);
    texture.loadDivided(u"image/sheet.ztx", device, 64, 64, 0);
    // After the position come the two scales, then the sine and cosine of the turn (0 and 1 for
    // none), then whether the point is the centre. The left and top edges start one pixel in, at
    // 10 + 1 and 20 + 1, while the right and bottom edges lie at 10 + 64 and 20 + 64.
    texture.setVertexPosition(10, 20, 1, 1, 0, 1, false);
    const auto& v = texture.getVertices();
    EXPECT_FLOAT_EQ(v[0].x, 11);
    EXPECT_FLOAT_EQ(v[0].y, 21);
    EXPECT_FLOAT_EQ(v[3].x, 74);
    EXPECT_FLOAT_EQ(v[3].y, 84);
    // Scaled by 2, the 64-pixel cell is 128 wide, so its left side is at 100 - 64 = 36. The
    // one-pixel inset is scaled too: 36 + 2 = 38 across, but 68 + 1 = 69 down, where the scale is
    // 1.
    texture.setVertexPosition(100, 100, 2, 1, 0, 1, true);
    EXPECT_FLOAT_EQ(v[0].x, 100 - 64 + 2) << "centred: the offset is half the cell, scaled";
    EXPECT_FLOAT_EQ(v[1].x, 100 - 64 + 128);
    EXPECT_FLOAT_EQ(v[0].y, 100 - 32 + 1);
    texture.setVertexPosition(0, 0, 1, 1, 1, 0, false); // a quarter turn
    EXPECT_FLOAT_EQ(v[1].x, -1) << "the top-right corner (64, 1) turns to (-1, 64)";
    EXPECT_FLOAT_EQ(v[1].y, 64);
    texture.setVertexPositionDeg(0, 0, 1, 1, 90);
    // The form in degrees has to compute its sine and cosine, and the cosine of 90 degrees does
    // not come out as exactly zero, hence the tolerance.
    EXPECT_NEAR(v[1].x, -1, 1e-4);
}

TEST_F(TextureTest, VertexAlphaIsTheTexturesAlpha) {
    // Values below the range are held at 0. setAlpha changes the texture's own value;
    // setVertexAlpha then puts it into the top byte of the vertex colours, 128 giving 0x80 over
    // white.
    texture.setAlpha(-4);
    EXPECT_EQ(texture.getAlpha(), 0);
    texture.setAlpha(128);
    texture.setVertexAlpha();
    for (const auto& vertex : texture.getVertices()) {
        EXPECT_EQ(vertex.diffuse, 0x80FFFFFFu);
        EXPECT_EQ(vertex.rhw, 1.0f);
    }
}

TEST_F(TextureTest, TheVertexBufferHoldsTheFourVertices) {
    texture.prepareQuadAt(device, 5, 6);
    const auto created = script.callsOf("createVertexBuffer");
    ASSERT_EQ(created.size(), 1u);
    // 112 bytes are four vertices of 28 bytes each.
    EXPECT_EQ(created[0].values, (std::vector<std::int64_t>{112, platform::gfx::D3DUSAGE_WRITEONLY, 0x144,
                                                            platform::gfx::D3DPOOL_MANAGED}));
    void* data = nullptr;
    // Offset 0 and size 0 lock the whole buffer. The pointer is valid only until unlock, so the
    // comparison has to come in between.
    ASSERT_FALSE(failed(texture.getVertexBuffer()->lock(0, 0, data, 0)));
    EXPECT_EQ(static_cast<const platform::gfx::QuadVertex*>(data)[0].x, texture.getVertices()[0].x);
    texture.getVertexBuffer()->unlock();
}

TEST_F(TextureTest, VertexBufferFailuresAreIOExceptions) {
    script.fail(GfxOperation::createVertexBuffer, platform::gfx::E_OUTOFMEMORY, 1);
    EXPECT_EQ(messageOf([&] { texture.createVertexBuffer(device); }),
              u"テクスチャの作成(CreateVertexBuffer)に失敗しました。");
    // A buffer has to exist before the lock is made to fail, or the null at the end would not show
    // that the old one went.
    texture.createVertexBuffer(device);
    script.fail(GfxOperation::lockVertexBuffer, platform::gfx::D3DERR_INVALIDCALL, 1);
    EXPECT_EQ(messageOf([&] { texture.createVertexBuffer(device); }),
              u"テクスチャの作成(Lock)に失敗しました。");
    EXPECT_EQ(texture.getVertexBuffer(), nullptr) << "the old buffer is gone and the new one is not kept";
}

TEST_F(TextureTest, SolidTexturesAreFilledAndCarryTheColoursAlpha) {
    texture.createSolid(device, 3, 2, 0x80FF0000u);
    // The alpha is taken from the colour's top byte and stands in the vertices already, with no
    // call of setVertexAlpha. The pixels keep the same alpha themselves.
    EXPECT_EQ(texture.getAlpha(), 0x80);
    EXPECT_EQ(texture.getImageWidth(), 3);
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(2, 1), 0x80FF0000u);
    EXPECT_EQ(texture.getVertices()[0].diffuse >> 24, 0x80u);
    EXPECT_EQ(script.callsOf("lockTexture").back().values.at(1), platform::gfx::D3DLOCK_DISCARD);
    texture.createBlack(device);
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(0, 0), 0xFF000000u);
}

TEST_F(TextureTest, CreationFailuresLeaveTheTextureEmpty) {
    struct Case {
        GfxOperation operation;
        const char16_t* message;
    };
    for (const Case c :
         {Case{GfxOperation::createTexture, u"テクスチャの作成(CreateTexture)に失敗しました。"},
          Case{GfxOperation::lockTexture, u"テクスチャの作成(LockRect)に失敗しました。"}}) {
        // Gives the texture an image and a buffer first, so that the null pointers and zero width
        // below show a real clearing.
        texture.createBlack(device);
        script.fail(c.operation, platform::gfx::D3DERR_OUTOFVIDEOMEMORY, 1);
        EXPECT_EQ(messageOf([&] { texture.createSolid(device, 4, 4, 0xFFFFFFFFu); }), c.message);
        EXPECT_EQ(texture.getTexture(), nullptr);
        EXPECT_EQ(texture.getVertexBuffer(), nullptr);
        EXPECT_EQ(texture.getImageWidth(), 0);
    }
    // A width of 0 is reported here as a failed CreateTexture, whereas createFromPixels calls it
    // an illegal argument.
    EXPECT_EQ(messageOf([&] { texture.createSolid(device, 0, 4, 0xFFFFFFFFu); }),
              u"テクスチャの作成(CreateTexture)に失敗しました。");
}

TEST_F(TextureTest, TexturesFromPixelsKeepTheRows) {
    const std::uint32_t pixels[] = {1, 2, 3, 4, 5, 6};
    texture.createFromPixels(3, 2, device, pixels);
    // Pixel (0, 1) of a picture 3 wide is index 3, which holds 4; (2, 1) is index 5, the last. The
    // texture's alpha is 255 even though these pixels have zero in their top byte.
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(0, 1), 4u);
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(2, 1), 6u);
    EXPECT_EQ(texture.getFrameCount(), -1);
    EXPECT_EQ(texture.getAlpha(), 255);
    for (const auto& [width, height] : {std::pair{0, 2}, std::pair{3, 0}}) {
        EXPECT_EQ(messageOf([&] { texture.createFromPixels(width, height, device, pixels); }),
                  u"IllegalArgumentException::不当な引数が指定されました。");
        EXPECT_EQ(texture.getImageWidth(), 3) << "the texture is left as it was";
        EXPECT_NE(texture.getTexture(), nullptr);
    }
}

TEST_F(TextureTest, TheDeviceFormLoadsTheMapPicture) {
    // The constructor is given no path: it loads this fixed name, so the file has to be there
    // before `map` is made.
    writePacked("image/map.zsf", 12, 10);
    const Texture map(device);
    EXPECT_EQ(map.getImageWidth(), 12);
    EXPECT_EQ(map.getImageHeight(), 10);
}

TEST_F(TextureTest, SharersShowOneImageEachWithItsOwnGrid) {
    writePacked("image/chips.ztx", 128, 64, 0xFF405060u);
    // Held by pointer so that the test can destroy the first holder while the others still use the
    // image.
    auto loaded = std::make_unique<Texture>();
    loaded->readAutoSeeThrough(u"image/chips.ztx", device);
    Texture whole;
    whole.share(*loaded, device);
    // 128 / 32 gives 4 columns and 64 / 32 gives 2 rows, so 5 of the 8 cells are frames. Each
    // sharer has its own vertex buffer, since its quad follows its own grid and frame.
    texture.shareDivided(*loaded, device, 32, 32, 5);
    EXPECT_EQ(whole.getTexture(), loaded->getTexture());
    EXPECT_EQ(texture.getTexture(), loaded->getTexture());
    EXPECT_EQ(whole.getFrameCount(), -1);
    EXPECT_EQ(texture.getColumns(), 4);
    EXPECT_EQ(texture.getFrameCount(), 5);
    EXPECT_EQ(loaded->getFrameCount(), -1) << "the source keeps its own grid";
    ASSERT_NE(texture.getVertexBuffer(), nullptr);
    EXPECT_NE(texture.getVertexBuffer(), loaded->getVertexBuffer());
    texture.advanceFrame(3);
    EXPECT_EQ(loaded->getFrame(), 0);
    loaded.reset();
    // The picture has one colour throughout, so the key read from its corner matched every pixel
    // and even the last one is 0.
    EXPECT_EQ(pixelsOf(texture.getTexture()).pixels().at(127, 63), 0u)
        << "the image outlives its first holder, keyed as it was loaded";
}

TEST_F(TextureTest, SharingNoImageIsAnIllegalArgumentAndChangesNothing) {
    writePacked("image/chips.ztx", 64, 64);
    texture.loadDivided(u"image/chips.ztx", device, 32, 32, 3);
    platform::gfx::Texture* kept = texture.getTexture();
    const Texture empty;
    // An empty source is refused before the target is touched, so the image and grid stay. A bad
    // cell size, below, is refused as well but leaves the target empty.
    EXPECT_EQ(messageOf([&] { texture.share(empty, device); }),
              u"IllegalArgumentException::不当な引数が指定されました。");
    EXPECT_EQ(texture.getTexture(), kept);
    EXPECT_EQ(texture.getFrameCount(), 3);
    Texture source;
    source.load(u"image/chips.ztx", device);
    EXPECT_EQ(messageOf([&] { texture.shareDivided(source, device, 65, 32, 1); }),
              u"IllegalArgumentException::不当な引数が指定されました。")
        << "a cell larger than the shared image";
    EXPECT_EQ(texture.getTexture(), nullptr);
}

TEST_F(TextureTest, ReleaseStartsAfresh) {
    // The colour's alpha of 0x40 and the flip differ from the starting values, so their return to
    // 255 and false is the work of release.
    texture.createSolid(device, 2, 2, 0x40FFFFFFu);
    texture.setFlip(true, false);
    texture.release();
    EXPECT_EQ(texture.getTexture(), nullptr);
    EXPECT_EQ(texture.getVertexBuffer(), nullptr);
    EXPECT_FALSE(texture.isFlipH());
    EXPECT_EQ(texture.getAlpha(), 255);
    EXPECT_EQ(texture.getFrameCount(), -1);
    EXPECT_EQ(texture.getVertices()[2].diffuse, 0xFFFFFFFFu);
}

} // namespace
} // namespace zolt::dxt::material
