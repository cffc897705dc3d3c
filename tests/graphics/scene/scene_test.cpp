// The scene base's back-buffer size, taken from the device and kept when the device refuses it.
#include "graphics/scene/scene.h"

#include "platform/gfx/test/recording_device.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/scene/quiet_scene.h"

#include <gtest/gtest.h>

namespace zolt::dxt {
namespace {

using platform::gfx::D3DERR_INVALIDCALL;
using platform::gfx::test::GfxOperation;

TEST(SceneSizeTest, TakesTheBackBuffersSizeAndKeepsItWhenTheBackBufferIsRefused) {
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    test::QuietScene scene;
    scene.SetSize(&device);
    // This device was built without parameters of its own, so it reports 800 by 600; the second
    // device must differ from that, or a size wrongly taken from it would go unnoticed.
    ASSERT_EQ(scene.getWidth(), 800);
    ASSERT_EQ(scene.getHeight(), 600);
    platform::gfx::PresentParameters small = platform::gfx::test::RecordingDevice::defaultParameters();
    small.backBufferWidth = 320;
    small.backBufferHeight = 240;
    // Both devices share one script, so a failure set on the script also reaches this one.
    platform::gfx::test::RecordingDevice smallDevice{script, small};
    struct Case {
        const char* what;
        platform::gfx::Device* device;
    };
    // Neither case may change the size: a refusal that still took the small device's size would
    // show as 320 by 240 instead of 800 by 600.
    for (const Case& test : {Case{"no device", nullptr}, Case{"a refused back buffer", &smallDevice}}) {
        boxes.clear();
        script.fail(GfxOperation::getBackBuffer, D3DERR_INVALIDCALL);
        scene.SetSize(test.device);
        // Lifting the failure lets the last SetSize below reach the small device's back buffer.
        script.succeed(GfxOperation::getBackBuffer);
        ASSERT_EQ(boxes.shown().size(), 1u) << test.what;
        EXPECT_EQ(boxes.shown()[0].caption, u"エラー") << test.what;
        EXPECT_EQ(boxes.shown()[0].text, u"バックバッファの取得失敗(Scene::SetSize)") << test.what;
        EXPECT_EQ(scene.getWidth(), 800) << test.what;
        EXPECT_EQ(scene.getHeight(), 600) << test.what;
    }
    scene.SetSize(&smallDevice);
    EXPECT_EQ(scene.getWidth(), 320);
    // The one box left is from the loop's last round, as nothing clears the list after it.
    EXPECT_EQ(boxes.shown().size(), 1u) << "a size taken again shows no box";
}

} // namespace
} // namespace zolt::dxt
