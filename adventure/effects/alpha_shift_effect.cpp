/*
 * Draws a wipe as one block as long as the screen, with a ramp of strips one pixel apart along its
 * moving edge; update() moves progress towards limit(), and draw() derives all positions from it.
 */
#include "adventure/effects/alpha_shift_effect.h"

namespace kova::adv::effect {

AlphaShiftEffect::AlphaShiftEffect(bool in, bool vertical, int step, bool reverse)
    : ShiftEffect(in), vertical(vertical), reverse(reverse), step(positiveOr(step, DEFAULT_SHIFT_STEP)) {}

// A size of 640 gives 640 + 128 = 768.
int AlphaShiftEffect::limit() const {
    const int along = sizeAlong(vertical);
    return along + along / 5;
}

bool AlphaShiftEffect::update(bool advance) {
    return finishAt(limit(), step, advance);
}

void AlphaShiftEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    const int along = sizeAlong(vertical);
    const int strips = along / 5 + 1;
    for (int k = 0; k < strips; ++k) {
        const int rising = rampAlpha(k, strips);
        if (in) {
            queueStrip(graphics, vertical, reverse ? along + k - progress : progress + k - strips,
                       reverse ? 255 - rising : rising);
        } else {
            queueStrip(graphics, vertical, reverse ? along + strips - progress - k : progress - k,
                       reverse ? 255 - rising : rising);
        }
    }
    int blockAt = 0;
    if (in) {
        blockAt = reverse ? -progress : progress;
    } else {
        // Covering forwards at progress 768 with 129 strips, the block starts at 768 - 640 - 129 +
        // 1 = 0 and so fills the screen.
        blockAt = reverse ? along + strips - progress + 1 : progress - along - strips + 1;
    }
    queueBlock(graphics, vertical, blockAt, along);
}

} // namespace kova::adv::effect
