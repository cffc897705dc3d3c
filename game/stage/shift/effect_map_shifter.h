// vesk::action::stage::shift::EffectMapShifter: a map change under a screen transition: one effect
// covers the screen, the maps switch while it is covered, a second effect uncovers it.
#pragma once

#include "adventure/effects/shift_effect.h"
#include "game/stage/shift/shifter.h"

#include <memory>

namespace vesk::action::stage::shift {

class EffectMapShifter final : public Shifter {
public:
    EffectMapShifter(Map* from, Map* to, std::unique_ptr<kova::adv::effect::ShiftEffect> revealing,
                     std::unique_ptr<kova::adv::effect::ShiftEffect> covering);

    // Hands the covering effect to the scene.
    void start(SceneLink* link) override;
    // True on the frame the cover has finished: the revealing effect then goes to the scene.
    bool update() override;
    // Nothing: the scene draws the current map and the effect itself.
    void draw(zolt::dxt::DirectGraphics&) override {}

    // The scene's layer deletes each effect once it is replaced or has revealed, so the shifter reads
    // the cover only while the layer holds it and the reveal only as long as it is still there.
    bool isCoverFinished() const { return revealStarted; }
    bool areBothFinished() const;

private:
    kova::adv::effect::ShiftEffect* layerEffect() const;

    std::unique_ptr<kova::adv::effect::ShiftEffect> revealing;
    std::unique_ptr<kova::adv::effect::ShiftEffect> covering;
    kova::adv::effect::ShiftEffect* startedReveal = nullptr;
    bool revealStarted = false;
};

} // namespace vesk::action::stage::shift
