#include "graphics/input/direct_input_factory.h"
#include "graphics/input/input_keyboard.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/platform/sdl_video_fixture.h"

namespace zolt::dxt::event {
namespace {

// The keyboard on the real SDL backend, headless: it sets up without a box and, with no window
// holding the keyboard focus, reads the empty word frame after frame.
class InputKeyboardOnSdlTest : public platform::test::SdlVideoFixture {
protected:
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> recordedBoxes{boxes};
    platform::window::WindowHandle window = nullptr;
};

TEST_F(InputKeyboardOnSdlTest, TheFactoryGivesAWorkingDevice) {
    DirectInputFactory factory;
    ASSERT_TRUE(factory.setup());
    InputInterface* device = factory.createInputInterface(&window);
    ASSERT_NE(device, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        device->update();
    }
    if (SDL_GetKeyboardFocus() == nullptr) {
        EXPECT_EQ(device->poll(), 0);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(InputKeyboardOnSdlTest, TheKeyboardSetsUp) {
    std::unique_ptr<platform::input::DirectInput> input;
    ASSERT_EQ(platform::Backend<platform::input::InputService>::real().createDirectInput(input),
              platform::input::DI_OK);
    InputKeyboard keyboard;
    EXPECT_TRUE(keyboard.setup(input.get(), &window));
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace zolt::dxt::event
