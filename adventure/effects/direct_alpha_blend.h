// kova::adv::effect::DirectAlphaBlend: a picture faded in or out by an alpha ramp of a step a frame.
#pragma once

#include "adventure/effects/direct_effect.h"

namespace kova::adv::effect {

class DirectAlphaBlend : public DirectEffect {
public:
    // A step below 1 takes the default of 13.
    DirectAlphaBlend(bool in, int step);

    // Writes the ramp's alpha into the picture's texture, where it stays after the effect.
    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics, int x, int y) override;

    int getStep() const { return step; }

private:
    int step;
};

} // namespace kova::adv::effect
