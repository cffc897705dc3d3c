/*
 * Checks the SDL input backend through its DirectInput-style interface, from the plain key and
 * axis mappings up to whole devices. Keyboard tests run on a video fixture and push key events
 * into SDL's queue by hand; joystick tests set the raw state of a virtual pad and read it back.
 * The device tests share one order of calls: create the service, create the device, set its data
 * format and cooperative level, then acquire it before reading. beginFrame marks the frame
 * boundary at which a short tap becomes visible, and the next one at which it is gone.
 */
#include "platform/input/sdl/sdl_input.h"
#include "platform/window/sdl/sdl_window.h"
#include "tests/platform/sdl_video_fixture.h"
#include "tests/platform/virtual_pad.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform::input::sdl {
namespace {

// Arrow keys and keypad digits have separate codes, so a binding to one does not answer to the
// other. Z is given as the number 0x2C, the code the tap test below reads as DIK_Z.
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
    // An unknown scancode gives 0, which is no key's DirectInput code, so a caller can tell it
    // from a real key.
    EXPECT_EQ(keyCodeOf(SDL_SCANCODE_UNKNOWN), 0);
}

TEST(SdlAxisScalingTest, MapsTheRawRangeOntoTheDevicesRange) {
    const AxisRange range{-1000, 1000};
    // The raw range has one more step below zero than above it, yet both ends must land exactly on
    // the limits and the rest position on 0.
    EXPECT_EQ(scaleAxis(-32768, range), -1000);
    EXPECT_EQ(scaleAxis(32767, range), 1000);
    EXPECT_EQ(scaleAxis(0, range), 0);
    // A default AxisRange runs from 0 to 0xFFFF, so the lowest raw value gives 0 rather than a
    // negative number.
    EXPECT_EQ(scaleAxis(-32768, AxisRange{}), 0);
    EXPECT_EQ(scaleAxis(32767, AxisRange{}), 0xFFFF);
}

// The real keyboard on a headless video driver: it is created and set up like any keyboard; as a
// foreground device it reads only while the window it is bound to has the keyboard focus.
class SdlKeyboardSmokeTest : public platform::test::SdlVideoFixture {
protected:
    // Stops short of acquire, because its result is what several tests check. EXPECT is used since
    // ASSERT cannot return from a function that yields a value. The service object dies when this
    // returns, so the tests also rely on the device outliving it.
    std::unique_ptr<Device> keyboardAt(std::uint32_t level, window::WindowHandle window = nullptr) {
        std::unique_ptr<DirectInput> input;
        EXPECT_EQ(Backend<InputService>::real().createDirectInput(input), DI_OK);
        std::unique_ptr<Device> keyboard;
        EXPECT_EQ(input->createDevice(GUID_SysKeyboard, keyboard), DI_OK);
        EXPECT_EQ(keyboard->setDataFormat(c_dfDIKeyboard), DI_OK);
        EXPECT_EQ(keyboard->setCooperativeLevel(window, level), DI_OK);
        return keyboard;
    }
};

// A hidden window never has the keyboard focus, whatever other windows the process made before.
TEST_F(SdlKeyboardSmokeTest, AForegroundKeyboardFollowsTheFocusOfItsWindow) {
    window::sdl::SdlWindow hidden{SDL_CreateWindow("unfocused", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), 64, 64};
    ASSERT_NE(hidden.sdlWindow(), nullptr) << SDL_GetError();
    // The precondition of the test: if this window had the focus, the refusal expected below would
    // not apply.
    ASSERT_NE(SDL_GetKeyboardFocus(), hidden.sdlWindow());
    auto keyboard = keyboardAt(DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY, &hidden);
    KeyboardState state;
    EXPECT_EQ(keyboard->acquire(), DIERR_OTHERAPPHASPRIO);
    // Nothing was acquired, so the read must fail too instead of reporting an empty keyboard as a
    // success.
    EXPECT_EQ(keyboard->getDeviceState(state), DIERR_NOTACQUIRED);
}

TEST_F(SdlKeyboardSmokeTest, AForegroundKeyboardBoundToNoWindowReads) {
    auto keyboard = keyboardAt(DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
    KeyboardState state;
    // With no window bound there is no focus to follow, so the foreground level alone must not
    // block the device.
    EXPECT_EQ(keyboard->acquire(), DI_OK);
    EXPECT_EQ(keyboard->getDeviceState(state), DI_OK);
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

// The key events SDL pushes as the window's event pump takes them in; pushed by hand they change no
// keyboard state, so what a read finds held comes from the events alone.
void pushKey(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    // The event starts zeroed and gets a scancode but no keycode, so the backend has to identify
    // the key by its scancode.
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error, so only 1 will do.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(SdlKeyboardSmokeTest, AKeyTappedBetweenTwoFramesIsHeldForTheNextFrameOnly) {
    auto keyboard = keyboardAt(DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    ASSERT_EQ(keyboard->acquire(), DI_OK);
    // Press and release are both queued before the first read, so looking only at which keys are
    // down now would miss the tap. The X event is marked as a repeat without any press before it.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_Z);
    pushKey(SDL_KEYUP, SDL_SCANCODE_Z);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_X, 1);
    KeyboardState state;
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_Z], 0) << "reported from the next frame on";
    keyboard->beginFrame();
    // Two reads in one frame must agree: reading does not use the tap up, only the next beginFrame
    // ends it.
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
        EXPECT_EQ(state[DIK_Z], KEY_HELD) << "read " << read;
        EXPECT_EQ(state[DIK_X], 0) << "a key repeat is no press";
    }
    keyboard->beginFrame();
    ASSERT_EQ(keyboard->getDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_Z], 0);
}

TEST_F(SdlKeyboardSmokeTest, EnumeratesTheKeyboardAndAnyControllers) {
    std::unique_ptr<DirectInput> input;
    ASSERT_EQ(Backend<InputService>::real().createDirectInput(input), DI_OK);
    int keyboards = 0;
    int controllers = 0;
    // Whatever is not a keyboard counts as a controller, so a device of an unexpected class would
    // upset the second total.
    const auto count = [&](const DeviceInstance& instance) {
        (instance.deviceClass == DI8DEVCLASS_KEYBOARD ? keyboards : controllers) += 1;
        return DIENUM_CONTINUE;
    };
    EXPECT_EQ(input->enumDevices(DI8DEVCLASS_ALL, count, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(keyboards, 1);
    // Compared with SDL's own count and not with 0, so a pad attached to the machine running the
    // test does not fail it.
    EXPECT_EQ(controllers, SDL_NumJoysticks());
}

// The real joystick backend on a virtual pad, without video.
class SdlJoystickTest : public platform::test::VirtualPadFixture {
protected:
    void SetUp() override {
        // This override replaces the base set-up, which runs only because it is called here.
        VirtualPadFixture::SetUp();
        ASSERT_EQ(Backend<InputService>::real().createDirectInput(input), DI_OK);
    }

    // Enumerates anew on each call, so it shows what is attached at that moment. The instances are
    // copied into the vector and stay usable after the enumeration ends.
    std::vector<DeviceInstance> controllers() {
        std::vector<DeviceInstance> found;
        const auto collect = [&](const DeviceInstance& instance) {
            found.push_back(instance);
            return DIENUM_CONTINUE;
        };
        EXPECT_EQ(input->enumDevices(DI8DEVCLASS_GAMECTRL, collect, DIEDFL_ATTACHEDONLY), DI_OK);
        return found;
    }
    // The pad created, its data format set, its axes given the range (if any) and acquired, as a game
    // sets up its controller.
    std::unique_ptr<Device> readyPad(std::optional<AxisRange> range = AxisRange{-1000, 1000}) {
        const std::vector<DeviceInstance> found = controllers();
        std::unique_ptr<Device> device;
        // front() on an empty vector is undefined, so the failure is recorded here and a null
        // device is returned.
        if (found.empty()) {
            ADD_FAILURE() << "no controller";
            return device;
        }
        EXPECT_EQ(input->createDevice(found.front().guidInstance, device), DI_OK);
        EXPECT_EQ(device->setDataFormat(c_dfDIJoystick2), DI_OK);
        // Bound to no window, the exclusive foreground pad can be acquired without video or focus.
        EXPECT_EQ(device->setCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        // Without a range the condition is false at once and the axes keep their defaults. Ranges
        // are set before acquire, as DirectInput refuses to change this property on an acquired
        // device.
        for (int axis = 0; range && axis < platform::test::VirtualPad::axes; ++axis) {
            EXPECT_EQ(device->setAxisRange(objectType(DIDFT_ABSAXIS, axis), *range), DI_OK);
        }
        EXPECT_EQ(device->acquire(), DI_OK);
        return device;
    }
    // Expects both calls to succeed, so it suits only an acquired, attached pad; the unplugging
    // test calls the device directly while the pad is gone.
    JoystickState read(Device& device) {
        JoystickState state;
        EXPECT_EQ(device.poll(), DI_OK);
        EXPECT_EQ(device.getDeviceState(state), DI_OK);
        return state;
    }

    std::unique_ptr<DirectInput> input;
};

TEST_F(SdlJoystickTest, ThePadIsAGameControllerWithItsAxesButtonsAndHat) {
    const std::vector<DeviceInstance> found = controllers();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].deviceClass, DI8DEVCLASS_GAMECTRL);
    EXPECT_EQ(found[0].name, u"Virtual test pad");
    std::unique_ptr<Device> device;
    ASSERT_EQ(input->createDevice(found[0].guidInstance, device), DI_OK);
    std::vector<std::uint32_t> types;
    device->enumObjects(
        [&](const DeviceObject& object) {
            types.push_back(object.type);
            return DIENUM_CONTINUE;
        },
        DIDFT_ALL);
    // The expected order is axes, buttons, hat. Numbering starts again at 0 for each kind, so the
    // kind is needed to tell axis 0 from button 0. Comparing whole vectors catches missing, extra
    // and reordered objects alike.
    std::vector<std::uint32_t> expected{objectType(DIDFT_ABSAXIS, 0), objectType(DIDFT_ABSAXIS, 1)};
    for (int button = 0; button < 12; ++button) {
        expected.push_back(objectType(DIDFT_PSHBUTTON, button));
    }
    expected.push_back(objectType(DIDFT_POV, 0));
    EXPECT_EQ(types, expected);
}

// The pad follows the focus of the window it is bound to, whether or not video ran before.
TEST_F(SdlJoystickTest, AForegroundPadBoundToAWindowWithoutTheFocusIsNotAcquired) {
    // The last argument 0 keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared before the window and the device, so it is destroyed after both of them.
    SdlSubsystem video{SDL_INIT_VIDEO};
    if (!video.ready()) {
        GTEST_SKIP() << "SDL video cannot start: " << SDL_GetError();
    }
    window::sdl::SdlWindow hidden{SDL_CreateWindow("unfocused", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), 64, 64};
    ASSERT_NE(hidden.sdlWindow(), nullptr) << SDL_GetError();
    const std::vector<DeviceInstance> found = controllers();
    ASSERT_FALSE(found.empty());
    std::unique_ptr<Device> device;
    ASSERT_EQ(input->createDevice(found.front().guidInstance, device), DI_OK);
    ASSERT_EQ(device->setDataFormat(c_dfDIJoystick2), DI_OK);
    ASSERT_EQ(device->setCooperativeLevel(&hidden, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    EXPECT_EQ(device->acquire(), DIERR_OTHERAPPHASPRIO);
}

TEST_F(SdlJoystickTest, AxesAreScaledOntoTheRangeSetForThem) {
    auto device = readyPad();
    // The rows fit (raw + 32768) * 2000 / 65535 rounded down, minus 1000. Raw -16385 gives 499.98,
    // so 499 and then -501, while -16384 gives 500.01 and then -500. Raw 16417 is the first value
    // to reach 501, so rounding to nearest or another divisor shows up here.
    const struct {
        Sint16 raw;
        std::int32_t scaled;
    } cases[] = {
        {-32768, -1000}, {-16385, -501}, {-16384, -500}, {0, 0}, {16384, 500}, {16417, 501}, {32767, 1000},
    };
    for (const auto& row : cases) {
        pad.setAxis(0, row.raw);
        pad.setAxis(1, row.raw);
        const JoystickState state = read(*device);
        EXPECT_EQ(state.x, row.scaled) << row.raw;
        EXPECT_EQ(state.y, row.scaled) << row.raw;
    }
}

TEST_F(SdlJoystickTest, AnAxisWithoutARangeKeepsTheDefaultOne) {
    auto device = readyPad(std::nullopt);
    // One axis goes to each end, so a single read shows both limits of the default range.
    pad.setAxis(0, -32768);
    pad.setAxis(1, 32767);
    const JoystickState state = read(*device);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0xFFFF);
}

TEST_F(SdlJoystickTest, ButtonsComeInTheirRawOrderAndTheHatAsADirection) {
    auto device = readyPad();
    // Each button is held alone while all twelve are read, so a shifted index or one press
    // reported twice fails.
    for (int button = 0; button < 12; ++button) {
        pad.setButton(button, true);
        const JoystickState state = read(*device);
        for (int other = 0; other < 12; ++other) {
            EXPECT_EQ(state.buttons[static_cast<std::size_t>(other)], other == button ? KEY_HELD : 0)
                << button << " held, " << other << " read";
        }
        pad.setButton(button, false);
    }
    EXPECT_EQ(read(*device).pov[0], POV_CENTERED);
    pad.setHat(SDL_HAT_RIGHT);
    // Hat directions are hundredths of a degree clockwise from up, so right is 90 degrees, or
    // 9000.
    EXPECT_EQ(read(*device).pov[0], 9000u);
}

TEST_F(SdlJoystickTest, AButtonTappedBetweenTwoFramesIsHeldForTheNextFrameOnly) {
    auto device = readyPad();
    // The tap is over before the first read, so it can only be seen because the backend remembers
    // it until the next frame.
    pad.tap(5);
    EXPECT_EQ(read(*device).buttons[5], 0) << "reported from the next frame on";
    device->beginFrame();
    EXPECT_EQ(read(*device).buttons[5], KEY_HELD);
    EXPECT_EQ(read(*device).buttons[5], KEY_HELD) << "every read of the frame";
    device->beginFrame();
    EXPECT_EQ(read(*device).buttons[5], 0);
}

TEST_F(SdlJoystickTest, AnUnpluggedPadReadsNothingUntilItIsPluggedInAgain) {
    auto device = readyPad();
    pad.setButton(2, true);
    EXPECT_EQ(read(*device).buttons[2], KEY_HELD);
    pad.unplug();
    JoystickState state;
    // The three calls answer differently: poll reports the loss, a read then finds the device no
    // longer acquired, and acquire says that the pad is absent.
    EXPECT_EQ(device->poll(), DIERR_INPUTLOST);
    EXPECT_EQ(device->getDeviceState(state), DIERR_NOTACQUIRED);
    EXPECT_EQ(device->acquire(), DIERR_UNPLUGGED);
    // Button 2 was down when the pad went away, yet the failed read must not leave it held in the
    // caller's state.
    EXPECT_EQ(state.buttons[2], 0);

    pad.plugIn();
    // The same Device object takes the pad back after a new acquire; it is not created again.
    ASSERT_EQ(device->acquire(), DI_OK) << "the same kind of pad is taken back";
    pad.setButton(7, true);
    state = read(*device);
    EXPECT_EQ(state.buttons[7], KEY_HELD);
    // The press from before the unplugging must not survive into the new connection.
    EXPECT_EQ(state.buttons[2], 0);
}

} // namespace
} // namespace platform::input::sdl
