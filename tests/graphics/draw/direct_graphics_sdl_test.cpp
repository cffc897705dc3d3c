/*
 * Draws sprites, quads and surfaces through a DirectGraphics onto a small SDL target, then checks
 * the pixels read back, the queue counts and the exceptions raised. The fixture opens a scene on a
 * black target before a test and ends the frame and the scene after it, so a test body only draws
 * and reads. Most pictures are split into two colours, so the place where a colour lands shows how
 * the picture was flipped, turned or cut. The suite is instantiated for a hardware and a software
 * device tier, and both must meet the same expectations apart from one marked column.
 */
#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"

#include "foundation/exceptions.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zolt::dxt {
namespace {

using material::Texture;
using platform::gfx::D3D_OK;
using platform::gfx::D3DCLEAR_TARGET;
using platform::gfx::PixelBuffer;
using vesk::testing::colourText;
using vesk::testing::DeviceTier;
using vesk::testing::nearColour;

// Sampled positions must stay inside this 128 by 32 buffer; the tests choose their sprite and quad
// positions to fit it.
constexpr int BUFFER_WIDTH = 128;
constexpr int BUFFER_HEIGHT = 32;
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFF0000FF;
constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

// Columns [0, split) in one colour, the rest in another.
std::vector<std::uint32_t> splitColumns(int width, int height, int split, std::uint32_t left,
                                        std::uint32_t right) {
    // The cast comes before the multiplication so that the product is formed in size_t and not in
    // int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * width + x] = x < split ? left : right;
        }
    }
    return pixels;
}

// Expects the pixel at (x, y) near a colour: EXPECT_COLOUR(pixels, x, y, colour[, tolerance]).
#define EXPECT_COLOUR(...) EXPECT_TRUE(colourAt(__VA_ARGS__))

class DirectGraphicsSdlTest : public ::testing::TestWithParam<const DeviceTier*> {
protected:
    // GTEST_SKIP and FAIL return from here, and GoogleTest then leaves out the test body but still
    // runs TearDown. A tier that may be missing skips its tests; any other tier without a device
    // fails them.
    void SetUp() override {
        target = std::make_unique<vesk::testing::SdlDrawTarget>(*GetParam(), BUFFER_WIDTH, BUFFER_HEIGHT);
        if (!target->device()) {
            if (GetParam()->mayBeMissing) {
                GTEST_SKIP() << target->failure;
            }
            FAIL() << target->failure;
        }
        device = target->device();
        graphics = std::make_unique<DirectGraphics>(device);
        clearTo(BLACK);
        ASSERT_EQ(device->beginScene(), D3D_OK);
    }
    void TearDown() override {
        // The pointer is still null when SetUp found no device, and graphics was then never made
        // either.
        if (device) {
            graphics->endFrame();
            device->endScene();
        }
    }

    void clearTo(std::uint32_t colour) { device->clear(D3DCLEAR_TARGET, colour, 1.0f, 0); }
    std::unique_ptr<Texture> texture(int width, int height, const std::vector<std::uint32_t>& pixels) {
        auto made = std::make_unique<Texture>();
        // Only a pointer is passed on, without a length, so the vector must hold width * height
        // values, row after row.
        made->createFromPixels(width, height, *device, pixels.data());
        return made;
    }
    std::unique_ptr<Texture> solid(int width, int height, std::uint32_t colour) {
        return texture(width, height,
                       std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour));
    }
    // A texture file written into the temporary directory and loaded divided into cells.
    std::unique_ptr<Texture> dividedTexture(int width, int height, const std::vector<std::uint32_t>& pixels,
                                            int cellWidth, int cellHeight, int frames) {
        // An ASSERT macro cannot be used in a function that returns a value, so a failed write is
        // recorded here and the load is still tried.
        EXPECT_TRUE(vesk::testing::writePng("cells.png", width, height, pixels));
        auto made = std::make_unique<Texture>();
        made->loadDivided(u"cells.png", *device, cellWidth, cellHeight, frames);
        return made;
    }
    PixelBuffer readBack() { return target->readBack(); }
    // A 32-pixel-wide image of 16-row bands: red, green, blue, white.
    std::u16string bandsFile(int height) {
        std::vector<std::uint32_t> bands(static_cast<std::size_t>(32) * height);
        const std::uint32_t colours[] = {RED, GREEN, BLUE, WHITE};
        for (int y = 0; y < height; ++y) {
            // The row divided by 16 picks the colour, so the height may be at most 64: row 63
            // gives index 3, and row 64 would read past the array. A height of 32 holds only the
            // red and green bands.
            std::fill_n(bands.begin() + y * 32, 32, colours[y / 16]);
        }
        const std::string name = "bands" + std::to_string(height) + ".png";
        EXPECT_TRUE(vesk::testing::writePng(name, 32, height, bands));
        // Widening character by character is enough because the name is plain ASCII.
        return std::u16string(name.begin(), name.end());
    }
    // Returning an AssertionResult lets a failure print the position and both colours, and lets a
    // test stream its own text after EXPECT_COLOUR.
    static ::testing::AssertionResult colourAt(const PixelBuffer& pixels, int x, int y,
                                               std::uint32_t expected, int tolerance = 3) {
        if (nearColour(pixels.at(x, y), expected, tolerance)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): " << colourText(pixels.at(x, y)) << ", expected "
               << colourText(expected);
    }
    // Opens and closes a pass of its own, so it must not be called between startSprite and
    // endSprite. The tests pass half the cell's size as cx and cy.
    void drawSprite(Texture* drawn, int angle, int x, int y, int cx, int cy) {
        graphics->startSprite();
        graphics->drawTexture(drawn, angle, x, y, 1.0f, 1.0f, cx, cy, WHITE);
        graphics->endSprite();
    }

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    // Declared after boxes and so destroyed before it. It is in place before SetUp makes the
    // DirectGraphics, so a box shown by that constructor is recorded too.
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    std::unique_ptr<vesk::testing::SdlDrawTarget> target;
    platform::gfx::Device* device = nullptr;
    // Members are destroyed in reverse order, so this goes before target, which supplied the
    // device it draws on.
    std::unique_ptr<DirectGraphics> graphics;
};

TEST_P(DirectGraphicsSdlTest, TakesTheBackBufferSizeAndShowsNoBox) {
    EXPECT_EQ(graphics->getOwnerWidth(), BUFFER_WIDTH);
    EXPECT_EQ(graphics->getOwnerHeight(), BUFFER_HEIGHT);
    EXPECT_EQ(graphics->getFont().getFace(), u"default");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_P(DirectGraphicsSdlTest, AFlippedCellIsMirroredOverItsOwnSpan) {
    auto cell = texture(64, 8, splitColumns(64, 8, 32, RED, GREEN));
    cell->setFlip(true, false);
    // The 64 columns cover x 10 to 73. Mirrored, the green source columns 32 to 63 land on x 10 to
    // 41 and the red ones on 42 to 73; black at 9 and 74 shows that the flip does not move the
    // cell.
    drawSprite(cell.get(), 0, 10, 0, 32, 4);
    const PixelBuffer pixels = readBack();
    EXPECT_COLOUR(pixels, 9, 2, BLACK);
    if (GetParam() == &vesk::testing::hardwareTier()) {
        // SDL's software renderer loses the first column of a mirrored copy.
        EXPECT_COLOUR(pixels, 10, 2, GREEN);
    }
    EXPECT_COLOUR(pixels, 11, 2, GREEN);
    EXPECT_COLOUR(pixels, 40, 2, GREEN);
    EXPECT_COLOUR(pixels, 43, 2, RED);
    EXPECT_COLOUR(pixels, 73, 2, RED);
    EXPECT_COLOUR(pixels, 74, 2, BLACK);
}

TEST_P(DirectGraphicsSdlTest, ACentredFlippedCellPutsItsCentreOnThePosition) {
    auto cell = texture(64, 8, splitColumns(64, 8, 32, RED, GREEN));
    cell->setFlip(true, false);
    graphics->centerOrigin = true;
    drawSprite(cell.get(), 0, 40, 4, 32, 4);
    const PixelBuffer pixels = readBack();
    // Mirrored about x = 40: green to the left of it, red to the right, 32 pixels each way.
    EXPECT_COLOUR(pixels, 7, 4, BLACK);
    EXPECT_COLOUR(pixels, 9, 4, GREEN);
    EXPECT_COLOUR(pixels, 38, 4, GREEN);
    EXPECT_COLOUR(pixels, 41, 4, RED);
    EXPECT_COLOUR(pixels, 71, 4, RED);
    EXPECT_COLOUR(pixels, 73, 4, BLACK);
}

TEST_P(DirectGraphicsSdlTest, TextureAlphaReplacesTheColoursAlpha) {
    auto white = solid(16, 16, WHITE);
    white->setAlpha(128);
    graphics->startSprite();
    graphics->drawTexture(white.get(), 0, 0);
    // The alpha changes while the pass is still open, so the first sprite must keep the 128 it was
    // drawn with: white at 128 over black gives 0x80 grey, where 255 would give white.
    white->setAlpha(255);
    graphics->drawTexture(white.get(), 0, 32, 0, 1.0f, 1.0f, 8, 8, 0x80FFFFFF);
    graphics->endSprite();
    const PixelBuffer pixels = readBack();
    EXPECT_COLOUR(pixels, 8, 8, 0xFF808080);
    EXPECT_COLOUR(pixels, 40, 8, 0xFF808080) << "alpha 255 passes the colour unchanged";
}

TEST_P(DirectGraphicsSdlTest, PlusNinetyDegreesTurnsCounterClockwiseLikeMinusTwoHundredSeventy) {
    // A 16 × 8 cell, red in its four left columns, centred on (20, 16): unturned it spans x 12 to 27
    // and y 12 to 19.
    auto cell = texture(16, 8, splitColumns(16, 8, 4, RED, BLUE));
    graphics->centerOrigin = true;
    drawSprite(cell.get(), 0, 20, 16, 8, 4);
    const PixelBuffer unturned = readBack();
    EXPECT_COLOUR(unturned, 13, 16, RED);
    EXPECT_COLOUR(unturned, 26, 16, BLUE);
    EXPECT_COLOUR(unturned, 20, 10, BLACK);
    for (const int angle : {90, -270}) {
        clearTo(BLACK);
        drawSprite(cell.get(), angle, 20, 16, 8, 4);
        const PixelBuffer turned = readBack();
        // Stood upright over x 16 to 23 and y 8 to 23, the left end turned down: a counter-clockwise
        // quarter turn (a clockwise one would put the red at the top).
        EXPECT_COLOUR(turned, 20, 22, RED) << angle << " degrees";
        EXPECT_COLOUR(turned, 20, 9, BLUE) << angle << " degrees";
        EXPECT_COLOUR(turned, 20, 14, BLUE) << angle << " degrees";
        EXPECT_COLOUR(turned, 13, 16, BLACK) << angle << " degrees";
        EXPECT_COLOUR(turned, 26, 16, BLACK) << angle << " degrees";
    }
}

TEST_P(DirectGraphicsSdlTest, SpritesNeedAnOpenPassAndATexture) {
    auto cell = solid(4, 4, RED);
    EXPECT_THROW(graphics->drawTexture(nullptr, 0, 0), material::SpriteNotBeginException)
        << "the pass is checked before the texture";
    // With the pass open, the same null texture now reaches the texture check. The refused draw
    // leaves the pass open, so endSprite is still needed.
    graphics->startSprite();
    EXPECT_TRUE(graphics->isSpriteBegun());
    EXPECT_THROW(graphics->drawTexture(nullptr, 0, 0), excp::NullPointerException);
    graphics->endSprite();
    EXPECT_FALSE(graphics->isSpriteBegun());
    EXPECT_THROW(graphics->drawTexture(cell.get(), 0, 0), material::SpriteNotBeginException);
}

TEST_P(DirectGraphicsSdlTest, AQueuedSpriteUsesTheCellCurrentAtFlushTime) {
    auto cells = dividedTexture(32, 8, splitColumns(32, 8, 16, RED, GREEN), 16, 8, 2);
    cells->setFlip(true, false);
    cells->setAlpha(255);
    // The record keeps the flip set at this moment but not the cell. The flush puts that flip back
    // into the texture and draws whichever cell is then current, so the sprite is green, not red.
    graphics->queueTexture(cells.get(), 0, 0);
    cells->setFlip(false, false);
    cells->advanceFrame(1);
    EXPECT_EQ(graphics->queuedSprites(), 1u);
    graphics->flushSprites();
    EXPECT_EQ(graphics->queuedSprites(), 0u);
    // The flush opens a pass for its sprites and closes it again.
    EXPECT_FALSE(graphics->isSpriteBegun());
    EXPECT_COLOUR(readBack(), 8, 4, GREEN);
    EXPECT_TRUE(cells->isFlipH()) << "the queued flip stays in the texture";
}

TEST_P(DirectGraphicsSdlTest, AQueuedNullTextureIsRefusedWhenQueued) {
    // Refusing null at this point keeps null records out of the queues, so the error appears at
    // the faulty call and not at a later flush.
    EXPECT_THROW(graphics->queueTexture(nullptr, 0, 0), excp::NullPointerException);
    EXPECT_THROW(graphics->queueQuad(nullptr, 0, 0), excp::NullPointerException);
    EXPECT_THROW(graphics->drawQuad(nullptr, BLEND_ADD, 0, 0, 1.0f, 0), excp::NullPointerException);
    EXPECT_EQ(graphics->queuedSprites(), 0u);
    EXPECT_EQ(graphics->queuedQuads(), 0u);
}

TEST_P(DirectGraphicsSdlTest, ATransparentQuadIsNeitherDrawnNorQueued) {
    auto red = solid(16, 16, RED);
    red->setAlpha(0);
    graphics->queueQuad(red.get(), 0, 0);
    EXPECT_EQ(graphics->queuedQuads(), 0u);
    // Mode 0 draws opaque, so a black pixel proves that the quad was skipped and not merely
    // blended away.
    graphics->drawQuad(red.get(), 0, 0, 0, 1.0f, 0);
    EXPECT_COLOUR(readBack(), 8, 8, BLACK);
}

TEST_P(DirectGraphicsSdlTest, BlendModeZeroAndUnknownModesDrawOpaque) {
    // Half-transparent red tells the cases apart: drawn opaque over green it gives pure red, while
    // alpha blending would give about 128 red and 127 green.
    auto halfRed = solid(16, 16, 0x80FF0000);
    for (int mode : {0, 0x123, 0xAAAAAA, 0xAAAAAF, -1}) {
        clearTo(GREEN);
        graphics->drawQuad(halfRed.get(), mode, 0, 0, 1.0f, 0);
        EXPECT_COLOUR(readBack(), 8, 8, RED) << "mode " << mode;
    }
}

// One blend mode's result for a texture colour drawn with vertex alpha `alpha` over a destination.
std::uint32_t blended(int mode, std::uint32_t source, std::uint32_t destination, int alpha) {
    std::uint32_t result = 0xFF000000;
    for (int shift : {16, 8, 0}) {
        const double s = ((source >> shift) & 0xFF) / 255.0;
        const double d = ((destination >> shift) & 0xFF) / 255.0;
        const double a = alpha / 255.0;
        double value = 0.0;
        if (mode == BLEND_ADD) {
            value = d + s * a;
        } else if (mode == BLEND_REVERSE_SUBTRACT) {
            // The destination is first darkened by the source colour, then loses the source scaled
            // by alpha.
            value = d * (1.0 - s) - s * a;
        } else {
            value = s * a + d * (1.0 - a);
        }
        // Clamping must come before the conversion, because reverse subtract can go below zero and
        // a negative double has no defined unsigned value. Adding 0.5 rounds to the nearest step.
        const auto byte = static_cast<std::uint32_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
        result |= byte << shift;
    }
    return result;
}

TEST_P(DirectGraphicsSdlTest, EachBlendModeComposesItsArithmetic) {
    // The alpha-blend modes take the alpha of the texture's pixels, additive and reverse subtract the
    // vertex alpha (the texture's alpha field): both are 128 here.
    constexpr std::uint32_t SOURCE = 0x80C83200;
    // Each channel is 100 here and the source is 200, 50, 0. With alpha 128 the alpha modes give
    // about 150, 75, 50, additive gives 200, 125, 100, and reverse subtract gives 0, 55, 100 after
    // red is clamped.
    constexpr std::uint32_t DESTINATION = 0xFF646464;
    auto quad = solid(16, 16, SOURCE);
    quad->setAlpha(128);
    for (int mode : {BLEND_ALPHA_SMOOTH, BLEND_ALPHA_SHARP, BLEND_ADD, BLEND_REVERSE_SUBTRACT}) {
        clearTo(DESTINATION);
        graphics->drawQuad(quad.get(), mode, 0, 0, 1.0f, 0);
        EXPECT_COLOUR(readBack(), 8, 8, blended(mode, SOURCE, DESTINATION, 128), 4)
            << "mode " << std::hex << mode;
    }
}

TEST_P(DirectGraphicsSdlTest, ATextureAlphaAbove255DrawsAsFullAlpha) {
    auto quad = solid(16, 16, 0xFF404040);
    // At full alpha 0x20 + 0x40 gives 0x60. If 300 were cut to eight bits it would become 44 and
    // add only about 11, giving 0x2B.
    quad->setAlpha(300);
    clearTo(0xFF202020);
    graphics->drawQuad(quad.get(), BLEND_ADD, 0, 0, 1.0f, 0);
    EXPECT_COLOUR(readBack(), 8, 8, 0xFF606060);
}

TEST_P(DirectGraphicsSdlTest, QuadCoordinatesComeFromTheCellsPixels) {
    // Cells of 64 in a 96-pixel image: one column, and a remainder that no cell shows.
    auto cells = dividedTexture(96, 8, splitColumns(96, 8, 64, RED, GREEN), 64, 8, 1);
    ASSERT_EQ(cells->getColumns(), 1);
    // The right texture edge must be 64/96 of the image. Taking one column as the whole width
    // would squeeze all 96 pixels into the quad, and green would start near x 43 and show at x 60.
    graphics->drawQuad(cells.get(), 0, 0, 0, 1.0f, 0);
    const PixelBuffer pixels = readBack();
    EXPECT_COLOUR(pixels, 4, 4, RED);
    EXPECT_COLOUR(pixels, 60, 4, RED);
}

TEST_P(DirectGraphicsSdlTest, QuadAnglesOutsideOneTurnWrapIntoTheTables) {
    // A 16 × 8 cell, red in its four left columns, with its top-left corner on (40, 16): its corners
    // turn about that point, so each quarter turn puts the red end somewhere else.
    auto cell = texture(16, 8, splitColumns(16, 8, 4, RED, BLUE));
    struct Case {
        int angle;
        int sameAs;
        int redX, redY;
        int blueX, blueY;
    };
    // 720 - 720 = 0, 450 - 360 = 90 and -450 + 720 = 270. At 90 the red end's point (2, 4) from
    // the corner moves to (-4, 2), so a quad turns clockwise on screen, opposite to a sprite. A
    // corner at y 16 leaves just enough rows for the 16-pixel length above or below.
    const Case cases[] = {
        {720, 0, 42, 20, 52, 20},
        {450, 90, 36, 18, 36, 28},
        {-450, 270, 44, 14, 44, 4},
    };
    const auto drawAt = [&](int angle) {
        clearTo(BLACK);
        graphics->drawQuad(cell.get(), 0, 40, 16, 1.0f, angle);
        return readBack();
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.angle << " degrees");
        const PixelBuffer turned = drawAt(test.angle);
        EXPECT_COLOUR(turned, test.redX, test.redY, RED);
        EXPECT_COLOUR(turned, test.blueX, test.blueY, BLUE);
        // Compared without tolerance, since a wrapped angle must give exactly the picture of its
        // plain equivalent.
        EXPECT_EQ(turned.pixels(), drawAt(test.sameAs).pixels()) << "as " << test.sameAs << " degrees";
    }
}

TEST_P(DirectGraphicsSdlTest, QueuedQuadsDrawInOrderWithTheirModes) {
    auto red = solid(16, 16, RED);
    auto blue = solid(16, 16, BLUE);
    graphics->queueQuad(red.get(), 0, 0, 0, 1.0f, 0);
    // queueQuad takes the mode last, while drawQuad takes it right after the texture. Blue added
    // to opaque red gives magenta; in the reverse order the opaque red would cover the blue.
    graphics->queueQuad(blue.get(), 0, 0, 0, 1.0f, BLEND_ADD);
    EXPECT_EQ(graphics->queuedQuads(), 2u);
    graphics->flushQuads();
    EXPECT_EQ(graphics->queuedQuads(), 0u);
    EXPECT_COLOUR(readBack(), 8, 8, 0xFFFF00FF);
}

TEST_P(DirectGraphicsSdlTest, AFrameEndDropsWhatWasNeverFlushed) {
    auto red = solid(16, 16, RED);
    graphics->queueTexture(red.get(), 0, 0);
    graphics->queueQuad(red.get(), 0, 0);
    // The pass is left open on purpose, so that endFrame has to close it as well as empty both
    // queues. TearDown calls endFrame again, so a second call with nothing pending must work.
    graphics->startSprite();
    graphics->endFrame();
    EXPECT_EQ(graphics->queuedSprites(), 0u);
    EXPECT_EQ(graphics->queuedQuads(), 0u);
    EXPECT_FALSE(graphics->isSpriteBegun());
}

TEST_P(DirectGraphicsSdlTest, SurfaceBandCopiesItsRowsToTheTop) {
    material::SurfaceImage image;
    ASSERT_TRUE(material::SurfaceImage::load(*device, bandsFile(64).c_str(), image));
    // The arguments after the image are the first source row, the width and the height: rows 16 to
    // 31, the green band, go to the top left corner. Black at (32, 0) and (0, 16) marks the limits
    // of the copy.
    graphics->drawSurfaceBand(&image, 16, 32, 16);
    const PixelBuffer pixels = readBack();
    EXPECT_COLOUR(pixels, 0, 0, GREEN);
    EXPECT_COLOUR(pixels, 31, 15, GREEN);
    EXPECT_COLOUR(pixels, 32, 0, BLACK);
    EXPECT_COLOUR(pixels, 0, 16, BLACK);
    // No clear comes between, so the blue band must overwrite the green one.
    graphics->drawSurfaceBand(&image, 32, 32, 16);
    EXPECT_COLOUR(readBack(), 10, 10, BLUE);
}

TEST_P(DirectGraphicsSdlTest, SurfaceIsCopiedWhole) {
    material::SurfaceImage image;
    // The 32 rows fill the buffer's height exactly, so both bands show in full.
    ASSERT_TRUE(material::SurfaceImage::load(*device, bandsFile(32).c_str(), image));
    graphics->drawSurface(&image);
    const PixelBuffer pixels = readBack();
    EXPECT_COLOUR(pixels, 5, 5, RED);
    EXPECT_COLOUR(pixels, 5, 20, GREEN);
    EXPECT_COLOUR(pixels, 40, 5, BLACK);
}

// The parameters are pointers to the tiers, which is why a test can compare GetParam() with an
// address. The tier's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Tiers, DirectGraphicsSdlTest,
                         ::testing::Values(&vesk::testing::hardwareTier(), &vesk::testing::softwareTier()),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
} // namespace zolt::dxt
