// The effect tests' world: the recording graphics device with a draw context, a 1 × 1 white texture to
// draw with, and what a flush of the sprite queue drew, read back as rectangles.
#pragma once

#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/texture.h"
#include "platform/gfx/test/recording_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace kova::adv::effect::test {

// One queued element: its top-left corner, its size (the scale of the 1 × 1 texture) and colour.
struct Element {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t argb = 0;

    bool operator==(const Element&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Element& element) {
    return out << "(" << element.x << ", " << element.y << ") " << element.width << " x " << element.height
               << " #" << std::hex << element.argb << std::dec;
}

inline constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

class EffectFixture : public ::testing::Test {
protected:
    EffectFixture() { overlay.createSolid(device, 1, 1, 0xFFFFFFFFu); }

    // Queues what the effect draws now, flushes the queue and reads back the sprites it drew.
    template <class Effect> std::vector<Element> drawn(Effect& effect) {
        effect.draw(graphics);
        return flushed();
    }
    template <class Effect> std::vector<Element> drawnAt(Effect& effect, int x, int y) {
        effect.draw(graphics, x, y);
        return flushed();
    }
    std::vector<Element> flushed() {
        const std::size_t queued = graphics.queuedSprites();
        graphics.flushSprites();
        std::vector<Element> elements;
        for (const auto& sprite : device.spriteDraws()) {
            elements.push_back({static_cast<int>(sprite.translation.x),
                                static_cast<int>(sprite.translation.y), static_cast<int>(sprite.scaling.x),
                                static_cast<int>(sprite.scaling.y), sprite.colour});
        }
        device.clearDraws();
        EXPECT_EQ(elements.size(), queued);
        return elements;
    }

    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    zolt::dxt::DirectGraphics graphics{&device};
    zolt::dxt::material::Texture overlay;
};

} // namespace kova::adv::effect::test
