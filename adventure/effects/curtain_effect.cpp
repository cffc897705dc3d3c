/*
 * Moves two mirrored halves of colour, each a solid block with a row of one-pixel strips fading at
 * its front. update hands limit to finishAt, which steps progress, and draw derives the positions
 * from progress. The screen size must be set first, because limit and draw both depend on it.
 */
#include "adventure/effects/curtain_effect.h"

namespace kova::adv::effect {

CurtainEffect::CurtainEffect(bool in, bool vertical, int step)
    : ShiftEffect(in), vertical(vertical), step(positiveOr(step, DEFAULT_SHIFT_STEP)) {}

int CurtainEffect::limit() const {
    const int along = sizeAlong(vertical);
    // At 600 pixels this is 120 + 300 = 420, which a step of 25 reaches on the 17th update.
    return along / 5 + along / 2;
}

bool CurtainEffect::update(bool advance) {
    return finishAt(limit(), step, advance);
}

void CurtainEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    const int along = sizeAlong(vertical);
    if (in) {
        drawOpening(graphics, along / 5, along / 2);
    } else {
        drawClosing(graphics, along, along / 5, along / 2);
    }
}

// Half A runs from the centre line towards the far edge, half B towards the near one.
void CurtainEffect::drawOpening(zolt::dxt::DirectGraphics& graphics, int strips, int half) const {
    // A size below 5 gives no strips, so rampAlpha never divides by 0.
    for (int k = 0; k < strips; ++k) {
        queueStrip(graphics, vertical, progress + k + half - strips, rampAlpha(k, strips));
    }
    queueBlock(graphics, vertical, half + progress, half);
    for (int k = 0; k < strips; ++k) {
        queueStrip(graphics, vertical, k + half - progress, 255 - rampAlpha(k, strips));
    }
    queueBlock(graphics, vertical, -progress, half);
}

// Half A comes in from the near edge, half B from the far one.
void CurtainEffect::drawClosing(zolt::dxt::DirectGraphics& graphics, int along, int strips, int half) const {
    for (int k = 0; k < strips; ++k) {
        queueStrip(graphics, vertical, progress - k, rampAlpha(k, strips));
    }
    queueBlock(graphics, vertical, progress - strips - half + 1, half);
    for (int k = 0; k < strips; ++k) {
        // Here k counts away from the block, so the ramp is inverted: 255 beside the block,
        // falling outwards.
        queueStrip(graphics, vertical, along + strips - progress - k, 255 - rampAlpha(k, strips));
    }
    queueBlock(graphics, vertical, along + strips - progress + 1, half);
}

} // namespace kova::adv::effect
