/*
 * Reads the keyboard and turns the held keys into the input word through a table of key and bit
 * pairs. setup() creates, configures and acquires the device, and a step that fails discards it
 * again. From then on poll() takes the presence of the device as the sign that it can be read, and
 * gets a lost one back by itself.
 */
#include "graphics/input/input_keyboard.h"

#include "foundation/zmessage_box.h"
#include "graphics/input/device_recovery.h"
#include "graphics/input/input_word.h"

namespace zolt::dxt::event {

using namespace platform::input;

namespace {

struct KeyBinding {
    KeyCode key;
    int bit;
};

// Keys may share a bit: the up arrow and numpad 8 both give INPUT_UP, so the direction lasts until
// both are released.
constexpr KeyBinding keyBindings[] = {
    {DIK_UP, INPUT_UP},          {DIK_NUMPAD8, INPUT_UP},    {DIK_DOWN, INPUT_DOWN},
    {DIK_NUMPAD2, INPUT_DOWN},   {DIK_LEFT, INPUT_LEFT},     {DIK_NUMPAD4, INPUT_LEFT},
    {DIK_RIGHT, INPUT_RIGHT},    {DIK_NUMPAD6, INPUT_RIGHT}, {DIK_Z, INPUT_BUTTON1},
    {DIK_X, INPUT_BUTTON2},      {DIK_C, INPUT_BUTTON3},     {DIK_V, INPUT_BUTTON4},
    {DIK_A, INPUT_BUTTON5},      {DIK_S, INPUT_BUTTON6},     {DIK_RCONTROL, INPUT_BUTTON7},
    {DIK_RETURN, INPUT_BUTTON8}, {DIK_SPACE, INPUT_BUTTON9}, {DIK_ESCAPE, INPUT_BUTTON10},
};

// Foreground access means that the device is lost when the window loses the focus, which poll()
// answers by acquiring it again. The last flag disables the Windows key while the device is
// acquired.
constexpr std::uint32_t keyboardCooperativeLevel = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;

int wordOf(const KeyboardState& keys) {
    int word = 0;
    for (const KeyBinding& binding : keyBindings) {
        if (keys[binding.key] & KEY_HELD) {
            // Bits are combined, so the up arrow with Z gives 0x1 | 0x10 = 0x11, and opposite
            // directions can be set together.
            word |= binding.bit;
        }
    }
    return word;
}

} // namespace

InputKeyboard::~InputKeyboard() {
    if (device_) {
        device_->unacquire();
    }
}

bool InputKeyboard::refuse(const char16_t* text) {
    device_.reset();
    util::ZMessageBox::error(u"InputKeyboard.setup()", text);
    return false;
}

bool InputKeyboard::setup(DirectInput* input, platform::window::WindowHandle* window) {
    if (!input || failed(input->createDevice(GUID_SysKeyboard, device_))) {
        return refuse(u"キーボードデバイスを生成できませんでした。");
    }
    if (!device_) {
        return refuse(u"キーボードが発見されませんでした。");
    }
    if (failed(device_->setDataFormat(c_dfDIKeyboard))) {
        return refuse(u"データフォーマットを設定できませんでした。");
    }
    if (failed(device_->setCooperativeLevel(window ? *window : nullptr, keyboardCooperativeLevel))) {
        return refuse(u"協調レベルの設定に失敗しました。");
    }
    // A failure here is not fatal, since poll() acquires the device again after a failed read.
    device_->acquire();
    return true;
}

void InputKeyboard::beginFrame() {
    if (device_) {
        device_->beginFrame();
    }
}

int InputKeyboard::poll() {
    if (!device_) {
        return 0;
    }
    KeyboardState keys{};
    // Unlike a controller, the keyboard needs no poll() on the device before its state is read.
    if (failed(device_->getDeviceState(keys))) {
        reacquire(*device_);
        return 0;
    }
    return wordOf(keys);
}

} // namespace zolt::dxt::event
