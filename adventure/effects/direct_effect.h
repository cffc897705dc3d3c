// kova::adv::effect::DirectEffect: the base of the effects on one picture (a standing character or the
// background), which draw the picture in place of its plain draw.
#pragma once

#include "adventure/effects/i_effect.h"
#include "graphics/draw/direct_graphics.h"

namespace kova::adv::effect {

class DirectEffect : public IEffect {
public:
    // One frame; true once done.
    virtual bool update(bool advance) = 0;
    // Queues the picture at the given position.
    virtual void draw(zolt::dxt::DirectGraphics& graphics, int x, int y) = 0;

    // An endless effect reports done at once and keeps running until its display removes it.
    bool isEndless() const { return finished; }
    void setEndless(bool endless) { finished = endless; }

protected:
    explicit DirectEffect(bool in) : IEffect(in) {}
};

} // namespace kova::adv::effect
