// The device states behind each blend mode of the draw context: render states, the light and the
// texture stage states, in the order they are set.
#pragma once

#include "platform/gfx/device.h"

namespace zolt::dxt {

// Sets the states of the mode on the device; an unknown mode sets the opaque states.
void applyBlendStates(platform::gfx::Device& device, int mode);

} // namespace zolt::dxt
