// vesk::action::obj::AttackEffect and ExpandEffect: what a hit leaves on the stage, a flash that grows
// and fades over 15 frames.
#pragma once

#include "game/objects/action_object.h"

#include <cstdint>
#include <memory>

namespace zolt::sound {
class ISound;
}

namespace vesk::action::obj {

class AttackEffect : public ActionObject {
public:
    AttackEffect();

    // Counts the frame, then runs the class's own step.
    bool update() override;
    // True when the effect is finished.
    virtual bool behave() = 0;
    // Takes a private state on the picture's texture: the flash goes on for its frames after the
    // attack and the attacker are gone, and fades on its own beside other flashes of the same picture.
    void setImage(const zolt::dxt::material::TextureState* picture);
    // The effect's own picture; null without one.
    zolt::dxt::material::TextureState* getImage() const { return image.get(); }

    std::int32_t frameCounter = 0;
    // The attack's hit sound, kept with the effect; the effect never plays it.
    zolt::sound::ISound* effectSound = nullptr;

private:
    std::unique_ptr<zolt::dxt::material::TextureState> image;
};

// Additive blending of the hit flashes' queued quads.
inline constexpr int EXPAND_BLEND_MODE = 0xAAAAAD;

class ExpandEffect : public AttackEffect {
public:
    ExpandEffect(std::int32_t alpha, std::int32_t alphaStep, float scale, float scaleStep)
        : alpha(alpha), alphaStep(alphaStep), scale(scale), scaleStep(scaleStep) {}

    // Fades and grows; finished at its 15th update.
    bool behave() override;
    // Queues the image additively at the screen position, mirrored by the facing.
    bool draw(zolt::dxt::DirectGraphics& graphics) override;

    std::int32_t alpha;
    std::int32_t alphaStep;
    float scale;
    float scaleStep;
};

} // namespace vesk::action::obj
