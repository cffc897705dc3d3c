// The display parts' tests: the texture tests' world (pictures packed into a temporary directory, the
// recording device) with a draw context on that device and the sprite draws of one pass.
#pragma once

#include "graphics/draw/direct_graphics.h"
#include "tests/graphics/texture_fixture.h"

#include <functional>
#include <vector>

namespace vesk::action::cmp::test {

class DisplayFixture : public zolt::dxt::test::TextureFixture {
protected:
    // The sprite draws made by the call inside a sprite pass, queued ones flushed after it.
    std::vector<platform::gfx::test::SpriteDraw>
    drawsOf(const std::function<void(zolt::dxt::DirectGraphics&)>& draw) {
        device.clearDraws();
        graphics.startSprite();
        draw(graphics);
        graphics.endSprite();
        graphics.flushSprites();
        return device.spriteDraws();
    }

    zolt::dxt::DirectGraphics graphics{&device};
};

// The alpha a sprite draw was made with (opaque white modulated by the texture's alpha).
inline int alphaOf(const platform::gfx::test::SpriteDraw& draw) {
    return static_cast<int>(draw.colour >> 24);
}

} // namespace vesk::action::cmp::test
