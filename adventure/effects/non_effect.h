// kova::adv::effect::NonEffect: the transition that does nothing: finished at once, draws nothing.
#pragma once

#include "adventure/effects/shift_effect.h"

namespace kova::adv::effect {

class NonEffect : public ShiftEffect {
public:
    explicit NonEffect(bool in);

    bool update(bool advance) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;
};

} // namespace kova::adv::effect
