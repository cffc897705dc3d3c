// The sprite object: draws a rectangle of a texture scaled, flipped by a negative scale, rotated about
// a centre, translated, with its colour and alpha modulated, alpha-blended over the target.
#pragma once

#include "platform/gfx/resources.h"

namespace platform::gfx {

class Sprite {
public:
    virtual ~Sprite() = default;
    virtual Result begin() = 0;
    // A point p of the source rectangle (relative to its top-left) lands at
    // R(S·p − centre) + centre + translation, S the scaling, R the rotation by `rotation` radians
    // (clockwise on screen, y downwards). Null pointers stand for the whole texture, scale (1, 1),
    // centre (0, 0) and translation (0, 0).
    virtual Result draw(Texture* texture, const Rect* source, const Vector2* scaling, const Vector2* centre,
                        float rotation, const Vector2* translation, std::uint32_t colour) = 0;
    virtual Result end() = 0;
    virtual Result onLostDevice() = 0;
    virtual Result onResetDevice() = 0;
};

} // namespace platform::gfx
