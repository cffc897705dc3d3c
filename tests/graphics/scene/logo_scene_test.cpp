#include "graphics/scene/logo_scene.h"

#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "graphics/input/input_repeat.h"
#include "graphics/input/input_word.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/test_device.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zolt::dxt::scene {
namespace {

// A device whose every button is held down all the time.
class MashedInput final : public event::InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override {
        ++polls;
        return 0x3FFF;
    }
    int polls = 0;
};

// The frame (counted from the first update) in which the scene first asks for the next one.
int framesToRequest(LogoScene& logo, event::InputInterface* input) {
    for (int frame = 1; frame <= 1000; ++frame) {
        logo.update(input);
        if (logo.getRequest() != Scene::REQUEST_STAY) {
            return frame;
        }
    }
    return -1;
}

TEST(LogoSceneTest, AsksForTheNextSceneInFrame165) {
    LogoScene logo(nullptr);
    logo.init();
    EXPECT_EQ(framesToRequest(logo, nullptr), 165);
    EXPECT_EQ(logo.getRequest(), Scene::REQUEST_NEXT);
    // The request stays until the switch happens.
    logo.setRequest(Scene::REQUEST_STAY);
    logo.update(nullptr);
    EXPECT_EQ(logo.getRequest(), Scene::REQUEST_NEXT);
    EXPECT_EQ(logo.getCounter(), 255);
}

TEST(LogoSceneTest, FadesInHoldsAndFadesOut) {
    LogoScene logo(nullptr);
    logo.init();
    struct Step {
        int frames;
        int state;
        int fadeAlpha;
    };
    // Frames run before each check, from the visit's start.
    const Step steps[] = {
        {0, LogoScene::STATE_FADE_IN, 255},   {1, LogoScene::STATE_FADE_IN, 250},
        {50, LogoScene::STATE_FADE_IN, 0},    {1, LogoScene::STATE_HOLD, -1},
        {61, LogoScene::STATE_FADE_OUT, 0},   {26, LogoScene::STATE_FADE_OUT, 130},
        {26, LogoScene::STATE_FADE_OUT, 255},
    };
    int frame = 0;
    for (const Step& step : steps) {
        for (int i = 0; i < step.frames; ++i) {
            logo.update(nullptr);
        }
        frame += step.frames;
        EXPECT_EQ(logo.getState(), step.state) << "after frame " << frame;
        EXPECT_EQ(logo.getFadeAlpha(), step.fadeAlpha) << "after frame " << frame;
    }
}

TEST(LogoSceneTest, ButtonsCannotSkipIt) {
    LogoScene logo(nullptr);
    MashedInput input;
    logo.init();
    EXPECT_EQ(framesToRequest(logo, &input), 165);
    EXPECT_EQ(input.polls, 165);
}

TEST(LogoSceneTest, InitStartsTheVisitOver) {
    LogoScene logo(nullptr);
    framesToRequest(logo, nullptr);
    logo.init();
    EXPECT_EQ(logo.getState(), LogoScene::STATE_FADE_IN);
    EXPECT_EQ(logo.getCounter(), 0);
    logo.setRequest(Scene::REQUEST_STAY);
    EXPECT_EQ(framesToRequest(logo, nullptr), 165);
}

class LogoPictureTest : public ::testing::Test {
protected:
    static constexpr int side = 32;
    static constexpr std::uint32_t key = 0x5A5A5A37;

    void SetUp() override {
        if (const std::string why = device.open(side, side); !why.empty()) {
            GTEST_SKIP() << why;
        }
        security::PasswordStore::setPassword("zsf", static_cast<std::int32_t>(key));
    }
    void writeLogo(std::uint32_t colour) {
        std::filesystem::create_directory(directory.path() / "image");
        directory.writeFile("image/logo.zsf",
                            test::packPicture(test::bandImage(side, side, {colour}), side, side, key));
    }

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    test::BandDecoder decoder;
    platform::ScopedBackend<platform::gfx::ImageDecoder> decoderBackend{decoder};
    test::SoftwareDevice device;
};

TEST_F(LogoPictureTest, AMissingPictureShowsItsBoxAndCreateFails) {
    LogoScene logo(nullptr);
    logo.init();
    EXPECT_FALSE(logo.create(nullptr, &device.get()));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"LogoScene::create()");
    EXPECT_EQ(boxes.shown()[0].text, excp::FileNotFoundException(u"image/logo.zsf").getMessage());
    EXPECT_FALSE(logo.hasPicture());
}

TEST_F(LogoPictureTest, CreateLoadsThePackedPictureAndReleaseTwiceIsHarmless) {
    writeLogo(0xFF3366CC);
    LogoScene logo(nullptr);
    logo.init();
    ASSERT_TRUE(logo.create(nullptr, &device.get()));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(logo.hasPicture());
    EXPECT_EQ(logo.getWidth(), side);
    EXPECT_EQ(logo.getHeight(), side);
    logo.release();
    EXPECT_FALSE(logo.hasPicture());
    logo.release();
    logo.init();
    EXPECT_TRUE(logo.create(nullptr, &device.get()));
}

} // namespace
} // namespace zolt::dxt::scene
