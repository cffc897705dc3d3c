/*
 * Holds one input-word mask per button number and starts with each button standing for its own
 * bit. Reads and writes both pass the range check in indexOf().
 */
#include "graphics/input/button_data.h"

#include "foundation/exceptions.h"

#include <cstdint>

namespace zolt::dxt::event {

ButtonData::ButtonData() {
    for (int n = 1; n <= BUTTON_COUNT; ++n) {
        masks_[indexOf(n)] = buttonBit(n);
    }
}

std::size_t ButtonData::indexOf(int n) {
    if (n < 1 || n > BUTTON_COUNT) {
        // Subtracts in 64 bits, because n - 1 would overflow for the smallest int.
        throw excp::ArrayIndexOutOfBoundsException(static_cast<int>(static_cast<std::int64_t>(n) - 1));
    }
    return static_cast<std::size_t>(n - 1);
}

int ButtonData::get(int n) const {
    return masks_[indexOf(n)];
}

void ButtonData::set(int n, int mask) {
    masks_[indexOf(n)] = mask;
}

} // namespace zolt::dxt::event
