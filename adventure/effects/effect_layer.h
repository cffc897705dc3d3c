// kova::adv::effect::EffectLayer: the holder of the one full-screen transition running over a scene.
// It lends the transition its white overlay texture and the screen size, runs it once a frame, and
// keeps a finished cover so that the screen stays covered until the next transition; its owner draws it.
#pragma once

#include "adventure/effects/shift_effect.h"
#include "graphics/draw/texture.h"
#include "platform/gfx/device.h"

#include <memory>

namespace kova::adv::effect {

// The transition a layer runs, without the overlay texture it borrows, and the layer's flags for it.
struct TransitionRecord {
    std::unique_ptr<ShiftEffect> effect;
    // The alpha the transition left in the overlay, which some transitions draw with.
    int overlayAlpha = 255;
    bool deleteWhenDone = false;
    bool firstFrame = false;
    bool holdSkip = false;
};

class EffectLayer {
public:
    // No texture, no effect, every flag clear.
    EffectLayer();
    EffectLayer(const EffectLayer&) = delete;
    EffectLayer& operator=(const EffectLayer&) = delete;
    ~EffectLayer();

    // Makes a new 1 × 1 opaque white overlay texture in place of the old one.
    void init(platform::gfx::Device& device);
    // The screen size handed to every effect set afterwards.
    void setSize(int screenWidth, int screenHeight);
    // Replaces (and deletes) the current effect; the new one, whose colour the caller has set, draws
    // with the overlay texture and is first drawn once in its starting state. Null leaves no effect.
    void setEffect(std::unique_ptr<ShiftEffect> next);
    // One frame of the current effect; true when there is none or it has finished. A finished reveal
    // is deleted, a finished cover stays and goes on drawing.
    bool update(bool advance);

    // Takes the current effect and its flags; the layer is left without an effect.
    TransitionRecord takeTransition();
    // Runs a taken transition on from where it was, drawing with this layer's overlay and size.
    void restoreTransition(TransitionRecord record);

    // The current effect for its owner to draw, or null; valid until the next setEffect, the update
    // that ends a reveal, or the layer's end.
    ShiftEffect* getEffect() const { return effect.get(); }
    zolt::dxt::material::Texture* getOverlayTexture() const { return overlayTexture.get(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool isDeleteWhenDone() const { return deleteWhenDone; }
    bool isFirstFrame() const { return firstFrame; }

    // While set, the effect is updated without advance, so that a held button cannot skip it.
    bool holdSkip = false;

private:
    void setOverlayAlpha(int alpha);

    bool deleteWhenDone = false;
    bool firstFrame = false;
    int width = 0;
    int height = 0;
    std::unique_ptr<zolt::dxt::material::Texture> overlayTexture;
    // Declared after the texture it borrows, so that it is deleted first.
    std::unique_ptr<ShiftEffect> effect;
};

} // namespace kova::adv::effect
