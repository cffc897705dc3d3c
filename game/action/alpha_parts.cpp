/*
 * Runs a picture through a fade-in, a hold and a fade-out, one update a frame, on a single
 * counter. That counter is the alpha in the fade-in, a frame count in the hold and the alpha lost
 * so far in the fade-out, so these phases are entered through begin, which zeroes it. The fade-in
 * and the hold move on by themselves, while SHOWN lasts until fadeOut is called.
 */
#include "game/action/alpha_parts.h"

#include "game/action/centre_origin.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>

namespace vesk::action::cmp {

using zolt::dxt::material::Texture;

// ---- IParts ----

IParts::IParts(std::int32_t x, std::int32_t y) : x(x), y(y) {}

IParts::~IParts() = default;

void IParts::draw(zolt::dxt::DirectGraphics& graphics) {
    if (state == IDLE || !texture) {
        return;
    }
    const CentreOrigin centred(graphics, true);
    graphics.drawTexture(texture.get(), x, y);
}

// ---- AlphaParts ----

AlphaParts::AlphaParts(std::int32_t x, std::int32_t y, std::int32_t fadeInStep, std::int32_t fadeOutStep,
                       std::int32_t holdFrames)
    : IParts(x, y), fadeInStep(fadeInStep), fadeOutStep(fadeOutStep), holdFrames(holdFrames) {}

void AlphaParts::load(platform::gfx::Device& device, const char16_t* path) {
    auto loaded = std::make_unique<Texture>();
    loaded->load(path, device);
    loaded->setAlpha(0);
    texture = std::move(loaded);
}

bool AlphaParts::update() {
    switch (state) {
    case FADING_IN:
        fadeIn();
        return false;
    case HOLDING:
        hold();
        return false;
    case SHOWN:
        return true;
    case FADING_OUT:
        fadeAway();
        return false;
    default:
        return false;
    }
}

void AlphaParts::fadeIn() {
    counter += fadeInStep;
    // The step that passes 255 ends the fade: a step of 100 gives 100, 200, then 300, shown as
    // 255. begin has zeroed the counter by then, so the full alpha is written as a constant.
    if (counter > 255) {
        begin(HOLDING);
        setAlpha(255);
    } else {
        setAlpha(counter);
    }
}

// A hold of 0 frames (or less) ends on its first frame instead of never.
void AlphaParts::hold() {
    ++counter;
    if (counter >= holdFrames) {
        begin(SHOWN);
    }
}

void AlphaParts::fadeAway() {
    counter += fadeOutStep;
    if (counter > 255) {
        counter = 255;
        // Set without begin, because the alpha below still comes from the counter: a counter of 0
        // would bring the picture back at full alpha.
        state = IDLE;
    }
    setAlpha(std::clamp(255 - counter, 0, 255));
}

void AlphaParts::setAlpha(int alpha) {
    if (texture) {
        texture->setAlpha(alpha);
    }
}

} // namespace vesk::action::cmp
