/*
 * Ages a hit flash by animCounter. The picture is held apart from the base's sprite, and with no
 * sprite set tickAnimation does not restart the counter every frameDelay ticks, so it can reach
 * EXPAND_FRAMES.
 */
#include "game/objects/attack_effect.h"

#include "graphics/draw/direct_graphics.h"

namespace vesk::action::obj {

namespace {
constexpr std::int32_t FRAME_COUNTER_WRAP = 100000;
constexpr std::int32_t EXPAND_FRAMES = 15;
} // namespace

AttackEffect::AttackEffect() : ActionObject(KIND_EFFECT) {
    frameDelay = 5;
}

bool AttackEffect::update() {
    frameCounter += 1;
    if (frameCounter > FRAME_COUNTER_WRAP) {
        frameCounter = 0;
    }
    return behave();
}

void AttackEffect::setImage(const zolt::dxt::material::TextureState* picture) {
    image = picture ? ownStateOf(picture) : nullptr;
}

bool ExpandEffect::behave() {
    // Started at alpha 255 with step 17 and scale 1.0 with step 0.13333334, the flash reaches
    // alpha 0 and about scale 3 on the 15th update, just as it ends.
    alpha -= alphaStep;
    scale += scaleStep;
    if (zolt::dxt::material::TextureState* picture = getImage()) {
        picture->setAlpha(alpha);
    }
    return animCounter >= EXPAND_FRAMES;
}

bool ExpandEffect::draw(zolt::dxt::DirectGraphics& graphics) {
    zolt::dxt::material::TextureState* picture = getImage();
    if (!picture) {
        return false;
    }
    picture->setFlipH(isFacingRight());
    zolt::dxt::material::Texture* texture = picture->apply();
    if (!texture) {
        return false;
    }
    graphics.queueQuad(texture, 0, screenX, screenY, scale, EXPAND_BLEND_MODE);
    return true;
}

} // namespace vesk::action::obj
