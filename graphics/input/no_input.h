// zolt::dxt::event::NoInput: the device handed out when no input device can be set up; it reads
// nothing, so every bit stays released and the program runs on without input.
#pragma once

#include "graphics/input/input_repeat.h"

namespace zolt::dxt::event {

class NoInput final : public InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return false; }
    int poll() override { return 0; }
};

} // namespace zolt::dxt::event
