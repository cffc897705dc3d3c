/*
 * Steps progress through the offset table and counts a round down each time it wraps, which keeps
 * draw's index within 0 to 7.
 */
#include "adventure/effects/shake_direct_effect.h"

namespace kova::adv::effect {

ShakeDirectEffect::ShakeDirectEffect(int amplitude, int cycles)
    : DirectEffect(false), amplitude(amplitude), cycles(cycles) {
    setEndless(cycles < 0);
}

bool ShakeDirectEffect::update(bool) {
    progress += 1;
    if (progress >= PATTERN_LENGTH) {
        progress = 0;
        if (cycles > 0) {
            cycles -= 1;
        }
    }
    // Two cycles are done on the 16th update; a count of 0 or less is done on the first.
    return cycles <= 0;
}

void ShakeDirectEffect::draw(zolt::dxt::DirectGraphics& graphics, int x, int y) {
    if (texture) {
        graphics.queueTexture(texture, x + amplitude * dx[progress], y + amplitude * dy[progress]);
    }
}

} // namespace kova::adv::effect
