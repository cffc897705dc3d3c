/*
 * Derives the bands from progress alone: a covering band grows by a pixel per unit of progress, an
 * uncovering one shrinks by as much, and each later band lags by one.
 */
#include "adventure/effects/stream_effect.h"

namespace kova::adv::effect {

namespace {
constexpr int STREAM_STEP = 1;
} // namespace

StreamEffect::StreamEffect(bool in, bool vertical, bool reverse, int band, int step)
    : ShiftEffect(in), vertical(vertical), reverse(reverse), band(positiveOr(band, DEFAULT_BAND)),
      step(positiveOr(step, STREAM_STEP)) {}

int StreamEffect::limit() const {
    return band + sizeAcross(vertical) / band;
}

bool StreamEffect::update(bool advance) {
    return finishAt(limit(), step, advance);
}

void StreamEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    const int along = sizeAlong(vertical);
    if (in) {
        // The extra band matters in reverse: at 800 pixels and band 30, band 26 starts at 20 and
        // only band 27, at -10, covers the near edge.
        const int last = along / band + 1;
        for (int e = 0; e <= last; ++e) {
            const int thickness = band + e - progress;
            if (thickness >= 1) {
                queueBlock(graphics, vertical, reverse ? along - e * band - progress : e * band + progress,
                           thickness);
            }
        }
        return;
    }
    // Band i has no thickness until progress passes i; at progress 10, band 9 is one pixel thick.
    for (int i = 0; i <= progress; ++i) {
        queueBlock(graphics, vertical, reverse ? along - band * i - progress : band * i, progress - i);
    }
}

} // namespace kova::adv::effect
