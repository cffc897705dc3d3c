/*
 * Steps progress to 255 and keeps the fade's opacity in the texture's alpha, while the colour is
 * queued unchanged.
 */
#include "adventure/effects/fade_effect.h"

#include <algorithm>

namespace kova::adv::effect {

namespace {
constexpr int OPAQUE = 255;
} // namespace

FadeEffect::FadeEffect(int step, bool in) : ShiftEffect(in), step(positiveOr(step, DEFAULT_SHIFT_STEP)) {}

bool FadeEffect::update(bool advance) {
    if (progress < OPAQUE) {
        progress += step;
    }
    // Step 25 gives 250 after ten updates; the 11th overshoots to 275, is cut to 255 and finishes
    // at once.
    if (advance || progress > OPAQUE) {
        progress = OPAQUE;
    }
    finished = progress >= OPAQUE;
    if (texture) {
        texture->setAlpha(std::clamp(in ? OPAQUE - progress : progress, 0, OPAQUE));
    }
    return finished;
}

void FadeEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    if (!texture || texture->getAlpha() <= 0) {
        return;
    }
    queueRect(graphics, 0, 0, width, height, colour.toARGB());
}

} // namespace kova::adv::effect
