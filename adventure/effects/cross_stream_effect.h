// kova::adv::effect::CrossStreamEffect: staggered columns and rows at once; the rows follow a finer
// progress scaled by the screen's aspect so that both directions end together.
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class CrossStreamEffect : public ShiftEffect {
public:
    // A band of 0 or less takes the default of 30, a step of 0 or less 1.
    CrossStreamEffect(bool in, bool reverse, int band, int step);

    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // The band width plus one frame per band down the screen.
    int limit() const;
    float getFineProgress() const { return fineProgress; }
    bool isReverse() const { return reverse; }
    int getBand() const { return band; }
    int getStep() const { return step; }

private:
    bool emptyScreen() const { return width <= 0 || height <= 0; }
    void drawRevealing(zolt::dxt::DirectGraphics& graphics) const;
    void drawCovering(zolt::dxt::DirectGraphics& graphics) const;

    bool reverse;
    int band;
    int step;
    float fineProgress = 0.0f;
};

} // namespace kova::adv::effect
