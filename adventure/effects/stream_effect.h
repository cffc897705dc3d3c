// kova::adv::effect::StreamEffect: staggered bands of colour, each one frame behind the last, that grow
// to cover the screen ("out") or shrink away ("in").
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class StreamEffect : public ShiftEffect {
public:
    // A band of 0 or less takes the default of 30, a step of 0 or less 1.
    StreamEffect(bool in, bool vertical, bool reverse, int band, int step);

    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // The band width plus one frame per band across the motion: the last band's head start.
    int limit() const;
    bool isVertical() const { return vertical; }
    bool isReverse() const { return reverse; }
    int getBand() const { return band; }
    int getStep() const { return step; }

private:
    bool vertical;
    bool reverse;
    int band;
    int step;
};

} // namespace kova::adv::effect
