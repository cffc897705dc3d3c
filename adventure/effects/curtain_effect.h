// kova::adv::effect::CurtainEffect: two halves of colour, each led by a soft edge, that close from both
// edges towards the centre line ("out") or open from it towards the edges ("in").
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class CurtainEffect : public ShiftEffect {
public:
    // A step of 0 or less takes the default of 25; vertical moves the halves along y.
    CurtainEffect(bool in, bool vertical, int step);

    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // The progress at which the curtain ends: half the screen along the motion plus the soft edge.
    int limit() const;
    bool isVertical() const { return vertical; }
    int getStep() const { return step; }

private:
    void drawOpening(zolt::dxt::DirectGraphics& graphics, int strips, int half) const;
    void drawClosing(zolt::dxt::DirectGraphics& graphics, int along, int strips, int half) const;

    bool vertical;
    int step;
};

} // namespace kova::adv::effect
