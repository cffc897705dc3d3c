// kova::adv::effect::ShiftEffect: the base of the full-screen transitions, which cover the screen with
// one colour or uncover it by queuing blocks and strips of a stretched 1 × 1 texture.
#pragma once

#include "adventure/effects/i_effect.h"
#include "graphics/draw/color.h"
#include "graphics/draw/direct_graphics.h"
#include "platform/gfx/device.h"

#include <cstdint>

namespace kova::adv::effect {

class ShiftEffect : public IEffect {
public:
    // Makes a 1 × 1 texture of the colour, owned by the effect, and draws with it.
    virtual void prepare(platform::gfx::Device& device, const zolt::dxt::Color& fill);
    virtual void setColor(const zolt::dxt::Color& newColour);
    // One frame; advance makes the effect jump to its end. True once it has finished.
    virtual bool update(bool advance) = 0;
    // Queues this frame's picture as sprites; nothing without a texture.
    virtual void draw(zolt::dxt::DirectGraphics& graphics) = 0;

    // The screen size in pixels (negative sizes count as 0).
    void setSize(int screenWidth, int screenHeight);
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const zolt::dxt::Color& getColor() const { return colour; }
    bool isFinished() const { return finished; }

protected:
    explicit ShiftEffect(bool in);

    // The end test most transitions share: progress moves by step towards the limit and stops there;
    // advance puts it there at once.
    bool finishAt(int limit, int step, bool advance);

    int sizeAlong(bool vertical) const { return vertical ? height : width; }
    int sizeAcross(bool vertical) const { return vertical ? width : height; }
    // A block of the full colour, thickness pixels along the motion and the whole screen across it.
    void queueBlock(zolt::dxt::DirectGraphics& graphics, bool vertical, int u, int thickness) const;
    // A line one pixel thick in the colour's red, green and blue with its own alpha.
    void queueStrip(zolt::dxt::DirectGraphics& graphics, bool vertical, int u, int alpha) const;
    void queueRect(zolt::dxt::DirectGraphics& graphics, int x, int y, int rectWidth, int rectHeight,
                   std::uint32_t argb) const;
    // The alpha of strip k of a soft edge of n strips, rising from 0.
    static int rampAlpha(int k, int n) { return 255 * k / n; }

    int width = 0;
    int height = 0;
    zolt::dxt::Color colour;
};

// The step of the wipes and fades and the band width of the blinds and streams when none is given.
inline constexpr int DEFAULT_SHIFT_STEP = 25;
inline constexpr int DEFAULT_BAND = 30;

// value when it is positive, else the fallback.
inline int positiveOr(int value, int fallback) {
    return value > 0 ? value : fallback;
}

} // namespace kova::adv::effect
