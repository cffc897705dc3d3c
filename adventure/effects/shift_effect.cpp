/*
 * Gives the transitions their shared progress step and their drawing calls. Blocks and strips turn
 * a position along the motion into a screen rectangle and end in queueRect, which queues the
 * texture stretched to that size with the given colour.
 */
#include "adventure/effects/shift_effect.h"

#include <algorithm>

namespace kova::adv::effect {

using zolt::dxt::Color;
using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

ShiftEffect::ShiftEffect(bool in) : IEffect(in) {}

void ShiftEffect::prepare(platform::gfx::Device& device, const Color& fill) {
    auto made = std::make_unique<Texture>();
    // The fill goes only into the texture; the blocks and strips take their colour from setColor.
    made->createSolid(device, 1, 1, fill.toARGB());
    ownTexture(std::move(made));
}

void ShiftEffect::setColor(const Color& newColour) {
    colour = newColour;
}

void ShiftEffect::setSize(int screenWidth, int screenHeight) {
    width = std::max(screenWidth, 0);
    height = std::max(screenHeight, 0);
}

bool ShiftEffect::finishAt(int limit, int step, bool advance) {
    if (progress < limit) {
        progress += step;
    }
    // With limit 420 and step 25, 16 updates give 400 and the 17th is cut from 425 to 420. The
    // step must be positive, or progress would not get there without advance.
    if (advance || progress > limit) {
        progress = limit;
    }
    finished = progress >= limit;
    return finished;
}

void ShiftEffect::queueBlock(DirectGraphics& graphics, bool vertical, int u, int thickness) const {
    const std::uint32_t argb = colour.toARGB();
    if (vertical) {
        queueRect(graphics, 0, u, width, thickness, argb);
    } else {
        queueRect(graphics, u, 0, thickness, height, argb);
    }
}

void ShiftEffect::queueStrip(DirectGraphics& graphics, bool vertical, int u, int alpha) const {
    // The alpha must lie within 0 to 255, since higher bits are shifted out: 256 would become 0.
    const std::uint32_t argb = static_cast<std::uint32_t>(alpha) << 24 | (colour.toARGB() & 0x00FFFFFFu);
    if (vertical) {
        queueRect(graphics, 0, u, width, 1, argb);
    } else {
        queueRect(graphics, u, 0, 1, height, argb);
    }
}

void ShiftEffect::queueRect(DirectGraphics& graphics, int x, int y, int rectWidth, int rectHeight,
                            std::uint32_t argb) const {
    if (!texture) {
        return;
    }
    graphics.queueTexture(texture, x, y, static_cast<float>(rectWidth), static_cast<float>(rectHeight), 0, 0,
                          argb);
}

} // namespace kova::adv::effect
