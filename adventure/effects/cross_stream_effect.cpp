/*
 * Draws staggered columns and rows from two counters: the whole-number progress sets positions and
 * sizes, while fineProgress, scaled by height over width, decides when the effect ends and which
 * rows are still queued when revealing. update() advances both and sets both to limit() at the
 * end.
 */
#include "adventure/effects/cross_stream_effect.h"

namespace kova::adv::effect {

namespace {
constexpr int CROSS_STREAM_STEP = 1;
} // namespace

CrossStreamEffect::CrossStreamEffect(bool in, bool reverse, int band, int step)
    : ShiftEffect(in), reverse(reverse), band(positiveOr(band, DEFAULT_BAND)),
      step(positiveOr(step, CROSS_STREAM_STEP)) {}

int CrossStreamEffect::limit() const {
    return band + height / band;
}

// An empty screen has no aspect to scale by (and its fine progress would never move): it ends at once.
bool CrossStreamEffect::update(bool advance) {
    const int end = limit();
    const auto endF = static_cast<float>(end);
    if (fineProgress < endF) {
        progress += step;
        if (!emptyScreen()) {
            // A 640 by 480 screen with step 1 gains 0.75 an update, so an end of 46 is passed at
            // the 62nd.
            fineProgress += static_cast<float>(step) * static_cast<float>(height) / static_cast<float>(width);
        }
    }
    if (advance || emptyScreen() || fineProgress > endF) {
        fineProgress = endF;
        progress = end;
    }
    finished = fineProgress >= endF;
    return finished;
}

void CrossStreamEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    if (in) {
        drawRevealing(graphics);
    } else {
        drawCovering(graphics);
    }
}

void CrossStreamEffect::drawRevealing(zolt::dxt::DirectGraphics& graphics) const {
    const std::uint32_t argb = colour.toARGB();
    for (int e = 0; e <= width / band + 1; ++e) {
        // Each column is gone one unit of progress after its left neighbour: with a band of 30,
        // column 0 at 30 and column 5 at 35.
        const int columnWidth = band + e - progress;
        if (columnWidth >= 1) {
            queueRect(graphics, e * band + progress, 0, columnWidth, height, argb);
        }
    }
    const int fine = static_cast<int>(fineProgress);
    for (int e = 0; e <= height / band + 1; ++e) {
        if (band + e - fine + 1 > 0) {
            queueRect(graphics, 0, e * band + progress, width, band + e - progress, argb);
        }
    }
}

void CrossStreamEffect::drawCovering(zolt::dxt::DirectGraphics& graphics) const {
    const std::uint32_t argb = colour.toARGB();
    for (int i = 0; i <= progress; ++i) {
        // Band i starts i units later than the first; at progress 46 with a band of 30, the row at
        // 450 is 31 thick and reaches past a height of 480.
        const int thickness = progress - i;
        queueRect(graphics, reverse ? width - band * i - progress : band * i, 0, thickness, height, argb);
        queueRect(graphics, 0, reverse ? height - band * i - progress : band * i, width, thickness, argb);
    }
}

} // namespace kova::adv::effect
