// vesk::action::obj::HitRect: a rectangle of an object (an anchor offset and edges around the anchor),
// written for an object facing left, and the same rectangle placed in the world.
#pragma once

#include <cstdint>

namespace vesk::action::obj {

// A rectangle placed in the world: an anchor in map pixels and edges relative to it.
struct WorldRect {
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    std::int32_t leftEdge() const { return ax + left; }
    std::int32_t rightEdge() const { return ax + right; }
    std::int32_t topEdge() const { return ay + top; }
    std::int32_t bottomEdge() const { return ay + bottom; }
};

struct HitRect {
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    // Facing right mirrors the x offset and swaps the horizontal edges to (-right, -left); vertical
    // values are never mirrored.
    HitRect mirrored(bool facingRight) const {
        if (!facingRight) {
            return *this;
        }
        return {-xOffset, yOffset, -right, -left, top, bottom};
    }
    // The rectangle of an object at (x, y) with the given facing.
    WorldRect placed(std::int32_t x, std::int32_t y, bool facingRight) const {
        const HitRect m = mirrored(facingRight);
        return {x + m.xOffset, y + m.yOffset, m.left, m.right, m.top, m.bottom};
    }
};

} // namespace vesk::action::obj
