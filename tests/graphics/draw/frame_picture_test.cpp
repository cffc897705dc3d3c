// Draws one frame the way the game does (a window, its renderer and a scene) with sprites, quads in
// every blend mode, a full-screen surface and Japanese text, and writes it to frame_picture.png in
// the test folder of the build (or the folder VESK_TEST_PICTURES names), for a person to look at; and
// draws it on the GL path and the software device and compares the two.
#include "graphics/draw/glyph_text.h"
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "graphics/scene/scene.h"
#include "graphics/window/dx_frame.h"

#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/sdl/window_device.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/sdl_draw_target.h"
#include "tests/scoped_render_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zolt::dxt {
namespace {

using material::SurfaceImage;
using material::Texture;
using platform::gfx::PixelBuffer;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

std::uint32_t argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// A dusk sky over hills: the full-screen background picture.
std::vector<std::uint32_t> backgroundPixels() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const double hill = 420 + 40 * std::sin(x / 90.0) + 20 * std::sin(x / 23.0);
            const int shade = y * 160 / HEIGHT;
            pixels[static_cast<std::size_t>(y) * WIDTH + x] =
                y > hill ? argb(255, 20, 60 + shade / 3, 30)
                         : argb(255, 40 + shade, 30 + shade / 2, 90 + shade / 2);
        }
    }
    return pixels;
}

// A round, shaded figure with an eye on its right, so that flips and turns show.
std::vector<std::uint32_t> figurePixels() {
    std::vector<std::uint32_t> pixels(64 * 64, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const double dx = x - 31.5;
            const double dy = y - 31.5;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance < 28) {
                const int light = static_cast<int>(200 - distance * 4);
                pixels[y * 64 + x] = argb(255, light, light / 2 + 60, 40);
            }
            if (std::hypot(x - 44.0, y - 24.0) < 5) {
                pixels[y * 64 + x] = argb(255, 20, 20, 20);
            }
        }
    }
    return pixels;
}

// A soft round glow for the quads.
std::vector<std::uint32_t> glowPixels() {
    std::vector<std::uint32_t> pixels(64 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const double distance = std::hypot(x - 31.5, y - 31.5) / 32.0;
            const int alpha = static_cast<int>(255 * std::max(0.0, 1.0 - distance));
            pixels[y * 64 + x] = argb(alpha, 255, 180, 60);
        }
    }
    return pixels;
}

// Where the pictures for a person go: the folder VESK_TEST_PICTURES names, else the build's test
// folder; never the folder the test runs in.
std::string picturePath(const char* name) {
    const char* named = std::getenv("VESK_TEST_PICTURES");
    const std::filesystem::path folder = named && *named ? named : VESK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

class PictureScene final : public Scene {
public:
    PictureScene() : Scene(nullptr) {}
    void init() override {}
    void bindInput(event::InputInterface*) override {}
    bool create(platform::window::WindowHandle*, platform::gfx::Device* device) override {
        vesk::testing::writePng("frame_background.png", WIDTH, HEIGHT, backgroundPixels());
        SurfaceImage::load(*device, u"frame_background.png", background);
        const std::vector<std::uint32_t> figureImage = figurePixels();
        figure.createFromPixels(64, 64, *device, figureImage.data());
        const std::vector<std::uint32_t> glowImage = glowPixels();
        glow.createFromPixels(64, 64, *device, glowImage.data());
        Font font(32, u"ＭＳ ゴシック");
        textCreated =
            drawAntiAliasingString(font, text, *device, u"Vesk－Halvek－\n薬草を五つ集めよう。", 0xFFFFFFFF);
        return true;
    }
    void update(event::InputInterface*) override {}
    void draw(DirectGraphics* graphics) override {
        graphics->drawSurface(&background);
        drawSprites(graphics);
        drawQuads(graphics);
    }
    void release() override {}

    bool textCreated = false;

private:
    void drawSprites(DirectGraphics* graphics) {
        graphics->startSprite();
        graphics->drawTexture(&figure, 40, 300);
        figure.setFlip(true, false);
        graphics->drawTexture(&figure, 130, 300);
        figure.setFlip(false, false);
        graphics->centerOrigin = true;
        graphics->drawTexture(&figure, 45, 260, 332, 1.0f);
        graphics->drawTexture(&figure, 380, 332, 1.5f);
        figure.setAlpha(128);
        graphics->drawTexture(&figure, 480, 332, 1.0f);
        figure.setAlpha(255);
        graphics->centerOrigin = false;
        if (textCreated) {
            graphics->drawTexture(&text, 40, 40);
        }
        graphics->endSprite();
        graphics->queueTexture(&figure, 560, 300);
        graphics->flushSprites();
    }
    void drawQuads(DirectGraphics* graphics) {
        const int modes[] = {0, BLEND_ALPHA_SMOOTH, BLEND_ALPHA_SHARP, BLEND_ADD, BLEND_REVERSE_SUBTRACT};
        int x = 60;
        for (int mode : modes) {
            glow.setAlpha(200);
            graphics->drawQuad(&glow, mode, x, 470, 1.5f, 0);
            x += 140;
        }
        graphics->queueQuad(&glow, 30, 700, 120, 1.0f, BLEND_ADD);
        graphics->flushQuads();
    }

    SurfaceImage background;
    Texture figure;
    Texture glow;
    Texture text;
};

// Reads the back buffer once the scene has drawn, before the frame is presented.
class BackBufferReader final : public IDrawEffect {
public:
    void draw(DirectGraphics* graphics) override {
        if (auto* device = dynamic_cast<platform::gfx::sdl::WindowDevice*>(graphics->getDevice())) {
            device->readBackBuffer(pixels);
            read = true;
        }
    }
    PixelBuffer pixels{WIDTH, HEIGHT};
    bool read = false;
};

// One frame of the picture scene through the game's window and renderer on the named render driver
// (null: the machine's choice), as the back buffer held it before the frame was presented, opaque.
struct DrawnPicture {
    std::vector<std::uint32_t> pixels;
    std::string driver;
    bool textCreated = false;
    bool quiet = false;
};

DrawnPicture drawPicture(const char* driver) {
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend(boxes);
    DrawnPicture drawn;
    DXFrame frame(false);
    frame.setDefaultSize();
    {
        const vesk::testing::ScopedRenderDriver named(driver);
        frame.createWindow();
    }
    Renderer* renderer = frame.getRenderer();
    auto* device = dynamic_cast<platform::gfx::sdl::WindowDevice*>(renderer->getDevice());
    PictureScene scene;
    if (!device || !scene.create(nullptr, device)) {
        frame.dispose();
        return drawn;
    }
    BackBufferReader reader;
    renderer->addOverlay(&reader);
    renderer->draw(&scene);
    if (reader.read) {
        // The back buffer has no alpha of its own (X8R8G8B8): the picture is opaque.
        drawn.pixels = reader.pixels.pixels();
        for (std::uint32_t& pixel : drawn.pixels) {
            pixel |= 0xFF000000u;
        }
    }
    drawn.driver = device->driverName();
    drawn.textCreated = scene.textCreated;
    drawn.quiet = boxes.shown().empty();
    frame.dispose();
    return drawn;
}

// The background picture the scene loads is made in a folder of the test's own.
class FramePictureTest : public ::testing::Test {
protected:
    const platform::files::test::TemporaryDirectory scratch;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::window::sdl::SdlWindowSystem::startVideo()) {
            GTEST_SKIP() << "no SDL video";
        }
    }
};

TEST_F(FramePictureTest, WritesOneFrameForAPersonToLookAt) {
    const DrawnPicture drawn = drawPicture(nullptr);
    ASSERT_FALSE(drawn.pixels.empty());
    EXPECT_TRUE(drawn.textCreated);
    ASSERT_TRUE(vesk::testing::writePng(picturePath("frame_picture.png"), WIDTH, HEIGHT, drawn.pixels));
    EXPECT_TRUE(drawn.quiet);
}

// The software device draws what GL draws: sprites plain, mirrored, turned and scaled, a faded one,
// text, quads in every blend mode and turned, over a full-screen surface. Both pictures are written
// beside each other for a person to compare; every pixel lies within a small step of the other.
TEST_F(FramePictureTest, TheSoftwareDeviceDrawsWhatGlDraws) {
    const DrawnPicture gl = drawPicture("opengles2");
    if (gl.driver != "opengles2") {
        GTEST_SKIP() << "no GL renderer";
    }
    const DrawnPicture software = drawPicture("software");
    ASSERT_EQ(software.driver, "software");
    ASSERT_EQ(gl.pixels.size(), software.pixels.size());
    ASSERT_FALSE(gl.pixels.empty());
    vesk::testing::writePng(picturePath("frame_picture_gl.png"), WIDTH, HEIGHT, gl.pixels);
    vesk::testing::writePng(picturePath("frame_picture_software.png"), WIDTH, HEIGHT, software.pixels);
    constexpr int TOLERANCE = 6;
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t index = 0; index < gl.pixels.size(); ++index) {
        if (!vesk::testing::nearColour(software.pixels[index], gl.pixels[index], TOLERANCE) &&
            differing++ == 0) {
            first = index;
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first % WIDTH << ", " << first / WIDTH << "): software "
                            << vesk::testing::colourText(software.pixels[first]) << ", GL "
                            << vesk::testing::colourText(gl.pixels[first]);
}

} // namespace
} // namespace zolt::dxt
