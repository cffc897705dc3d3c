/*
 * Feeds the shared device logic from SDL along two paths. When a device is read, readState copies
 * what SDL holds at that moment into the keyboard or joystick record. When SDL pushes an event, a
 * watch passes the press to notePress, so that a tap already over by the next read is not lost.
 * Both paths number keys and buttons alike, so the two can be put together. SDL's joystick indexes
 * shift as controllers come and go, so a controller is known by its instance id and its index is
 * looked up just before it is opened.
 */
#include "platform/input/sdl/sdl_input.h"

#include "platform/unicode.h"
#include "platform/window/sdl/sdl_window.h"

#include <algorithm>
#include <utility>

namespace platform::input::sdl {

namespace {

struct KeyMapping {
    SDL_Scancode scancode;
    KeyCode keyCode;
};

// Serves both the press events, through keyCodeOf, and the state read. A key without a row here is
// therefore reported by neither.
constexpr KeyMapping keyMappings[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_1, DIK_1},
    {SDL_SCANCODE_2, DIK_2},
    {SDL_SCANCODE_3, DIK_3},
    {SDL_SCANCODE_4, DIK_4},
    {SDL_SCANCODE_5, DIK_5},
    {SDL_SCANCODE_6, DIK_6},
    {SDL_SCANCODE_7, DIK_7},
    {SDL_SCANCODE_8, DIK_8},
    {SDL_SCANCODE_9, DIK_9},
    {SDL_SCANCODE_0, DIK_0},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q},
    {SDL_SCANCODE_W, DIK_W},
    {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_T, DIK_T},
    {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_U, DIK_U},
    {SDL_SCANCODE_I, DIK_I},
    {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_A, DIK_A},
    {SDL_SCANCODE_S, DIK_S},
    {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_F, DIK_F},
    {SDL_SCANCODE_G, DIK_G},
    {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J},
    {SDL_SCANCODE_K, DIK_K},
    {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    {SDL_SCANCODE_Z, DIK_Z},
    {SDL_SCANCODE_X, DIK_X},
    {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_V, DIK_V},
    {SDL_SCANCODE_B, DIK_B},
    {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M},
    {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY},
    {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
    {SDL_SCANCODE_F1, DIK_F1},
    {SDL_SCANCODE_F2, DIK_F2},
    {SDL_SCANCODE_F3, DIK_F3},
    {SDL_SCANCODE_F4, DIK_F4},
    {SDL_SCANCODE_F5, DIK_F5},
    {SDL_SCANCODE_F6, DIK_F6},
    {SDL_SCANCODE_F7, DIK_F7},
    {SDL_SCANCODE_F8, DIK_F8},
    {SDL_SCANCODE_F9, DIK_F9},
    {SDL_SCANCODE_F10, DIK_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_F11, DIK_F11},
    {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_HOME, DIK_HOME},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_INSERT, DIK_INSERT},
    {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_LGUI, DIK_LWIN},
    {SDL_SCANCODE_RGUI, DIK_RWIN},
    {SDL_SCANCODE_APPLICATION, DIK_APPS},
};

// The joystick state has eight axis fields, 128 buttons and four hats; further objects are not read.
constexpr int maxAxes = 8;
// These limits match the array sizes in JoystickState, and readState relies on them to stay inside
// those arrays.
constexpr int maxButtons = 128;
constexpr int maxHats = 4;

// A controller's device identifier is SDL's instance id above this base, stable while it is attached.
constexpr DeviceGuid joystickGuidBase = 0x100000000ULL;

// The base lies above 32 bits, so no controller can share the keyboard's identifier, which fits in
// 32. Instance 3 becomes 0x100000003. The unsigned cast keeps a negative id from borrowing from
// the base: -1 gives 0x1FFFFFFFF.
DeviceGuid joystickGuid(SDL_JoystickID instance) {
    return joystickGuidBase + static_cast<std::uint32_t>(instance);
}

// A foreground device follows the window it was bound to: it reads while that window has the
// keyboard focus. A device bound to no SDL window has no window another program's could be in front
// of, so it always reads.
bool windowHasFocus(window::WindowHandle window) {
    SDL_Window* own = window::sdl::SdlWindow::sdlWindowOfLive(window);
    return own == nullptr || SDL_GetKeyboardFocus() == own;
}

// Lists axes, then buttons, then hats, each numbered by its SDL index, so Button 3 has the type
// 0x304. readState builds axis types from the same index, which is how a range set by object type
// reaches the right axis. SDL answers a negative count on error, and the loop then adds nothing.
std::vector<DeviceObject> objectsOf(SDL_Joystick* joystick) {
    std::vector<DeviceObject> objects;
    const int axes = std::min(SDL_JoystickNumAxes(joystick), maxAxes);
    for (int i = 0; i < axes; ++i) {
        objects.push_back({objectType(DIDFT_ABSAXIS, i), u"Axis " + fromUtf8(std::to_string(i))});
    }
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), maxButtons);
    for (int i = 0; i < buttons; ++i) {
        objects.push_back({objectType(DIDFT_PSHBUTTON, i), u"Button " + fromUtf8(std::to_string(i))});
    }
    const int hats = std::min(SDL_JoystickNumHats(joystick), maxHats);
    for (int i = 0; i < hats; ++i) {
        objects.push_back({objectType(DIDFT_POV, i), u"Hat " + fromUtf8(std::to_string(i))});
    }
    return objects;
}

// Turns SDL's direction bits into hundredths of a degree, so right and down together give 13500.
// The centre, and combinations that are no direction, read as centred.
std::uint32_t povOf(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return POV_CENTERED;
    }
}

// The order of this table decides which field an SDL axis lands in: axis 3 is rx, axis 6 the first
// slider. The axis must be from 0 to 7, as there is no check here; readState keeps to that with
// maxAxes.
std::int32_t& axisField(JoystickState& state, int axis) {
    std::int32_t* const fields[maxAxes] = {&state.x,  &state.y,  &state.z,          &state.rx,
                                           &state.ry, &state.rz, &state.sliders[0], &state.sliders[1]};
    return *fields[axis];
}

// Gives -1 once the controller is gone, since its instance id is then no longer listed.
int deviceIndexOf(DeviceGuid guid) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (joystickGuid(SDL_JoystickGetDeviceInstanceID(i)) == guid) {
            return i;
        }
    }
    return -1;
}

// The first attached joystick of the kind, -1 when there is none.
int deviceIndexOfKind(const SDL_JoystickGUID& kind) {
    // The GUID compared here describes a model of controller, not a single unit. The instance id
    // would not do, because SDL gives a new one at each plugging in.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        const SDL_JoystickGUID candidate = SDL_JoystickGetDeviceGUID(i);
        if (SDL_memcmp(candidate.data, kind.data, sizeof kind.data) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

// SDL counts the references to a subsystem. Quitting after a failed start would give back a
// reference that belongs to another holder.
SdlSubsystem::~SdlSubsystem() {
    if (ready_) {
        SDL_QuitSubSystem(flags_);
    }
}

EventWatch::EventWatch(SDL_EventFilter watcher, void* data) : watcher_(watcher), data_(data) {
    SDL_AddEventWatch(watcher_, data_);
}

// Once SDL has removed the watch, no push is still calling it.
EventWatch::~EventWatch() {
    // SDL finds the watch by function and data together, so both must be the values it was added
    // with.
    SDL_DelEventWatch(watcher_, data_);
}

// The result 0 stands for no key code, and watchKeys drops such a press.
KeyCode keyCodeOf(SDL_Scancode scancode) {
    for (const KeyMapping& mapping : keyMappings) {
        if (mapping.scancode == scancode) {
            return mapping.keyCode;
        }
    }
    return 0;
}

// Shifts the raw value to 0 to 65535, then scales it by the width of the range. For -1000 to 1000,
// raw 0 gives 32768 * 2000 / 65535 = 1000, hence 0, and raw 32767 gives 1000. The product can pass
// 32 bits, so the sums are done in 64.
std::int32_t scaleAxis(std::int16_t raw, AxisRange range) {
    const std::int64_t span = static_cast<std::int64_t>(range.max) - range.min;
    const std::int64_t offset = static_cast<std::int64_t>(raw) + 32768;
    return static_cast<std::int32_t>(range.min + offset * span / 65535);
}

SdlKeyboard::SdlKeyboard() : DeviceBase(DataFormat::keyboard, {}) {}

// Key repeats come while the key is held, which the state shows anyway.
int SdlKeyboard::watchKeys(void* keyboard, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
        if (const KeyCode key = keyCodeOf(event->key.keysym.scancode)) {
            static_cast<SdlKeyboard*>(keyboard)->notePress(key);
        }
    }
    // SDL ignores what an event watch returns, so this does not filter the event.
    return 0;
}

bool SdlKeyboard::hasFocus() const {
    return windowHasFocus(cooperativeWindow());
}

void SdlKeyboard::readState(KeyboardState& state) {
    int count = 0;
    // The array belongs to SDL and must not be freed; it changes as events are pumped. Only held
    // keys are written below, and the other bytes keep what the caller put there.
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (const KeyMapping& mapping : keyMappings) {
        if (mapping.scancode < count && keys[mapping.scancode]) {
            state[mapping.keyCode] = KEY_HELD;
        }
    }
}

// The objects are listed from the parameter, because the base is built before joystick_ is set.
// The watch is declared last in the class, so instance_ already has its value when the first event
// can arrive.
SdlJoystick::SdlJoystick(SDL_Joystick* joystick)
    : DeviceBase(DataFormat::joystick2, objectsOf(joystick)), joystick_(joystick),
      kind_(SDL_JoystickGetGUID(joystick)), instance_(SDL_JoystickInstanceID(joystick)) {}

// This body runs before the members are destroyed, so the joystick is closed while subsystem_
// still keeps SDL's joysticks running. The watch is still in place here, but it reads instance_
// and not the closed handle.
SdlJoystick::~SdlJoystick() {
    SDL_JoystickClose(joystick_);
}

int SdlJoystick::watchButtons(void* device, SDL_Event* event) {
    auto* joystick = static_cast<SdlJoystick*>(device);
    // The watch sees the events of every open joystick, so others are sorted out by instance id.
    // The id is atomic because reattach may change it while another thread pushes an event.
    if (event->type == SDL_JOYBUTTONDOWN && event->jbutton.which == joystick->instance_.load()) {
        joystick->notePress(event->jbutton.button);
    }
    return 0;
}

bool SdlJoystick::hasFocus() const {
    return windowHasFocus(cooperativeWindow());
}

Result SdlJoystick::refresh() {
    SDL_JoystickUpdate();
    return DI_OK;
}

bool SdlJoystick::isAttached() const {
    return SDL_JoystickGetAttached(joystick_) == SDL_TRUE;
}

bool SdlJoystick::reattach() {
    // Lets SDL notice newly plugged devices before the search.
    SDL_JoystickUpdate();
    const int index = deviceIndexOfKind(kind_);
    SDL_Joystick* replugged = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!replugged) {
        return false;
    }
    // The old handle is given up only once the new one is open, so a failed attempt leaves
    // joystick_ usable for the next isAttached.
    SDL_JoystickClose(joystick_);
    joystick_ = replugged;
    // The replugged pad has a new instance id; without this line watchButtons would ignore its
    // presses.
    instance_ = SDL_JoystickInstanceID(replugged);
    return true;
}

void SdlJoystick::readState(JoystickState& state) {
    // The counts are taken from the current handle, which reattach may have replaced. Fields
    // beyond them are left as they came in.
    const int axes = std::min(SDL_JoystickNumAxes(joystick_), maxAxes);
    for (int i = 0; i < axes; ++i) {
        axisField(state, i) =
            scaleAxis(SDL_JoystickGetAxis(joystick_, i), axisRange(objectType(DIDFT_ABSAXIS, i)));
    }
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), maxButtons);
    for (int i = 0; i < buttons; ++i) {
        state.buttons[static_cast<std::size_t>(i)] = SDL_JoystickGetButton(joystick_, i) ? KEY_HELD : 0;
    }
    const int hats = std::min(SDL_JoystickNumHats(joystick_), maxHats);
    for (int i = 0; i < hats; ++i) {
        state.pov[static_cast<std::size_t>(i)] = povOf(SDL_JoystickGetHat(joystick_, i));
    }
}

Result SdlDirectInput::enumDevices(std::uint32_t deviceClass,
                                   const std::function<bool(const DeviceInstance&)>& callback,
                                   std::uint32_t) {
    if (deviceClass == DI8DEVCLASS_ALL || deviceClass == DI8DEVCLASS_KEYBOARD) {
        if (callback({GUID_SysKeyboard, DI8DEVCLASS_KEYBOARD, u"Keyboard"}) == DIENUM_STOP) {
            return DI_OK;
        }
    }
    // The keyboard has been offered by now, so it is found even when SDL's joysticks failed to
    // start. A class that matches nothing still counts as a success.
    if (!subsystem_.ready() || (deviceClass != DI8DEVCLASS_ALL && deviceClass != DI8DEVCLASS_GAMECTRL)) {
        return DI_OK;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // SDL may have no name for a controller and answer null.
        const char* name = SDL_JoystickNameForIndex(i);
        const DeviceInstance instance{joystickGuid(SDL_JoystickGetDeviceInstanceID(i)), DI8DEVCLASS_GAMECTRL,
                                      fromUtf8(name ? name : "")};
        if (callback(instance) == DIENUM_STOP) {
            break;
        }
    }
    return DI_OK;
}

Result SdlDirectInput::createDevice(DeviceGuid guid, std::unique_ptr<Device>& device) {
    if (guid == GUID_SysKeyboard) {
        device = std::make_unique<SdlKeyboard>();
        return DI_OK;
    }
    // An identifier from an earlier enumeration may be out of date. An unplugged controller ends
    // in the same failure as an unknown one, with device left unchanged.
    const int index = subsystem_.ready() ? deviceIndexOf(guid) : -1;
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!joystick) {
        return DIERR_DEVICENOTREG;
    }
    // From here the device owns the open joystick and closes it when destroyed.
    device = std::make_unique<SdlJoystick>(joystick);
    return DI_OK;
}

Result SdlInputService::createDirectInput(std::unique_ptr<DirectInput>& input) {
    input = std::make_unique<SdlDirectInput>();
    return DI_OK;
}

} // namespace platform::input::sdl

// The one service is built at the first call and shared by later ones.
template <> platform::input::InputService& platform::Backend<platform::input::InputService>::real() {
    static input::sdl::SdlInputService service;
    return service;
}
