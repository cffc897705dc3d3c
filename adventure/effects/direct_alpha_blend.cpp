/*
 * Counts progress from 0 to 255 and writes it, inverted for a fade out, into the texture's alpha;
 * draw then queues the texture and leaves the opacity to that alpha.
 */
#include "adventure/effects/direct_alpha_blend.h"

#include <algorithm>

namespace kova::adv::effect {

namespace {
constexpr int OPAQUE = 255;
constexpr int DEFAULT_BLEND_STEP = 13;
} // namespace

DirectAlphaBlend::DirectAlphaBlend(bool in, int step)
    : DirectEffect(in), step(step < 1 ? DEFAULT_BLEND_STEP : step) {}

// A ramp that overshoots is held at full for one update before it reports done.
bool DirectAlphaBlend::update(bool advance) {
    if (progress < OPAQUE) {
        progress += step;
    }
    bool done = false;
    if (progress == OPAQUE) {
        done = true;
    } else if (advance) {
        progress = OPAQUE;
        done = true;
    } else if (progress > OPAQUE) {
        // With step 13 the 20th update reaches 260 and is cut to 255 here, and the 21st reports
        // done; a step of 51 lands on 255 and is done in its 5th.
        progress = OPAQUE;
    }
    if (texture) {
        texture->setAlpha(std::clamp(in ? progress : OPAQUE - progress, 0, OPAQUE));
    }
    return done;
}

void DirectAlphaBlend::draw(zolt::dxt::DirectGraphics& graphics, int x, int y) {
    if (texture) {
        graphics.queueTexture(texture, x, y);
    }
}

} // namespace kova::adv::effect
