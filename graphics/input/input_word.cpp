/*
 * Classifies input-word values by their bits, without keeping any state.
 */
#include "graphics/input/input_word.h"

#include "platform/system/debug_output.h"
#include "platform/unicode.h"

#include <cstdint>
#include <string>

namespace zolt::dxt::event {

int getDirectionBits(int word) {
    const int directions = word & (INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT);
    platform::system::debugOutput().write(platform::fromUtf8("key = " + std::to_string(directions) + "\n"));
    return directions;
}

bool isDirection(int value) {
    return value == INPUT_UP || value == INPUT_DOWN || value == INPUT_LEFT || value == INPUT_RIGHT;
}

bool isSingleBit(int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Subtracting 1 flips the lowest set bit and those below it: 0x40 & 0x3F is 0, while 0x50 &
    // 0x4F leaves 0x40. Unsigned arithmetic keeps the sign bit a valid input.
    return bits != 0 && (bits & (bits - 1)) == 0;
}

bool isButtonBit(int value) {
    // Combined directions pass too, for example 0x5 for up and left.
    return value != 0 && value != -1 && !isDirection(value);
}

} // namespace zolt::dxt::event
