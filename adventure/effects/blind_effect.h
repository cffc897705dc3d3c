// kova::adv::effect::BlindEffect and CrossBlindEffect: blinds, bars of colour one band apart that
// grow to cover the screen ("out") or shrink away ("in"); the crossed blinds run columns and rows at once.
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class BlindEffect : public ShiftEffect {
public:
    // A band of 0 or less takes the default of 30, a step of 0 or less 1. vertical stacks the bars
    // from top to bottom; reverse grows them from their far side.
    BlindEffect(bool in, bool vertical, bool reverse, int band, int step);

    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    bool isVertical() const { return vertical; }
    bool isReverse() const { return reverse; }
    int getBand() const { return band; }
    int getStep() const { return step; }

protected:
    // Bar d along the given axis at this frame.
    void queueBar(zolt::dxt::DirectGraphics& graphics, bool alongY, int d) const;

    bool vertical;
    bool reverse;
    int band;
    int step;
};

class CrossBlindEffect : public BlindEffect {
public:
    // A band of 0 or less takes the default of 30, a step of 0 or less 2.
    CrossBlindEffect(bool in, bool reverse, int band, int step);

    // For every band a column and then a row; the rows run as far as the columns do.
    void draw(zolt::dxt::DirectGraphics& graphics) override;
};

} // namespace kova::adv::effect
