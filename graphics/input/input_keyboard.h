// zolt::dxt::event::InputKeyboard: the keyboard as the input device, its keys mapped onto the input word.
#pragma once

#include "graphics/input/input_repeat.h"

#include <memory>

namespace zolt::dxt::event {

class InputKeyboard : public InputRepeat {
public:
    InputKeyboard() = default;
    ~InputKeyboard() override;
    InputKeyboard(const InputKeyboard&) = delete;
    InputKeyboard& operator=(const InputKeyboard&) = delete;

    // Each failure is reported in an error box captioned "InputKeyboard.setup()" and answers false;
    // the keyboard then reads nothing.
    bool setup(platform::input::DirectInput* input, platform::window::WindowHandle* window) override;
    // 0 when the device cannot be read (it is then acquired again) or was never set up.
    int poll() override;

protected:
    void beginFrame() override;

private:
    bool refuse(const char16_t* text);

    std::unique_ptr<platform::input::Device> device_;
};

} // namespace zolt::dxt::event
