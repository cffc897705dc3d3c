/*
 * Draws the talk window and fades it in or out with a frame counter. Open and close only restart
 * the counter and set the state; update advances it, and draw turns it into the window's alpha.
 * Both fades end in SHOWN, so a closed window differs from an open one by its visible flag alone.
 */
#include "adventure/components/adv_talk_area.h"

#include <algorithm>

namespace kova::adv::cmp {
namespace {

int clampedAlpha(int value) {
    return std::clamp(value, 0, 255);
}

} // namespace

ADVTalkArea::ADVTalkArea() = default;

ADVTalkArea::~ADVTalkArea() = default;

void ADVTalkArea::load(platform::gfx::Device& device) {
    auto loaded = std::make_unique<zolt::dxt::material::Texture>();
    loaded->load(u"image/talk_area.ztx", device);
    // The old window is replaced only after the load has succeeded.
    window = std::move(loaded);
}

void ADVTalkArea::open() {
    fadeCounter = 0;
    state = FADING_IN;
}

void ADVTalkArea::close() {
    fadeCounter = 0;
    state = FADING_OUT;
}

bool ADVTalkArea::update() {
    if (state != FADING_IN && state != FADING_OUT) {
        return true;
    }
    if (!stepFade()) {
        return false;
    }
    if (state == FADING_OUT) {
        visible = false;
    }
    state = SHOWN;
    return true;
}

// Moves the fade on; true once it has run past the shown alpha, the window then at that alpha.
bool ADVTalkArea::stepFade() {
    fadeCounter += fadeStep;
    if (fadeCounter <= shownAlpha) {
        return false;
    }
    fadeCounter = 0;
    if (window) {
        // This also follows a fade-out, because drawing in SHOWN sets no alpha itself and would
        // otherwise reuse the last faded value.
        window->setAlpha(shownAlpha);
    }
    return true;
}

void ADVTalkArea::draw(zolt::dxt::DirectGraphics& graphics) {
    if (!window) {
        return;
    }
    switch (state) {
    case FADING_IN:
        window->setAlpha(clampedAlpha(fadeCounter));
        graphics.queueTexture(window.get(), x, y);
        break;
    case FADING_OUT:
        // Closing mirrors opening: the alpha starts at shownAlpha and falls as the counter rises.
        window->setAlpha(clampedAlpha(shownAlpha - fadeCounter));
        graphics.queueTexture(window.get(), x, y);
        break;
    case SHOWN:
        graphics.queueTexture(window.get(), x, y);
        if (face) {
            graphics.queueTexture(face, x + faceOffsetX, y + faceOffsetY);
        }
        break;
    default:
        break;
    }
}

} // namespace kova::adv::cmp
