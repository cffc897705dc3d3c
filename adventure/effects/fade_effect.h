// kova::adv::effect::FadeEffect: the whole screen in one colour whose opacity rises ("out") or falls
// ("in") by a step a frame.
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class FadeEffect : public ShiftEffect {
public:
    // A step of 0 or less takes the default of 25.
    FadeEffect(int step, bool in);

    // Sets the texture's alpha from the progress as well.
    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    int getStep() const { return step; }

private:
    int step;
};

} // namespace kova::adv::effect
