/*
 * Runs a Direct3D-style device built on SDL against known pixels, then checks how the render path
 * is chosen and how the back buffer is fitted into a window. The fixture repeats its tests for
 * each tier: it makes a window, creates a device under that tier's driver and opens a scene, so a
 * test can draw at once. Textures are filled between lock and unlock, drawn by quad or sprite, and
 * the result is copied out with readBack. Blended colours are compared with a small tolerance
 * because drivers round differently. States stay set on a device until changed, so their order
 * within a test matters.
 */
#include "platform/gfx/image_loading.h"
#include "platform/gfx/sdl/render_path.h"
#include "platform/gfx/sdl/sdl_device.h"
#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "tests/scoped_render_driver.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace platform::gfx::sdl {
namespace {

// Width and height of the window, the back buffer and the read-back buffer alike; the expected
// positions in the tests are worked out for this size.
constexpr std::uint32_t side = 64;

// One row of the parameterised suite: which kind of device to create, how, and under which driver.
struct Tier {
    const char* name;
    DeviceType type;
    std::uint32_t behaviour;
    // The render driver the test names; null lets the machine choose.
    const char* driver;
    // Turns a failed device creation into a skipped test; without it the failure fails the test.
    bool mayBeMissing;
};

// Mesa's GL drivers keep allocations to the end of the process and are unloaded before the leak
// check can name them; allocations on the accelerated tiers are left out of it. The software tier
// runs the same device code with the check on.
class DriverLeaksIgnored {
public:
    // Disabling and enabling must stay in balance, so the flag is stored and the destructor undoes
    // exactly what was done here.
    explicit DriverLeaksIgnored(bool ignore) : ignore_(ignore) {
#if defined(__SANITIZE_ADDRESS__)
        if (ignore_) {
            __lsan_disable();
        }
#endif
    }
    ~DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
        if (ignore_) {
            __lsan_enable();
        }
#endif
    }
    // A copy would enable the leak check a second time for a single disable, and the sanitizer
    // stops the process on an unmatched enable.
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;

private:
    bool ignore_;
};

// Registering a window class needs a procedure; this one ignores each message and answers zero.
window::LRESULT quietProcedure(window::Window*, std::uint32_t, window::WPARAM, window::LPARAM) {
    return 0;
}

// The cast keeps the low eight bits after the shift: 0xFF336699 shifted by 8 is 0xFF3366, which
// leaves 0x66, the green part.
std::uint8_t channel(std::uint32_t argb, int shift) {
    return static_cast<std::uint8_t>(argb >> shift);
}

::testing::AssertionResult nearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    // Red, green and blue are compared one by one and alpha is left out. With the default
    // tolerance, 0x826040 is near 0x806040, but 0x836040 is not.
    for (int shift : {16, 8, 0}) {
        // Both bytes are promoted to int before the subtraction, so a negative difference is kept
        // and does not wrap.
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", actual & 0xFFFFFFu,
                          expected & 0xFFFFFFu);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Gives each test a fresh window and device with a scene already begun. A fatal failure or skip in
// SetUp keeps the test body from running, but TearDown still runs and has to cope with members
// that were not set.
class SdlDeviceTest : public ::testing::TestWithParam<Tier> {
protected:
    // The final zero keeps a value that is already in the environment, so a run can choose another
    // video driver. It has to be set before video starts.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override {
        if (!window::sdl::SdlWindowSystem::startVideo()) {
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        }
        ASSERT_TRUE(windows.registerClass({0, quietProcedure, u"GfxTest"}));
        window = windows.createWindow({u"GfxTest", u"test", 0, 0, 0, side, side});
        ASSERT_NE(window, nullptr);
        direct3d = SdlGraphicsSystem().createDirect3D();
        ASSERT_NE(direct3d, nullptr);
        PresentParameters parameters;
        parameters.backBufferWidth = side;
        parameters.backBufferHeight = side;
        parameters.backBufferFormat = D3DFMT_X8R8G8B8;
        parameters.deviceWindow = window;
        std::unique_ptr<Device> created;
        // Kept in a named local so that it is still alive while the device is created below; a
        // temporary would be gone by then.
        const vesk::testing::ScopedRenderDriver driver(GetParam().driver);
        const Result result =
            direct3d->createDevice(GetParam().type, window, GetParam().behaviour, parameters, created);
        // Only a tier marked as optional may skip here. For the others the assertion below reports
        // the failed creation.
        if (failed(result) && GetParam().mayBeMissing) {
            GTEST_SKIP() << GetParam().name << " renderer unavailable: " << SDL_GetError();
        }
        ASSERT_EQ(result, D3D_OK);
        // The cast is unchecked and relies on this Direct3D object creating window devices.
        // Releasing hands ownership from one smart pointer to the other, so the device has a
        // single owner throughout.
        device.reset(static_cast<WindowDevice*>(created.release()));
        // Tests start inside a scene. One that needs to be outside, for a reset for example, has
        // to end it first.
        ASSERT_EQ(device->beginScene(), D3D_OK);
    }
    void TearDown() override {
        // The device goes before the window it draws into. The window pointer is null if SetUp
        // stopped early or the test destroyed the window itself.
        device.reset();
        if (window) {
            windows.destroyWindow(window);
        }
    }

    // Returns a copy of the back buffer as it is now. It uses EXPECT because a fatal assertion
    // works only in a function that returns nothing; after a failed read the pixels are therefore
    // still returned.
    PixelBuffer readBack() {
        PixelBuffer pixels(side, side);
        EXPECT_EQ(device->readBackBuffer(pixels), D3D_OK);
        return pixels;
    }
    // Makes a one-level texture from pixels listed row by row from the top. The list must hold at
    // least width times height values, as its size is not checked.
    std::unique_ptr<Texture> texture(std::uint32_t width, std::uint32_t height,
                                     std::vector<std::uint32_t> argb) {
        std::unique_ptr<Texture> made;
        EXPECT_EQ(device->createTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made), D3D_OK);
        LockedRect locked;
        EXPECT_EQ(made->lockRect(0, locked, nullptr, 0), D3D_OK);
        // Rows are copied one at a time because the pitch is in bytes and may be larger than width
        // times four; a single copy would then shift the later rows.
        for (std::uint32_t y = 0; y < height; ++y) {
            std::memcpy(static_cast<std::byte*>(locked.bits) + y * locked.pitch, argb.data() + y * width,
                        width * 4);
        }
        EXPECT_EQ(made->unlockRect(0), D3D_OK);
        return made;
    }
    // A quad over the whole back buffer, corners top-left, top-right, bottom-left, bottom-right.
    void drawQuad(Texture* quadTexture, std::array<std::uint32_t, 4> colours) {
        const float s = static_cast<float>(side);
        // Positions are in pixels and texture coordinates run from 0 to 1, so a texture of any
        // size is stretched over the whole back buffer.
        const QuadVertex corners[4] = {{0, 0, 0, 1, colours[0], 0, 0},
                                       {s, 0, 0, 1, colours[1], 1, 0},
                                       {0, s, 0, 1, colours[2], 0, 1},
                                       {s, s, 0, 1, colours[3], 1, 1}};
        // The buffer lives only until this helper returns, so the draw has to happen here; each
        // call sets its own stream source before drawing.
        std::unique_ptr<VertexBuffer> buffer;
        ASSERT_EQ(
            device->createVertexBuffer(sizeof corners, D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_MANAGED, buffer),
            D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, data, 0), D3D_OK);
        std::memcpy(data, corners, sizeof corners);
        ASSERT_EQ(buffer->unlock(), D3D_OK);
        device->setTexture(0, quadTexture);
        device->setStreamSource(0, buffer.get(), sizeof(QuadVertex));
        device->setVertexShader(QUAD_FVF);
        // Four vertices in a strip give two triangles, the first from corners 0, 1 and 2 and the
        // second from 1, 2 and 3. In this corner order they meet along one diagonal and cover the
        // square.
        ASSERT_EQ(device->drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    }
    // Applies to texture stage 0, in the order listed. The settings remain for later draws, as
    // nothing here restores the old ones.
    void setStates(std::initializer_list<std::pair<RenderState, std::uint32_t>> renderStates,
                   std::initializer_list<std::pair<TextureStageState, std::uint32_t>> stageStates) {
        for (const auto& [state, value] : renderStates) {
            device->setRenderState(state, value);
        }
        for (const auto& [state, value] : stageStates) {
            device->setTextureStageState(0, state, value);
        }
    }

    // Declared first so that it is built before the window system and device and destroyed after
    // them. What they allocate and release then falls inside its range.
    DriverLeaksIgnored driverLeaks{GetParam().type != DeviceType::REF};
    window::sdl::SdlWindowSystem windows;
    window::Window* window = nullptr;
    std::unique_ptr<Direct3D> direct3d;
    std::unique_ptr<WindowDevice> device;
};

TEST_P(SdlDeviceTest, ClearsTheBackBufferToTheColour) {
    // A clear is not blended, so the colour is compared exactly. Alpha is masked off because the
    // back buffer format has no alpha channel.
    ASSERT_EQ(device->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), D3D_OK);
    const PixelBuffer pixels = readBack();
    EXPECT_EQ(pixels.at(0, 0) & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(pixels.at(side - 1, side - 1) & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(device->endScene(), D3D_OK);
    EXPECT_EQ(device->present(), D3D_OK);
}

TEST_P(SdlDeviceTest, TheDriverMatchesTheDeviceKind) {
    if (GetParam().type == DeviceType::REF) {
        EXPECT_EQ(device->driverName(), "software");
    } else if (GetParam().driver) {
        EXPECT_EQ(device->driverName(), GetParam().driver);
    } else {
        // Both sides are true or both false: a driver other than the software one is expected
        // exactly when the machine has hardware GL.
        EXPECT_EQ(device->driverName() != "software", machineHasHardwareGl())
            << "GL on a GPU, the software device where GL would be a software rasteriser";
    }
}

// A 4 × 2 texture: its left half red, its right half blue.
std::vector<std::uint32_t> redBlue() {
    return {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
}

TEST_P(SdlDeviceTest, ASpriteLandsScaledFlippedAndRotated) {
    device->clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const auto sprite = texture(4, 2, redBlue());
    std::unique_ptr<Sprite> drawer;
    ASSERT_EQ(device->createSprite(drawer), D3D_OK);
    ASSERT_EQ(drawer->begin(), D3D_OK);
    // Mirrored by a negative scale: the rectangle spans x 12 to 20, y 10 to 14, blue on the left.
    const Vector2 mirrored{-2.0f, 2.0f};
    const Vector2 at{20.0f, 10.0f};
    // The texture is 4 wide, so a scale of -2 extends it 8 pixels to the left of x = 20. Pixel 13
    // maps back to (20 - 13.5) / 2 = 3.25, in the blue half, and pixel 18 to 0.75, in the red
    // half.
    ASSERT_EQ(drawer->draw(sprite.get(), nullptr, &mirrored, nullptr, 0.0f, &at, 0xFFFFFFFF), D3D_OK);
    // A quarter turn clockwise about the origin: the texture's x runs down the screen from (30, 30).
    const Vector2 turned{30.0f, 30.0f};
    ASSERT_EQ(drawer->draw(sprite.get(), nullptr, nullptr, nullptr, std::numbers::pi_v<float> / 2, &turned,
                           0xFFFFFFFF),
              D3D_OK);
    // White modulated to half-transparent green.
    const auto white = texture(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    const Vector2 tinted{40.0f, 2.0f};
    ASSERT_EQ(drawer->draw(white.get(), nullptr, nullptr, nullptr, 0.0f, &tinted, 0x8000FF00), D3D_OK);
    // The batch is ended before the pixels are read, so that the sprites are complete in the back
    // buffer.
    ASSERT_EQ(drawer->end(), D3D_OK);

    const PixelBuffer pixels = readBack();
    EXPECT_TRUE(nearColour(pixels.at(13, 11), 0x0000FF));
    EXPECT_TRUE(nearColour(pixels.at(18, 12), 0xFF0000));
    EXPECT_TRUE(nearColour(pixels.at(12, 11), 0x0000FF)) << "the mirrored rectangle's first column";
    EXPECT_TRUE(nearColour(pixels.at(19, 13), 0xFF0000)) << "and its last";
    EXPECT_TRUE(nearColour(pixels.at(10, 11), 0x000000)) << "left of the mirrored rectangle";
    EXPECT_TRUE(nearColour(pixels.at(21, 11), 0x000000)) << "right of it";
    // After the turn, texture point (x, y) lands at (30 - y, 30 + x), so the sprite covers x 28 to
    // 30 and y 30 to 34. Row 31 comes from texture x = 1.5, which is red, and row 33 from 3.5,
    // which is blue.
    EXPECT_TRUE(nearColour(pixels.at(29, 31), 0xFF0000));
    EXPECT_TRUE(nearColour(pixels.at(29, 33), 0x0000FF));
    EXPECT_TRUE(nearColour(pixels.at(31, 31), 0x000000)) << "the turn goes to the left of x = 30";
    // Green 255 at alpha 0x80 over black gives about 128, or 0x80; the tint's alpha therefore
    // takes part in the blend.
    EXPECT_TRUE(nearColour(pixels.at(41, 3), 0x008000));
}

// One blend to check: the states to set, the colour cleared to, the texture's single texel, the
// colour of all four vertices, and the resulting RGB value.
struct BlendCase {
    const char* name;
    std::vector<std::pair<RenderState, std::uint32_t>> renderStates;
    std::vector<std::pair<TextureStageState, std::uint32_t>> stageStates;
    std::uint32_t background;
    std::uint32_t texel;
    std::uint32_t vertex;
    std::uint32_t expected;
};

// The framework's four blend modes over known pixels.
std::vector<BlendCase> blendCases() {
    const std::vector<std::pair<RenderState, std::uint32_t>> alphaBlend = {
        {RenderState::ALPHABLENDENABLE, 1},
        {RenderState::ALPHATESTENABLE, 1},
        {RenderState::ALPHAREF, 0},
        {RenderState::SRCBLEND, D3DBLEND_SRCALPHA},
        {RenderState::DESTBLEND, D3DBLEND_INVSRCALPHA},
        {RenderState::BLENDOP, D3DBLENDOP_ADD}};
    // On stage 0 the current colour is the vertex colour, so alpha comes from the vertex. In the
    // additive case red is 0x40 + 0xC0 · ½ = 0xA0; with the texel's own alpha of 0x40 it would be
    // about 0x70.
    const std::vector<std::pair<TextureStageState, std::uint32_t>> vertexAlpha = {
        {TextureStageState::COLOROP, D3DTOP_MODULATE},
        {TextureStageState::ALPHAOP, D3DTOP_SELECTARG1},
        {TextureStageState::ALPHAARG1, D3DTA_CURRENT},
        {TextureStageState::MAGFILTER, D3DTEXF_LINEAR}};
    return {
        // src · texture alpha + dst · (1 − texture alpha): 192·½ + 64·½, 128·½ + 64·½, 64.
        {"alpha blend",
         alphaBlend,
         {{TextureStageState::MAGFILTER, D3DTEXF_POINT}},
         0xFF404040,
         0x80C08040,
         0x80FFFFFF,
         0x806040},
        // dst + src · vertex alpha, the texture's own alpha left out.
        {"additive",
         {{RenderState::ALPHABLENDENABLE, 1},
          {RenderState::SRCBLEND, D3DBLEND_SRCALPHA},
          {RenderState::DESTBLEND, D3DBLEND_ONE},
          {RenderState::BLENDOP, D3DBLENDOP_ADD}},
         vertexAlpha,
         0xFF404040,
         0x40C08040,
         0x80FFFFFF,
         0xA08060},
        // Opaque: the texture colour as it is.
        {"opaque",
         {{RenderState::ALPHABLENDENABLE, 0},
          {RenderState::ALPHATESTENABLE, 0},
          {RenderState::SRCBLEND, D3DBLEND_ONE},
          {RenderState::DESTBLEND, D3DBLEND_ZERO}},
         {{TextureStageState::ALPHAOP, D3DTOP_DISABLE}},
         0xFF404040,
         0x10C08040,
         0xFFFFFFFF,
         0xC08040},
    };
}

TEST_P(SdlDeviceTest, EachBlendModeComputesItsArithmetic) {
    for (const BlendCase& blend : blendCases()) {
        SCOPED_TRACE(blend.name);
        device->clear(D3DCLEAR_TARGET, blend.background, 1.0f, 0);
        // Nothing resets the states between cases, so a case also runs with what earlier ones left
        // behind. The first names no alpha operation and runs with the one a new device starts
        // with.
        for (const auto& [state, value] : blend.renderStates) {
            device->setRenderState(state, value);
        }
        for (const auto& [state, value] : blend.stageStates) {
            device->setTextureStageState(0, state, value);
        }
        // With a single texel the filter has nothing to mix, and white vertex colours leave the
        // texel's colour unchanged, so only the blend decides the result.
        const auto quadTexture = texture(1, 1, {blend.texel});
        drawQuad(quadTexture.get(), {blend.vertex, blend.vertex, blend.vertex, blend.vertex});
        // The middle of the quad is read, away from its edges. The tolerance covers alpha 0x80
        // being 128/255, slightly more than a half.
        EXPECT_TRUE(nearColour(readBack().at(side / 2, side / 2), blend.expected));
    }
}

TEST_P(SdlDeviceTest, ReverseSubtractTakesTheSourceFromTheDestination) {
    device->clear(D3DCLEAR_TARGET, 0xFFC8C8C8, 1.0f, 0);
    setStates(
        {{RenderState::ALPHABLENDENABLE, 1},
         {RenderState::BLENDOP, D3DBLENDOP_REVSUBTRACT},
         {RenderState::SRCBLEND, D3DBLEND_SRCALPHA},
         {RenderState::DESTBLEND, D3DBLEND_INVSRCCOLOR}},
        {{TextureStageState::ALPHAOP, D3DTOP_SELECTARG1}, {TextureStageState::ALPHAARG1, D3DTA_CURRENT}});
    // The texel is 40, 80, 20 and fully opaque. The halving in the expected values comes from the
    // vertex alpha, which the stage states select.
    const auto quadTexture = texture(1, 1, {0xFF285014});
    drawQuad(quadTexture.get(), {0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF});
    const std::uint32_t pixel = readBack().at(side / 2, side / 2);
    // The branch goes by the driver in use, not the tier, because one tier lets the machine choose
    // and can end up on either side.
    if (device->driverName() == "opengl") {
        // SDL's desktop GL renderer composes no such mode: drawn additive (200 + 40·½, 200 + 80·½,
        // 200 + 20·½), and said so.
        EXPECT_TRUE(nearColour(pixel, 0xDCF0D2));
        EXPECT_TRUE(device->blendFallbackReported());
    } else {
        // dst · (1 − src colour) − src · alpha: 200·(215/255) − 20, 200·(175/255) − 40, 200·(235/255) − 10.
        EXPECT_TRUE(nearColour(pixel, 0x9561AE));
        EXPECT_FALSE(device->blendFallbackReported());
    }
}

TEST_P(SdlDeviceTest, AQuadShadesBetweenItsVertexColours) {
    device->clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const auto white = texture(1, 1, {0xFFFFFFFF});
    // Both bottom corners are blue, so the bottom edge is blue along its whole length, whichever
    // way the quad is split into triangles.
    drawQuad(white.get(), {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF});
    const PixelBuffer pixels = readBack();
    const std::uint32_t topLeft = pixels.at(1, 1);
    const std::uint32_t topRight = pixels.at(side - 2, 1);
    const std::uint32_t bottom = pixels.at(side / 2, side - 2);
    // The sampled pixel lies about 1.5 pixels from both edges, so red has fallen only to about 255
    // · (1 - 3/64) = 243. The wide limits allow for differences in interpolation.
    EXPECT_GT(channel(topLeft, 16), 200);
    EXPECT_LT(channel(topLeft, 8), 40);
    EXPECT_GT(channel(topRight, 8), 200);
    EXPECT_GT(channel(bottom, 0), 200);
    EXPECT_LT(channel(bottom, 16), 40);
}

TEST_P(SdlDeviceTest, ASurfaceCopyReplacesPixelsWithoutBlending) {
    device->clear(D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    std::unique_ptr<Surface> image;
    ASSERT_EQ(device->createImageSurface(8, 8, D3DFMT_X8R8G8B8, image), D3D_OK);
    LockedRect locked;
    ASSERT_EQ(image->lockRect(locked, nullptr, 0), D3D_OK);
    // Fills all 8 × 8 pixels in one run, which depends on the rows lying next to each other
    // without padding. The alpha byte is zero on purpose: a blended copy would leave the white
    // background.
    std::fill_n(static_cast<std::uint32_t*>(locked.bits), 64, 0x00204060u);
    ASSERT_EQ(image->unlockRect(), D3D_OK);
    Surface* backBuffer = nullptr;
    ASSERT_EQ(device->getBackBuffer(0, backBuffer), D3D_OK);
    // The source rectangle is 8 wide and 4 high, from row 2 up to but not including row 6. Placed
    // at (5, 5) it covers x 5 to 12 and y 5 to 8, so row 9 below stays white.
    ASSERT_EQ(device->copyRects(*image, {0, 2, 8, 6}, *backBuffer, {5, 5}), D3D_OK);
    // The right edge, 9, lies beyond the 8-pixel surface. The call is refused instead of being cut
    // to fit.
    EXPECT_EQ(device->copyRects(*image, {0, 0, 9, 8}, *backBuffer, {0, 0}), D3DERR_INVALIDCALL);
    const PixelBuffer pixels = readBack();
    EXPECT_EQ(pixels.at(5, 5) & 0xFFFFFF, 0x204060u) << "a transparent pixel still replaces";
    EXPECT_EQ(pixels.at(12, 8) & 0xFFFFFF, 0x204060u);
    EXPECT_EQ(pixels.at(12, 9) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_P(SdlDeviceTest, FrameCallsCheckTheirOrderAndResetResizes) {
    // SetUp has already begun the scene, so a second begin is out of order.
    EXPECT_EQ(device->beginScene(), D3DERR_INVALIDCALL) << "already in a scene";
    PresentParameters parameters;
    parameters.backBufferWidth = 32;
    parameters.backBufferHeight = 16;
    parameters.deviceWindow = window;
    EXPECT_EQ(device->reset(parameters), D3DERR_INVALIDCALL) << "no reset inside a scene";
    ASSERT_EQ(device->endScene(), D3D_OK);
    EXPECT_EQ(device->endScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->reset(parameters), D3D_OK);
    // Fetched only after the reset, so that the description belongs to the resized buffer.
    Surface* backBuffer = nullptr;
    ASSERT_EQ(device->getBackBuffer(0, backBuffer), D3D_OK);
    SurfaceDesc desc;
    backBuffer->getDesc(desc);
    EXPECT_EQ(desc.width, 32u);
    EXPECT_EQ(desc.height, 16u);
    EXPECT_EQ(device->present(), D3D_OK);
}

TEST_P(SdlDeviceTest, ATextureLockReadsWhatWasWritten) {
    const auto written = texture(4, 2, redBlue());
    LockedRect locked;
    // Left and top are 1, and right and bottom are exclusive. The returned pointer starts at the
    // rectangle's corner, so index 0 is the texel at x = 1, red, and index 1 the one at x = 2,
    // blue.
    const Rect secondRow{1, 1, 4, 2};
    ASSERT_EQ(written->lockRect(0, locked, &secondRow, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<const std::uint32_t*>(locked.bits)[0], 0xFFFF0000u);
    EXPECT_EQ(static_cast<const std::uint32_t*>(locked.bits)[1], 0xFF0000FFu);
    EXPECT_EQ(written->lockRect(0, locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked already";
    // The refused second lock leaves the first in force, so one unlock still succeeds.
    EXPECT_EQ(written->unlockRect(0), D3D_OK);
    SurfaceDesc desc;
    ASSERT_EQ(written->getLevelDesc(0, desc), D3D_OK);
    EXPECT_EQ(desc.width, 4u);
    EXPECT_EQ(desc.format, D3DFMT_A8R8G8B8);
}

// Decoded pixels become the texture's and the surface's own buffer (no copy is made), and what a
// draw shows is what was last unlocked, however often it was locked before.
TEST_P(SdlDeviceTest, DecodedPixelsAreKeptAsTheyWereGiven) {
    std::vector<std::uint32_t> argb{0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    // Taken before the move, because the vector must not be relied on afterwards. Moving a vector
    // passes its heap block on, so an equal address later proves that the pixels were not copied.
    const std::uint32_t* given = argb.data();
    std::unique_ptr<Texture> made;
    ASSERT_EQ(device->createTextureFromPixels(2, 2, D3DPOOL_MANAGED, std::move(argb), made), D3D_OK);
    LockedRect locked;
    ASSERT_EQ(made->lockRect(0, locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.bits, given) << "the texture's pixels are the decoded buffer";
    ASSERT_EQ(made->unlockRect(0), D3D_OK);

    // The same address check for a surface, with four pixels for its 2 × 2 size.
    std::vector<std::uint32_t> surfacePixels(4, 0xFF102030u);
    const std::uint32_t* surfaceGiven = surfacePixels.data();
    std::unique_ptr<Surface> surface;
    ASSERT_EQ(device->createImageSurfaceFromPixels(2, 2, D3DFMT_X8R8G8B8, std::move(surfacePixels), surface),
              D3D_OK);
    ASSERT_EQ(surface->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(locked.bits, surfaceGiven) << "and so are the surface's";
    ASSERT_EQ(surface->unlockRect(), D3D_OK);

    std::unique_ptr<Sprite> drawer;
    ASSERT_EQ(device->createSprite(drawer), D3D_OK);
    // Each call wraps its draw in its own begin and end, so the first draw is finished before the
    // texture is locked again. An assertion in here leaves only this lambda, not the test.
    auto drawAt = [&](float x) {
        const Vector2 at{x, 0.0f};
        ASSERT_EQ(drawer->begin(), D3D_OK);
        ASSERT_EQ(drawer->draw(made.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFF), D3D_OK);
        ASSERT_EQ(drawer->end(), D3D_OK);
    };
    device->clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    drawAt(0.0f);
    // Red is written and unlocked but not drawn before blue replaces it. A device that uploads
    // only the first change, or keeps the old copy, would show the wrong colour in the second
    // draw.
    for (std::uint32_t colour : {0xFFFF0000u, 0xFF0000FFu}) {
        ASSERT_EQ(made->lockRect(0, locked, nullptr, 0), D3D_OK);
        std::fill_n(static_cast<std::uint32_t*>(locked.bits), 4, colour);
        ASSERT_EQ(made->unlockRect(0), D3D_OK);
    }
    drawAt(4.0f);
    const PixelBuffer pixels = readBack();
    // The two draws cover x 0 to 2 and x 4 to 6, so both stay visible side by side, and the later
    // writes must not alter what the first one drew.
    EXPECT_TRUE(nearColour(pixels.at(1, 1), 0x00FF00)) << "the first draw saw the decoded pixels";
    EXPECT_TRUE(nearColour(pixels.at(5, 1), 0x0000FF)) << "the second the last unlocked ones";
}

TEST_P(SdlDeviceTest, TheMagnificationFilterChoosesHowATextureIsStretched) {
    const auto blackWhite = texture(2, 1, {0xFF000000, 0xFFFFFFFF});
    // The two texels are stretched to 32 pixels each, with their centres at x = 16 and x = 48.
    // Pixel 24 is still in the left texel for point sampling. Linear sampling is (24.5 - 16) / 32,
    // about 27 percent, on the way to white, a grey near 68.
    for (const auto& [filter, sharp] : {std::pair{D3DTEXF_POINT, true}, std::pair{D3DTEXF_LINEAR, false}}) {
        device->setTextureStageState(0, TextureStageState::MAGFILTER, filter);
        drawQuad(blackWhite.get(), {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
        const std::uint8_t grey = channel(readBack().at(24, side / 2), 8);
        if (sharp) {
            EXPECT_EQ(grey, 0) << "point: still the black texel";
        } else {
            EXPECT_GT(grey, 20) << "linear: on the way to white";
            EXPECT_LT(grey, 235);
        }
    }
}

TEST_P(SdlDeviceTest, ResourcesOutlivingTheirDeviceOrWindowAreSafe) {
    auto survivor = texture(2, 2, {1, 2, 3, 4});
    // Destroys the device while one of its textures is still held; the lock below must work
    // without it.
    device.reset();
    LockedRect locked;
    ASSERT_EQ(survivor->lockRect(0, locked, nullptr, 0), D3D_OK) << "the pixels are kept";
    EXPECT_EQ(static_cast<std::uint32_t*>(locked.bits)[3], 4u);
    EXPECT_EQ(survivor->unlockRect(0), D3D_OK);

    PresentParameters parameters;
    parameters.deviceWindow = window;
    std::unique_ptr<Device> again;
    // The software kind is used on every tier, so this step does not depend on a GL driver.
    ASSERT_EQ(direct3d->createDevice(DeviceType::REF, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, parameters,
                                     again),
              D3D_OK)
        << "the window is free for a new device";
    std::unique_ptr<Texture> orphan;
    ASSERT_EQ(again->createTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, orphan), D3D_OK);
    // Now the window goes first, while a device and its texture still exist. The device must
    // answer calls with an error from here on.
    windows.destroyWindow(window);
    // Keeps TearDown from destroying the same window a second time.
    window = nullptr;
    EXPECT_EQ(again->clear(D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL)
        << "the window took the renderer";
    // The device is released before its texture, so the texture's destructor has to manage without
    // a device.
    again.reset();
    orphan.reset();
}

// The fixture's tests run once per tier. Only the first may be skipped when its driver is missing.
// The tier's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tiers, SdlDeviceTest,
    ::testing::Values(Tier{"opengles2", DeviceType::HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, "opengles2",
                           true},
                      Tier{"machine", DeviceType::HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING, nullptr, false},
                      Tier{"software", DeviceType::REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPathTest, TheMachineAndTheUsersDriverChooseThePath) {
    struct Case {
        DeviceType type;
        const char* hint;
        bool hardwareGl;
        RenderPath expected;
    };
    // For HAL a named driver decides, even against the hardware: "opengles2" gives GL without a
    // GPU, and "software" avoids GL on one. With no hint the hardware decides. REF takes the
    // software path whatever the other two say.
    const Case cases[] = {
        {DeviceType::HAL, nullptr, true, RenderPath::gl},
        {DeviceType::HAL, nullptr, false, RenderPath::software},
        {DeviceType::HAL, "", false, RenderPath::software},
        {DeviceType::HAL, "opengles2", false, RenderPath::gl},
        {DeviceType::HAL, "opengl", true, RenderPath::gl},
        {DeviceType::HAL, "software", true, RenderPath::software},
        {DeviceType::REF, nullptr, true, RenderPath::software},
        {DeviceType::REF, "opengles2", true, RenderPath::software},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renderPathFor(c.type, c.hint, c.hardwareGl), c.expected)
            << (c.type == DeviceType::REF ? "REF" : "HAL") << " hint " << (c.hint ? c.hint : "(none)")
            << (c.hardwareGl ? " on a GPU" : " without one");
    }
}

TEST(RenderPathTest, MesasSoftwareRasterisersAreKnownByTheirNames) {
    // The match has to rest on the rasteriser's own name: "LLVM" also appears in the name of a
    // real GPU below, which must not be taken for software.
    EXPECT_TRUE(isSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(isSoftwareRasteriser("softpipe"));
    EXPECT_TRUE(isSoftwareRasteriser("Software Rasterizer (swrast)"));
    EXPECT_FALSE(isSoftwareRasteriser("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"));
    EXPECT_FALSE(isSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
}

TEST(SdlPresentTest, TheBackBufferIsLetterboxedIntoTheOutput) {
    // The output size comes first, then the picture's. The smaller of 1920/800 = 2.4 and 1080/600
    // = 1.8 is the scale, giving 1440 × 1080, and the 480 columns left over are split into bars of
    // 240.
    const SDL_Rect wide = letterbox(1920, 1080, 800, 600);
    EXPECT_EQ(wide.x, 240);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.w, 1440);
    EXPECT_EQ(wide.h, 1080);
    // The width allows a scale of exactly 1, so the picture stays 600 high and the 100 spare rows
    // leave 50 above it.
    const SDL_Rect tall = letterbox(800, 700, 800, 600);
    EXPECT_EQ(tall.y, 50);
    EXPECT_EQ(tall.w, 800);
    const SDL_Rect same = letterbox(800, 600, 800, 600);
    EXPECT_EQ(same.x, 0);
    EXPECT_EQ(same.w, 800);
}

// The software device shows its back buffer in the window's own surface: pixel for pixel at the same
// size, scaled between black bars into a window of another shape.
TEST(SoftwarePresentTest, TheWindowShowsTheBackBufferWholeOrLetterboxed) {
    // This test does not use the fixture, so it has to choose the video driver itself before
    // starting video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!window::sdl::SdlWindowSystem::startVideo()) {
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    }
    window::sdl::SdlWindowSystem windows;
    ASSERT_TRUE(windows.registerClass({0, quietProcedure, u"PresentTest"}));
    window::Window* shown = windows.createWindow({u"PresentTest", u"test", 0, 0, 0, 64, 64});
    ASSERT_NE(shown, nullptr);
    const auto direct3d = SdlGraphicsSystem().createDirect3D();
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        // Points of the window and whether they show the picture (else a black bar).
        std::vector<std::tuple<int, int, bool>> points;
    };
    // The window is 64 × 64. A 32 × 64 picture keeps its size and fills x 16 to 48, so columns 8
    // and 56 are black. A 32 × 16 picture doubles to 64 × 32 and fills y 16 to 48, so rows 8 and
    // 56 are black.
    const Case cases[] = {
        {64, 64, {{0, 0, true}, {63, 63, true}}},
        {32, 64, {{8, 32, false}, {32, 32, true}, {56, 32, false}}},
        {32, 16, {{32, 8, false}, {32, 32, true}, {32, 56, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PresentParameters parameters;
        parameters.backBufferWidth = c.width;
        parameters.backBufferHeight = c.height;
        parameters.deviceWindow = shown;
        // Declared inside the loop so that the device is destroyed after each case and the shared
        // window is free for the next one.
        std::unique_ptr<Device> device;
        ASSERT_EQ(direct3d->createDevice(DeviceType::REF, shown, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                         parameters, device),
                  D3D_OK);
        ASSERT_EQ(device->clear(D3DCLEAR_TARGET, 0xFF3366CC, 1.0f, 0), D3D_OK);
        ASSERT_EQ(device->present(), D3D_OK);
        // Asked for after presenting, so that it holds the finished picture. The surface belongs
        // to the window and is not freed here.
        SDL_Surface* output = SDL_GetWindowSurface(window::sdl::SdlWindow::of(shown)->sdlWindow());
        ASSERT_NE(output, nullptr);
        for (const auto& [x, y, picture] : c.points) {
            const auto* row = static_cast<const std::uint8_t*>(output->pixels) + y * output->pitch;
            Uint8 r = 0, g = 0, b = 0;
            // Four bytes are read at the pixel's position, which depends on a window surface with
            // 32 bits per pixel. The surface's own format then gives the channels, so their order
            // in memory does not matter.
            SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * output->format->BytesPerPixel),
                       output->format, &r, &g, &b);
            const std::uint32_t colour =
                static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
            EXPECT_EQ(colour, picture ? 0x3366CCu : 0u) << "at (" << x << ", " << y << ")";
        }
    }
    // By now the last case's device has been destroyed, so no device is still using the window.
    windows.destroyWindow(shown);
}

} // namespace
} // namespace platform::gfx::sdl
