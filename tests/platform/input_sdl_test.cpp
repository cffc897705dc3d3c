#include "platform/input/sdl/sdl_input.h"
#include "tests/platform/sdl_video_fixture.h"

#include <gtest/gtest.h>

namespace platform::input::sdl {
namespace {

TEST(SdlKeyMappingTest, TheFrameworksKeysHaveTheirKeyCodes) {
    const std::pair<SDL_Scancode, KeyCode> cases[] = {
        {SDL_SCANCODE_UP, DIK_UP},
        {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
        {SDL_SCANCODE_DOWN, DIK_DOWN},
        {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
        {SDL_SCANCODE_LEFT, DIK_LEFT},
        {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
        {SDL_SCANCODE_RIGHT, DIK_RIGHT},
        {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
        {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_X, DIK_X},
        {SDL_SCANCODE_C, DIK_C},
        {SDL_SCANCODE_V, DIK_V},
        {SDL_SCANCODE_A, DIK_A},
        {SDL_SCANCODE_S, DIK_S},
        {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
        {SDL_SCANCODE_RETURN, DIK_RETURN},
        {SDL_SCANCODE_SPACE, DIK_SPACE},
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    };
    for (const auto& [scancode, keyCode] : cases) {
        EXPECT_EQ(keyCodeOf(scancode), keyCode) << SDL_GetScancodeName(scancode);
    }
    EXPECT_EQ(keyCodeOf(SDL_SCANCODE_UNKNOWN), 0);
}

TEST(SdlAxisScalingTest, MapsTheRawRangeOntoTheDevicesRange) {
    const AxisRange range{-1000, 1000};
    EXPECT_EQ(scaleAxis(-32768, range), -1000);
    EXPECT_EQ(scaleAxis(32767, range), 1000);
    EXPECT_EQ(scaleAxis(0, range), 0);
    EXPECT_EQ(scaleAxis(-32768, AxisRange{}), 0);
    EXPECT_EQ(scaleAxis(32767, AxisRange{}), 0xFFFF);
}

// The real keyboard on a headless video driver: it is created and set up like any keyboard; as a
// foreground device it reads nothing while no window has the keyboard focus.
class SdlKeyboardSmokeTest : public platform::test::SdlVideoFixture {
protected:
    std::unique_ptr<Device> keyboardAt(std::uint32_t level) {
        std::unique_ptr<DirectInput> input;
        EXPECT_EQ(Backend<InputService>::real().createDirectInput(input), DI_OK);
        std::unique_ptr<Device> keyboard;
        EXPECT_EQ(input->createDevice(GUID_SysKeyboard, keyboard), DI_OK);
        EXPECT_EQ(keyboard->setDataFormat(c_dfDIKeyboard), DI_OK);
        EXPECT_EQ(keyboard->setCooperativeLevel(nullptr, level), DI_OK);
        return keyboard;
    }
};

TEST_F(SdlKeyboardSmokeTest, AForegroundKeyboardFollowsTheKeyboardFocus) {
    auto keyboard = keyboardAt(DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
    KeyboardState state;
    if (SDL_GetKeyboardFocus() == nullptr) {
        EXPECT_EQ(keyboard->acquire(), DIERR_OTHERAPPHASPRIO);
        EXPECT_EQ(keyboard->getDeviceState(state), DIERR_NOTACQUIRED);
    } else {
        EXPECT_EQ(keyboard->acquire(), DI_OK);
        EXPECT_EQ(keyboard->getDeviceState(state), DI_OK);
    }
}

TEST_F(SdlKeyboardSmokeTest, ABackgroundKeyboardReadsTheKeyboardState) {
    auto keyboard = keyboardAt(DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    ASSERT_EQ(keyboard->acquire(), DI_OK);
    KeyboardState state;
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    for (int key = 0; key < 256; ++key) {
        EXPECT_EQ(state[static_cast<std::size_t>(key)], 0) << "no key is held on a headless display: " << key;
    }
}

TEST_F(SdlKeyboardSmokeTest, EnumeratesTheKeyboardAndAnyControllers) {
    std::unique_ptr<DirectInput> input;
    ASSERT_EQ(Backend<InputService>::real().createDirectInput(input), DI_OK);
    int keyboards = 0;
    int controllers = 0;
    const auto count = [&](const DeviceInstance& instance) {
        (instance.deviceClass == DI8DEVCLASS_KEYBOARD ? keyboards : controllers) += 1;
        return DIENUM_CONTINUE;
    };
    EXPECT_EQ(input->enumDevices(DI8DEVCLASS_ALL, count, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(keyboards, 1);
    EXPECT_EQ(controllers, SDL_NumJoysticks());
}

} // namespace
} // namespace platform::input::sdl
