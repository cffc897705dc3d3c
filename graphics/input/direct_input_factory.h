// DirectInputFactory: creates DirectInput and the one input device of the run, the first game
// controller when it can be set up and the keyboard otherwise, and owns them.
#pragma once

#include "foundation/pointer_list.h"
#include "graphics/input/input_interface.h"

#include <memory>

namespace zolt::dxt::event {

class DirectInputFactory {
public:
    DirectInputFactory() = default;
    ~DirectInputFactory();
    DirectInputFactory(const DirectInputFactory&) = delete;
    DirectInputFactory& operator=(const DirectInputFactory&) = delete;

    // Creates DirectInput; a failure is reported in an error box and answers false.
    bool setup();
    // The first game controller, else the keyboard. When neither can be set up, or DirectInput was
    // not created, a device that reads nothing. The factory keeps the device.
    InputInterface* createInputInterface(platform::window::WindowHandle* window);

    // Whether a missing controller is reported in the pad warning box (off unless set).
    void setShowPadMessage(bool show) { showPadMessage_ = show; }

private:
    std::unique_ptr<InputInterface> createJoystick(platform::window::WindowHandle* window);
    std::unique_ptr<InputInterface> createKeyboard(platform::window::WindowHandle* window);

    bool showPadMessage_ = false;
    std::unique_ptr<platform::input::DirectInput> input_;
    util::PointerList<InputInterface> devices_;
};

} // namespace zolt::dxt::event
