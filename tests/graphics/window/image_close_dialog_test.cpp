/*
 * Drives an image close dialog with scripted input words and checks what its menu, flags and
 * pixels say afterwards. The first fixture works on the dialog alone: rebuild has create fill a
 * menu and a background, show opens the dialog, and update steps it by one input word until a
 * decision closes it. The second goes through the CloseDialogManager singleton, where a showing or
 * accepted image dialog takes the place of the message prompt. Tests that cannot do without a
 * device skip themselves when the draw target reports a failure.
 */
#include "graphics/window/close_dialog_manager.h"
#include "graphics/window/image_close_dialog.h"
#include "graphics/window/message_close_dialog.h"

#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_repeat.h"
#include "graphics/input/input_word.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/eventually.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

#include <deque>

namespace zolt::dialog {
namespace {

using namespace dxt::event;
using test::eventually;

// Hands out one scripted input word per poll, then nothing.
class ScriptedBits final : public InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override {
        // An empty script answers 0, a frame without input, so a test may update more often than
        // it queued words.
        if (words.empty()) {
            return 0;
        }
        const int word = words.front();
        words.pop_front();
        return word;
    }
    std::deque<int> words;
};

// A yes/no dialog of two items on a background of its own; it counts the menus it was given.
class YesNoDialog final : public ImageCloseDialog {
public:
    // A horizontal menu that starts on item 1, in an area of 32 by 32, the size of the first
    // fixture's draw target.
    YesNoDialog() : ImageCloseDialog(false, 1, 32, 32) {}
    int creates = 0;

protected:
    // Runs inside each rebuild. getMenu() must already answer a new menu here: two items are added
    // per call, so a menu kept from before would hold 4 after the second rebuild.
    void create(platform::gfx::Device& device) override {
        ++creates;
        auto background = std::make_unique<dxt::material::Texture>();
        background->createSolid(device, 8, 8, 0xFF00FF00);
        ownBackground(std::move(background));
        getMenu()->add(std::make_unique<dxt::cmp::SelectComponent>());
        getMenu()->add(std::make_unique<dxt::cmp::SelectComponent>());
        getMenu()->select();
    }
};

class ImageCloseDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!target.failure.empty()) {
            // A skip in SetUp also keeps the test body from running, so the tests below can use
            // the device without asking.
            GTEST_SKIP() << target.failure;
        }
        dialog.rebuild(*target.device());
    }
    // Runs the frames of the words through the dialog.
    void play(std::initializer_list<int> frames) {
        for (const int word : frames) {
            input.words.push_back(word);
            dialog.update(&input);
        }
    }

    // Declared before the dialog and therefore destroyed after it, so the device outlives the
    // background texture the dialog owns.
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 32, 32};
    YesNoDialog dialog;
    ScriptedBits input;
};

TEST_F(ImageCloseDialogTest, RebuildGivesAFreshMenuOnTheInitialItem) {
    EXPECT_EQ(dialog.creates, 1);
    EXPECT_EQ(dialog.getMenu()->getIndex(), 1);
    EXPECT_FALSE(dialog.getMenu()->isVertical());
    EXPECT_EQ(dialog.getMenu()->getDecideMask(), INPUT_BUTTON1);
    // Leaves the initial item first, so that index 1 after the second rebuild shows it was set
    // again and not merely kept.
    dialog.getMenu()->setIndex(0);
    dialog.rebuild(*target.device());
    EXPECT_EQ(dialog.creates, 2);
    EXPECT_EQ(dialog.getMenu()->size(), 2);
    EXPECT_EQ(dialog.getMenu()->getIndex(), 1);
}

TEST_F(ImageCloseDialogTest, DecidingTheFirstItemAccepts) {
    dialog.show();
    // Left moves from item 1 to item 0, the 0 is a frame with nothing pressed, and button 1 then
    // decides item 0, the one that accepts.
    play({INPUT_LEFT, 0, INPUT_BUTTON1});
    EXPECT_TRUE(dialog.isAccepted());
    EXPECT_FALSE(dialog.isShowing());
    EXPECT_EQ(dialog.getMenu()->getIndex(), 0);
}

TEST_F(ImageCloseDialogTest, DecidingAnotherItemClosesWithoutAcceptingAndReturnsToTheFirst) {
    dialog.show();
    // The menu still stands on item 1, so the press decides that one. Closing then puts the
    // selection on item 0, not on the initial item 1.
    play({INPUT_BUTTON1});
    EXPECT_FALSE(dialog.isAccepted());
    EXPECT_FALSE(dialog.isShowing());
    EXPECT_EQ(dialog.getMenu()->getIndex(), 0);
    EXPECT_TRUE(dialog.getMenu()->getItem(0)->isSelected());
}

TEST_F(ImageCloseDialogTest, MovingWithoutDecidingKeepsItShowing) {
    dialog.show();
    // Left goes from 1 to 0 and right back to 1; up has no effect on a horizontal menu.
    play({INPUT_LEFT, 0, INPUT_RIGHT, INPUT_UP});
    EXPECT_TRUE(dialog.isShowing());
    EXPECT_EQ(dialog.getMenu()->getIndex(), 1);
}

TEST_F(ImageCloseDialogTest, ReleasedResourcesLeaveNothingToStepOrFree) {
    dialog.releaseResources();
    EXPECT_EQ(dialog.getMenu(), nullptr);
    EXPECT_EQ(dialog.getBackground(), nullptr);
    // Without a menu there is nothing to decide, so the press cannot close the dialog. The release
    // after it finds both resources already gone and must cope with that.
    dialog.show();
    play({INPUT_BUTTON1});
    EXPECT_TRUE(dialog.isShowing());
    dialog.releaseResources();
}

TEST_F(ImageCloseDialogTest, DrawsItsBackgroundCentredOnlyWhileShowing) {
    platform::gfx::Device& device = *target.device();
    // Draws one frame over opaque black and reads it back. The dialog must leave centerOrigin off,
    // since later drawing with the same graphics would otherwise be placed differently.
    const auto frameOf = [&] {
        device.clear(platform::gfx::D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device.beginScene();
        dxt::DirectGraphics graphics(&device);
        dialog.draw(&graphics);
        EXPECT_FALSE(graphics.centerOrigin);
        device.endScene();
        return target.readBack();
    };
    EXPECT_TRUE(vesk::testing::nearColour(frameOf().at(16, 16), 0xFF000000));
    dialog.show();
    const auto pixels = frameOf();
    // An 8 by 8 picture centred in 32 by 32 starts at (32 - 8) / 2 = 12 and ends at 12 + 8 - 1 =
    // 19, so both corners and the middle are green.
    for (const auto& [x, y] : {std::pair{12, 12}, {16, 16}, {19, 19}}) {
        EXPECT_TRUE(vesk::testing::nearColour(pixels.at(x, y), 0xFF00FF00)) << x << ", " << y;
    }
    // One pixel outside either corner is still the clear colour, which catches a shift or a
    // stretch.
    for (const auto& [x, y] : {std::pair{11, 11}, {20, 20}}) {
        EXPECT_TRUE(vesk::testing::nearColour(pixels.at(x, y), 0xFF000000)) << x << ", " << y;
    }
}

class ManagerImageDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A prompt may still be open when a test ends, so its end is awaited before the two
        // singletons are released. Releasing them gives the next test new instances.
        EXPECT_TRUE(eventually([] { return !MessageCloseDialog::getInstance()->isPromptOpen(); }));
        CloseDialogManager::releaseInstance();
        MessageCloseDialog::releaseInstance();
    }
    // A close request whose prompt the player answers no at once.
    void requestAndDecline() {
        // The request answers false at once and the prompt ends later, hence the wait. A failed
        // ASSERT leaves this helper but not the test that called it.
        EXPECT_FALSE(manager->requestClose());
        ASSERT_TRUE(eventually([&] { return !MessageCloseDialog::getInstance()->isPromptOpen(); }));
    }

    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installed{boxes};
    CloseDialogManager* manager = CloseDialogManager::getInstance();
    ScriptedBits input;
};

TEST_F(ManagerImageDialogTest, WithoutAnImageDialogItsPathsDoNothing) {
    manager->updateImageDialog(&input);
    manager->releaseImageDialog();
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 16, 16};
    // No skip here: the other calls need no device, so they are checked even where none can be
    // made.
    if (target.device()) {
        manager->rebuildImageDialog(*target.device());
    }
    EXPECT_EQ(manager->getImageDialog(), nullptr);
    EXPECT_FALSE(manager->isShowing());
}

TEST_F(ManagerImageDialogTest, AShowingOrAcceptedImageDialogCountsAsTheConfirmation) {
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 16, 16};
    if (!target.failure.empty()) {
        GTEST_SKIP() << target.failure;
    }
    manager->setImageDialog(std::make_unique<YesNoDialog>());
    manager->rebuildImageDialog(*target.device());
    requestAndDecline();
    EXPECT_FALSE(manager->isShowing());

    manager->getImageDialog()->show();
    EXPECT_TRUE(manager->isShowing());
    EXPECT_TRUE(manager->requestClose()) << "a close while the image dialog shows goes through";

    // Both updates take one word each: left moves from item 1 to item 0, button 1 accepts it. The
    // dialog is then closed, yet its acceptance still lets a close through.
    input.words = {INPUT_LEFT, INPUT_BUTTON1};
    manager->updateImageDialog(&input);
    manager->updateImageDialog(&input);
    EXPECT_FALSE(manager->isShowing());
    EXPECT_TRUE(manager->isConfirmed());
    EXPECT_TRUE(manager->requestClose());
    // The one box is from requestAndDecline(); neither of the later requests opened another.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(ManagerImageDialogTest, AResetReleasesAndRebuildsTheImageDialog) {
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 16, 16};
    if (!target.failure.empty()) {
        GTEST_SKIP() << target.failure;
    }
    auto owned = std::make_unique<YesNoDialog>();
    // Kept because the manager takes ownership on the next line. It stays valid across
    // releaseImageDialog(), which frees the menu and background but not the dialog itself.
    YesNoDialog* dialog = owned.get();
    manager->setImageDialog(std::move(owned));
    manager->rebuildImageDialog(*target.device());
    manager->releaseImageDialog();
    EXPECT_EQ(dialog->getMenu(), nullptr);
    EXPECT_EQ(dialog->getBackground(), nullptr);
    manager->rebuildImageDialog(*target.device());
    EXPECT_EQ(dialog->creates, 2);
    EXPECT_NE(dialog->getBackground(), nullptr);
}

} // namespace
} // namespace zolt::dialog
