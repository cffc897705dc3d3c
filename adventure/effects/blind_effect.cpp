/*
 * Draws blinds from one progress value that grows up to the band width; the bars of a frame share
 * one thickness, so they all close or vanish together.
 */
#include "adventure/effects/blind_effect.h"

namespace kova::adv::effect {

namespace {
constexpr int BLIND_STEP = 1;
constexpr int CROSS_BLIND_STEP = 2;
} // namespace

BlindEffect::BlindEffect(bool in, bool vertical, bool reverse, int band, int step)
    : ShiftEffect(in), vertical(vertical), reverse(reverse), band(positiveOr(band, DEFAULT_BAND)),
      step(positiveOr(step, BLIND_STEP)) {}

bool BlindEffect::update(bool advance) {
    return finishAt(band, step, advance);
}

void BlindEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    // The extra bar covers the remainder: a size of 640 with bands of 30 gives 21 whole bars and
    // one for the last 10 pixels.
    const int bars = sizeAlong(vertical) / band + 1;
    for (int d = 0; d < bars; ++d) {
        queueBar(graphics, vertical, d);
    }
}

void BlindEffect::queueBar(zolt::dxt::DirectGraphics& graphics, bool alongY, int d) const {
    if (in) {
        queueBlock(graphics, alongY, reverse ? d * band + progress : d * band, band - progress);
    } else {
        queueBlock(graphics, alongY, reverse ? (d + 1) * band - progress : d * band, progress);
    }
}

// The step is settled before the base class sees it, so the default of 2 wins over the base's 1.
CrossBlindEffect::CrossBlindEffect(bool in, bool reverse, int band, int step)
    : BlindEffect(in, false, reverse, band, positiveOr(step, CROSS_BLIND_STEP)) {}

void CrossBlindEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    const int bars = width / band + 1;
    for (int d = 0; d < bars; ++d) {
        queueBar(graphics, false, d);
        queueBar(graphics, true, d);
    }
}

} // namespace kova::adv::effect
