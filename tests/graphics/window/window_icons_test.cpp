#include "graphics/window/base_frame.h"
#include "graphics/window/window_icons.h"

#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/image_decoder.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"
#include "tests/graphics/image_files.h"
#include "tests/platform/picture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zolt::awt {
namespace {

using namespace platform::window;
using platform::ScopedBackend;

// Decodes a "file" that names its own size as "W×H", so that a test sees which file became the icon.
class SizeNamingDecoder final : public platform::gfx::ImageDecoder {
public:
    platform::gfx::Result decode(std::span<const std::byte> file, platform::gfx::Image& image) override {
        const std::string text(reinterpret_cast<const char*>(file.data()), file.size());
        const auto cross = text.find('x');
        // Text without an x is the undecodable case, which "not an image" uses. Text with an x
        // must have numbers on both sides, or stoul throws.
        if (cross == std::string::npos) {
            return platform::gfx::D3DXERR_INVALIDDATA;
        }
        image.width = static_cast<std::uint32_t>(std::stoul(text.substr(0, cross)));
        image.height = static_cast<std::uint32_t>(std::stoul(text.substr(cross + 1)));
        image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0xFF00FF00u);
        return platform::gfx::D3D_OK;
    }
};

class IconFrame final : public BaseFrame {
public:
    void onMessage(std::uint32_t, WPARAM, LPARAM) override {}
    void hook() override {}
};

class WindowIconsTest : public ::testing::Test {
protected:
    // The icon paths lie below image/, so the folder is made before a test writes into it.
    void SetUp() override { std::filesystem::create_directory(directory.path() / "image"); }

    // Creates a frame with both icon names set and returns the icon its window got.
    std::pair<int, int> iconOfNewWindow() {
        // A new frame per call, so files written between two calls are seen. The names are set
        // before createWindow(), and the size is copied out before the frame is destroyed.
        IconFrame frame;
        frame.setDefaultSize();
        frame.setIconName();
        frame.setSmallIconName();
        frame.createWindow();
        const auto* window = test::RecordingWindowSystem::of(frame.getWindow());
        return {window->iconWidth, window->iconHeight};
    }

    platform::files::test::TemporaryDirectory directory;
    test::RecordingWindowSystem system;
    test::RecordingMessageBoxes boxes;
    SizeNamingDecoder decoder;
    ScopedBackend<WindowSystem> systemBackend{system};
    ScopedBackend<MessageBoxService> boxBackend{boxes};
    ScopedBackend<platform::gfx::ImageDecoder> decoderBackend{decoder};
};

TEST_F(WindowIconsTest, ResourceNamesMapToTheDataTreesIconFiles) {
    // Wrapped in a string because iconFileOf() answers a pointer, and comparing pointers would not
    // compare the text.
    EXPECT_EQ(std::u16string(iconFileOf(u"ICON")), u"image/icon.png");
    EXPECT_EQ(std::u16string(iconFileOf(u"SMALL_ICON")), u"image/small_icon.png");
    EXPECT_EQ(iconFileOf(u"OTHER"), nullptr);
    EXPECT_EQ(iconFileOf(nullptr), nullptr);
}

TEST_F(WindowIconsTest, TheLargeIconWinsAndTheSmallOneStandsInForIt) {
    directory.writeFile("image/small_icon.png", "16x16");
    // There is no large file yet, so the small one is used. Once icon.png exists as well, the next
    // window gets 32 by 32.
    EXPECT_EQ(iconOfNewWindow(), std::make_pair(16, 16));
    directory.writeFile("image/icon.png", "32x32");
    EXPECT_EQ(iconOfNewWindow(), std::make_pair(32, 32));
}

TEST_F(WindowIconsTest, MissingOrUndecodableIconsLeaveTheWindowWithoutOne) {
    EXPECT_EQ(iconOfNewWindow(), std::make_pair(0, 0));
    // There is still no small icon to fall back on, so the window stays without one, and no
    // message box reports it.
    directory.writeFile("image/icon.png", "not an image");
    EXPECT_EQ(iconOfNewWindow(), std::make_pair(0, 0));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(WindowIconsTest, ADamagedIconFileIsPassedOverForTheSmallOne) {
    ScopedBackend<platform::gfx::ImageDecoder> realDecoder{
        platform::Backend<platform::gfx::ImageDecoder>::real()};
    directory.writeFile("image/small_icon.png", dxt::test::makeSolidPng(16, 16, 0xFF00FF00u));
    for (const platform::gfx::test::DamagedPicture& damaged : platform::gfx::test::damagedPictures()) {
        // Overwrites the large icon in each round while the small one stays intact, so 16 by 16
        // shows that the damaged file was rejected and the search went on.
        directory.writeFile("image/icon.png", damaged.bytes);
        EXPECT_EQ(iconOfNewWindow(), std::make_pair(16, 16)) << damaged.name;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace zolt::awt
