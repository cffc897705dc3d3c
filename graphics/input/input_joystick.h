// zolt::dxt::event::InputJoystick: the first attached game controller as the input device, its
// stick and first ten buttons mapped onto the input word.
#pragma once

#include "graphics/input/input_repeat.h"

#include <memory>

namespace zolt::dxt::event {

class InputJoystick : public InputRepeat {
public:
    InputJoystick() = default;
    ~InputJoystick() override;
    InputJoystick(const InputJoystick&) = delete;
    InputJoystick& operator=(const InputJoystick&) = delete;

    // False when no controller is attached; a failure of DirectInput while setting up the controller
    // throws zolt::excp::CanNotConnectException. Either way the joystick then reads nothing.
    bool setup(platform::input::DirectInput* input, platform::window::WindowHandle* window) override;
    // 0 when the device cannot be read (it is then acquired again) or was never set up.
    int poll() override;

protected:
    void beginFrame() override;

private:
    bool createFirstAttached();
    bool setAxisRanges();
    [[noreturn]] void refuse(const char16_t* text);

    platform::input::DirectInput* input_ = nullptr;
    std::unique_ptr<platform::input::Device> device_;
};

} // namespace zolt::dxt::event
