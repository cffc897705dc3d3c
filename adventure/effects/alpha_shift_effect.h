// kova::adv::effect::AlphaShiftEffect: a soft-edged wipe: a block of colour pushed over the screen (or
// pulled off it) from one edge, with a ramp of strips from transparent to opaque at its moving edge.
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class AlphaShiftEffect : public ShiftEffect {
public:
    // A step of 0 or less takes the default of 25. vertical moves along y; reverse starts at the bottom
    // or right.
    AlphaShiftEffect(bool in, bool vertical, int step, bool reverse);

    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // The progress at which the wipe ends: the screen size along the motion plus its ramp.
    int limit() const;
    bool isVertical() const { return vertical; }
    bool isReverse() const { return reverse; }
    int getStep() const { return step; }

private:
    bool vertical;
    bool reverse;
    int step;
};

} // namespace kova::adv::effect
