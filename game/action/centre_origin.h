// vesk::action::cmp::CentreOrigin: sets the draw context's centre-origin mode for one display part's
// draw and gives the caller's mode back when the draw ends.
#pragma once

#include "graphics/draw/direct_graphics.h"

namespace vesk::action::cmp {

class CentreOrigin {
public:
    CentreOrigin(zolt::dxt::DirectGraphics& graphics, bool centred)
        : graphics(graphics), saved(graphics.centerOrigin) {
        graphics.centerOrigin = centred;
    }
    CentreOrigin(const CentreOrigin&) = delete;
    CentreOrigin& operator=(const CentreOrigin&) = delete;
    ~CentreOrigin() { graphics.centerOrigin = saved; }

private:
    zolt::dxt::DirectGraphics& graphics;
    bool saved;
};

} // namespace vesk::action::cmp
