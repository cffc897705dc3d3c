/*
 * Asks a lost device for acquisition once before the loop and up to three times in it, and drops
 * the final result.
 */
#include "graphics/input/device_recovery.h"

namespace zolt::dxt::event {

void reacquire(platform::input::Device& device) {
    platform::input::Result result = device.acquire();
    for (int attempt = 1; result == platform::input::DIERR_INPUTLOST && attempt < MAX_ACQUIRE_ATTEMPTS;
         ++attempt) {
        result = device.acquire();
    }
}

} // namespace zolt::dxt::event
