/*
 * Plays short scripts through the whole scene on a software renderer and checks the pixels read
 * back, where the other scene tests look at recorded draw calls. A test writes its script, calls
 * init and create, then alternates update with frame. The two tests follow a fade to black to its
 * end, once undisturbed and once with a device reset in the middle.
 */
#include "adventure/adventure_scene.h"

#include "foundation/byte_file_writer.h"
#include "foundation/password_store.h"
#include "graphics/draw/direct_graphics.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/image_files.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kova::adv {
namespace {

using platform::gfx::D3D_OK;
using vesk::testing::colourText;
using vesk::testing::nearColour;

constexpr int width = 160;
constexpr int height = 120;
constexpr std::uint32_t green = 0xFF00FF00u;
// Pictures are packed with the whole key, scripts with its low byte 0x5A.
constexpr std::uint32_t key = 0x3C5A;

// A scene played and drawn on the software renderer.
class AdventureSceneSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a software device there is nothing to draw on, so the test is skipped with the
        // reason instead of failing.
        if (!target.device()) {
            GTEST_SKIP() << target.failure;
        }
        zolt::security::PasswordStore::setPassword("ztx", key);
        zolt::security::PasswordStore::setPassword("dat", key);
        std::filesystem::create_directories("image");
        directory.writeFile("image/talk_area.ztx",
                            zolt::dxt::test::packImage(zolt::dxt::test::makeSolidPng(width, 30, 0xFF202020u),
                                                       {1, 0, width, 30, std::nullopt}, key));
    }

    void writeScript(const std::vector<std::u16string>& lines) {
        std::filesystem::create_directories("script");
        zolt::io::ByteFileWriter writer{zolt::io::ZFile(u"script/prolog.dat")};
        writer.setStringKey(key & 0xFF);
        for (const std::u16string& line : lines) {
            writer.writeString(zolt::ZString(line));
        }
        writer.close();
    }

    // Clears to green before the scene draws, a colour the scripts do not use, so a pixel the
    // scene leaves untouched shows up as green. The pixels are read back after endFrame and
    // endScene, when the drawing is complete.
    platform::gfx::PixelBuffer frame() {
        platform::gfx::Device& device = *target.device();
        device.clear(platform::gfx::D3DCLEAR_TARGET, green, 1.0f, 0);
        EXPECT_EQ(device.beginScene(), D3D_OK);
        zolt::dxt::DirectGraphics graphics(&device);
        scene.draw(&graphics);
        graphics.endFrame();
        device.endScene();
        return target.readBack();
    }
    void expectEverywhere(const platform::gfx::PixelBuffer& pixels, std::uint32_t colour) {
        // Two opposite corners and the middle: (0, 0), (159, 119) and (80, 60).
        for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, height - 1}, {width / 2, height / 2}}) {
            EXPECT_TRUE(nearColour(pixels.at(x, y), colour))
                << "(" << x << ", " << y << "): " << colourText(pixels.at(x, y));
        }
    }

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), width, height};
    // Declared last, so it is destroyed first, while the target's device and the box recorder
    // still exist.
    AdventureScene scene{nullptr, u"script/prolog.dat"};
};

TEST_F(AdventureSceneSdlTest, AWhiteBackgroundIsCoveredByAFadeToBlack) {
    writeScript({u"back white", u"shifteffect fade black false 25", u"end"});
    scene.init();
    ASSERT_TRUE(scene.create(nullptr, target.device()));
    scene.update(nullptr);
    // The first update runs no statement yet, so the clear colour is still there. The second runs
    // the background and starts the fade, whose first frame covers nothing.
    expectEverywhere(frame(), green);
    scene.update(nullptr);
    expectEverywhere(frame(), 0xFFFFFFFFu);
    // The end statement waits for the fade, so isEnded also means that the cover is complete. The
    // limit of 100 keeps a stuck script from hanging the test.
    for (int update = 0; update < 100 && !scene.isEnded(); ++update) {
        scene.update(nullptr);
    }
    ASSERT_TRUE(scene.isEnded());
    expectEverywhere(frame(), 0xFF000000u);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(AdventureSceneSdlTest, AResetInTheMiddleOfAFadeShowsTheSameFrameAndGoesOn) {
    writeScript({u"back white", u"shifteffect fade black false 25", u"end"});
    scene.init();
    ASSERT_TRUE(scene.create(nullptr, target.device()));
    // The fade starts in the second update and needs 11 steps of 25 to reach 255, so six updates
    // stop it part way. The two checks below make sure that the colour is neither end of the fade;
    // otherwise the comparison after the reset would prove little.
    for (int update = 0; update < 6; ++update) {
        scene.update(nullptr);
    }
    const std::uint32_t halfway = frame().at(width / 2, height / 2);
    ASSERT_FALSE(nearColour(halfway, 0xFFFFFFFFu)) << colourText(halfway);
    ASSERT_FALSE(nearColour(halfway, 0xFF000000u)) << colourText(halfway);
    // As the renderer changes the screen mode: release, reset the device, create without init.
    scene.release();
    platform::gfx::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.backBufferFormat = platform::gfx::D3DFMT_X8R8G8B8;
    parameters.deviceWindow = target.window();
    ASSERT_EQ(target.device()->reset(parameters), D3D_OK);
    ASSERT_TRUE(scene.create(nullptr, target.device()));
    // No update lies between the two frames, so create alone has to bring back the background and
    // the fade's progress.
    expectEverywhere(frame(), halfway);
    for (int update = 0; update < 100 && !scene.isEnded(); ++update) {
        scene.update(nullptr);
    }
    ASSERT_TRUE(scene.isEnded());
    expectEverywhere(frame(), 0xFF000000u);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace kova::adv
