/*
 * Chooses the program's input device by trying the controller, then the keyboard, then a device
 * that reads nothing, so createInputInterface() does not return null. setup() has to succeed
 * first, since without DirectInput the other two are not even tried.
 */
#include "graphics/input/direct_input_factory.h"

#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "graphics/input/input_joystick.h"
#include "graphics/input/input_keyboard.h"
#include "graphics/input/no_input.h"

#include <string>

namespace zolt::dxt::event {

DirectInputFactory::~DirectInputFactory() {
    // Deletes the devices while input_ is still alive, as the destructor's body runs before the
    // members are destroyed.
    devices_.deleteAll();
}

bool DirectInputFactory::setup() {
    if (platform::input::failed(platform::input::inputService().createDirectInput(input_)) || !input_) {
        input_.reset();
        util::ZMessageBox::error(u"DirectInputFactory.setup()", u"DirectInputデバイスの生成に失敗しました。");
        return false;
    }
    return true;
}

std::unique_ptr<InputInterface> DirectInputFactory::createJoystick(platform::window::WindowHandle* window) {
    auto joystick = std::make_unique<InputJoystick>();
    try {
        // False means that no controller could be created, which is reported only on request.
        // Other failures arrive as exceptions and are shown in any case. Both ways end in null, so
        // that the keyboard gets its turn.
        if (joystick->setup(input_.get(), window)) {
            return joystick;
        }
        if (showPadMessage_) {
            util::ZMessageBox::padNotFound();
        }
    } catch (const excp::Exception& exception) {
        const std::u16string text =
            std::u16string(u"パッド検出中にエラーが起きました:") + exception.getMessage();
        util::ZMessageBox::error(u"DirectInputFactory::createInputInterface()", text.c_str());
    }
    return nullptr;
}

std::unique_ptr<InputInterface> DirectInputFactory::createKeyboard(platform::window::WindowHandle* window) {
    auto keyboard = std::make_unique<InputKeyboard>();
    // No message here, because the keyboard's setup() reports its own failures.
    if (keyboard->setup(input_.get(), window)) {
        return keyboard;
    }
    return nullptr;
}

InputInterface* DirectInputFactory::createInputInterface(platform::window::WindowHandle* window) {
    std::unique_ptr<InputInterface> device;
    if (input_) {
        device = createJoystick(window);
        if (!device) {
            device = createKeyboard(window);
        }
    }
    if (!device) {
        device = std::make_unique<NoInput>();
    }
    InputInterface* created = device.get();
    // The list owns the device from here on, and the caller only borrows it.
    devices_.add(device.release());
    return created;
}

} // namespace zolt::dxt::event
