/*
 * Runs one transition at a time on a texture the layer owns and lends out. setEffect prepares the
 * overlay's alpha and the flags, update steps the effect, and takeTransition and restoreTransition
 * carry a running effect from one layer to another. init and setSize come first, since setSize
 * does not reach an effect already set.
 */
#include "adventure/effects/effect_layer.h"

#include <utility>

namespace kova::adv::effect {

using zolt::dxt::material::Texture;

namespace {
constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
constexpr int OPAQUE = 255;
} // namespace

EffectLayer::EffectLayer() = default;

EffectLayer::~EffectLayer() = default;

void EffectLayer::init(platform::gfx::Device& device) {
    auto made = std::make_unique<Texture>();
    made->createSolid(device, 1, 1, OPAQUE_WHITE);
    overlayTexture = std::move(made);
    // The assignment above destroyed the old texture, so a running effect must be pointed at the
    // new one.
    if (effect) {
        effect->setTexture(overlayTexture.get());
    }
}

void EffectLayer::setSize(int screenWidth, int screenHeight) {
    width = screenWidth;
    height = screenHeight;
}

void EffectLayer::setEffect(std::unique_ptr<ShiftEffect> next) {
    effect = std::move(next);
    firstFrame = false;
    deleteWhenDone = false;
    if (!effect) {
        return;
    }
    effect->setTexture(overlayTexture.get());
    effect->setSize(width, height);
    deleteWhenDone = effect->isIn();
    // A cover starts from nothing, a reveal from the covered screen.
    setOverlayAlpha(effect->isIn() ? OPAQUE : 0);
    firstFrame = true;
}

bool EffectLayer::update(bool advance) {
    if (!effect) {
        return true;
    }
    // This update leaves progress and alpha alone, so the starting state lasts for one draw.
    if (firstFrame) {
        firstFrame = false;
        return false;
    }
    if (holdSkip) {
        advance = false;
    }
    // Replaces the starting alpha, 0 for a cover, which a curtain or stream does not change
    // itself; a fade writes its own in update.
    setOverlayAlpha(OPAQUE);
    if (!effect->update(advance)) {
        return false;
    }
    if (deleteWhenDone) {
        effect.reset();
    }
    return true;
}

TransitionRecord EffectLayer::takeTransition() {
    if (effect) {
        effect->setTexture(nullptr);
    }
    TransitionRecord record{std::move(effect), overlayTexture ? overlayTexture->getAlpha() : OPAQUE,
                            deleteWhenDone, firstFrame, holdSkip};
    deleteWhenDone = false;
    firstFrame = false;
    return record;
}

void EffectLayer::restoreTransition(TransitionRecord record) {
    effect = std::move(record.effect);
    deleteWhenDone = record.deleteWhenDone;
    firstFrame = record.firstFrame;
    holdSkip = record.holdSkip;
    if (effect) {
        effect->setTexture(overlayTexture.get());
        effect->setSize(width, height);
        // A new overlay is opaque, so without this a half-done fade would be drawn at full
        // strength until its next update.
        setOverlayAlpha(record.overlayAlpha);
    }
}

void EffectLayer::setOverlayAlpha(int alpha) {
    if (overlayTexture) {
        overlayTexture->setAlpha(alpha);
    }
}

} // namespace kova::adv::effect
