/*
 * Checks LogoScene by counting updates, by reading back drawn pixels and through the switches of
 * SceneManager. The counting tests pass null for the manager and never call create, since the
 * timing of a visit needs no picture. The picture tests store an image of one colour, load it with
 * create and compare what draw leaves on a white back buffer with a computed colour. Where a test
 * calls create itself, init comes first; init starts the visit over, and release drops the
 * picture.
 */
#include "graphics/scene/logo_scene.h"

#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_repeat.h"
#include "graphics/input/input_word.h"
#include "graphics/scene/scene_manager.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/sdl_draw_target.h"
#include "tests/graphics/test_pictures.h"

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
        // All fourteen bits of the word: the four directions and ten buttons, up to 0x2000.
        return 0x3FFF;
    }
    int polls = 0;
};

// The frame (counted from the first update) in which the scene first asks for the next one.
int framesToRequest(LogoScene& logo, event::InputInterface* input) {
    // The limit ends the loop if the scene never asks; the -1 then fails the comparison with 165.
    // The caller runs init first when the count matters, because counting starts from whatever
    // state the scene is in.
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
    // The visit is already over, so one more update asks again, with the counter still at 255.
    logo.update(nullptr);
    EXPECT_EQ(logo.getRequest(), Scene::REQUEST_NEXT);
    EXPECT_EQ(logo.getCounter(), 255);
}

// The cover loses 5 a frame: 255 before the first update, 250 after it and 0 after frame 51. Frame
// 52 is in the hold, where -1 stands for no cover. At frame 113 the fade-out is at 0; 26 frames
// later it is at 26 * 5 = 130, and by frame 165 it has stopped at 255, where another 26 steps
// would give 260.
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
    // One poll for each update: the scene does read the device, and the held buttons still change
    // nothing.
    EXPECT_EQ(input.polls, 165);
}

TEST(LogoSceneTest, InitStartsTheVisitOver) {
    LogoScene logo(nullptr);
    // Runs a visit to its end only to leave a used state behind; init must then clear both the
    // state and the counter.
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

    // A skip in SetUp keeps the test body from running, so no test uses the device of a target
    // that failed to open. The password is set to the same key writeLogo packs with; create could
    // not unpack the picture under a different one.
    void SetUp() override {
        if (!target.failure.empty()) {
            GTEST_SKIP() << target.failure;
        }
        security::PasswordStore::setPassword("zsf", static_cast<std::int32_t>(key));
    }
    // Returns void because ASSERT_TRUE can only be used in such a function. The single colour
    // makes every pixel of the picture alike, so a test may sample anywhere.
    void writeLogo(std::uint32_t colour) {
        std::filesystem::create_directory(directory.path() / "image");
        ASSERT_TRUE(test::writePackedBands("image/logo.zsf", side, side, {colour}, key));
    }
    platform::gfx::Device* device() { return target.device(); }
    // Draws one frame of the scene on a white back buffer and reads it back.
    platform::gfx::PixelBuffer frameOf(LogoScene& logo) {
        // White shows up wherever the scene draws nothing, and it differs from both the black
        // cover and the test picture.
        device()->clear(platform::gfx::D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
        device()->beginScene();
        DirectGraphics graphics(device());
        logo.draw(&graphics);
        device()->endScene();
        return target.readBack();
    }

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    // Declared after boxes, which it refers to, so that it is also destroyed first.
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), side, side};
};

TEST_F(LogoPictureTest, AMissingPictureShowsItsBoxAndCreateFails) {
    LogoScene logo(nullptr);
    logo.init();
    EXPECT_FALSE(logo.create(nullptr, device()));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"LogoScene::create()");
    EXPECT_EQ(boxes.shown()[0].text, excp::FileNotFoundException(u"image/logo.zsf").getMessage());
    EXPECT_FALSE(logo.hasPicture());
}

TEST_F(LogoPictureTest, CreateLoadsThePackedPictureAndReleaseTwiceIsHarmless) {
    writeLogo(0xFF3366CC);
    LogoScene logo(nullptr);
    logo.init();
    ASSERT_TRUE(logo.create(nullptr, device()));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(logo.hasPicture());
    EXPECT_EQ(logo.getWidth(), side);
    EXPECT_EQ(logo.getHeight(), side);
    logo.release();
    EXPECT_FALSE(logo.hasPicture());
    // A second release with no picture left must do nothing, and the scene must still be able to
    // load again afterwards.
    logo.release();
    logo.init();
    EXPECT_TRUE(logo.create(nullptr, device()));
}

// The picture's colour scaled by what the black cover lets through.
std::uint32_t behindCover(std::uint32_t colour, int coverAlpha) {
    // For 0xFF3366CC under a cover of 125, each channel is scaled by 130 / 255: 51, 102 and 204
    // become 26, 52 and 104, giving 0xFF1A3468.
    std::uint32_t result = 0xFF000000;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t channel = (colour >> shift) & 0xFF;
        result |= (channel * static_cast<std::uint32_t>(255 - coverAlpha) / 255) << shift;
    }
    return result;
}

TEST_F(LogoPictureTest, TheCoverFadesThePictureInAndOutAndIsAbsentWhileItHolds) {
    constexpr std::uint32_t colour = 0xFF3366CC;
    writeLogo(colour);
    LogoScene logo(nullptr);
    logo.init();
    ASSERT_TRUE(logo.create(nullptr, device()));
    struct Check {
        int frame;
        int coverAlpha;
    };
    // Frames counted from the first update; 0 is the frame drawn before it.
    const Check checks[] = {{0, 255}, {26, 125}, {51, 0}, {53, 0}, {100, 0}, {139, 130}, {165, 255}};
    int frame = 0;
    for (const Check& check : checks) {
        // The frame numbers must rise from row to row, since the scene only moves forward and is
        // never started over between checks.
        for (; frame < check.frame; ++frame) {
            logo.update(nullptr);
        }
        const auto pixels = frameOf(logo);
        // Two opposite corners and the centre show that picture and cover both reach across the
        // whole target.
        for (const auto& [x, y] : {std::pair{0, 0}, {side / 2, side / 2}, {side - 1, side - 1}}) {
            const std::uint32_t expected = behindCover(colour, check.coverAlpha);
            EXPECT_TRUE(vesk::testing::nearColour(pixels.at(x, y), expected))
                << "frame " << frame << " at (" << x << ", " << y
                << "): " << vesk::testing::colourText(pixels.at(x, y)) << " instead of "
                << vesk::testing::colourText(expected);
        }
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LogoPictureTest, WithoutItsPictureTheSceneDrawsNothing) {
    LogoScene logo(nullptr);
    logo.init();
    EXPECT_FALSE(logo.create(nullptr, device()));
    const auto pixels = frameOf(logo);
    // No update has run, so a cover would be fully black here; white shows that the cover is left
    // out together with the picture.
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(side / 2, side / 2), 0xFFFFFFFF));
}

TEST_F(LogoPictureTest, ASwitchToItselfReleasesItTwiceAndLoadsItAgain) {
    writeLogo(0xFF3366CC);
    SceneManager manager;
    manager.setDevice(device());
    auto owned = std::make_unique<LogoScene>(&manager);
    // Taken before the move, as owned is empty afterwards; the manager then keeps the scene alive
    // for the rest of the test.
    LogoScene* logo = owned.get();
    manager.addScene(1, std::move(owned));
    manager.first();
    for (int frame = 0; frame < 30; ++frame) {
        logo->update(nullptr);
    }
    // The first scene's previous is itself: released as the old scene and again as the new one.
    EXPECT_EQ(manager.previous(), logo);
    EXPECT_TRUE(logo->hasPicture());
    EXPECT_EQ(logo->getState(), LogoScene::STATE_FADE_IN);
    EXPECT_EQ(logo->getCounter(), 0);
    // The visit has started over, so the cover is opaque again and hides the freshly loaded
    // picture.
    EXPECT_TRUE(vesk::testing::nearColour(frameOf(*logo).at(1, 1), 0xFF000000));
}

TEST_F(LogoPictureTest, AMissingPictureFailsTheSwitch) {
    SceneManager manager;
    manager.setDevice(device());
    manager.addScene(1, std::make_unique<LogoScene>(&manager));
    try {
        manager.first();
        // Reached only if first returns normally; a failed create has to come out of it as an
        // exception.
        ADD_FAILURE() << "the switch went through";
    } catch (const excp::Exception& e) {
        EXPECT_EQ(std::u16string(e.getMessage()), u"Scene作成中に問題が起こりました。");
    }
    // The one box is the scene's own report from create; the exception's text is not shown in a
    // second one.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace
} // namespace zolt::dxt::scene
