/*
 * Keeps a meter's value and the pixel lengths of the bars that show it, and animates those lengths
 * for the life gauge. A length is units times pixelsPerUnit: with a maximum of 100 the full 138
 * pixels make 1.38 a unit, so a value of 50 is 69 pixels. setValue calls the virtual sub or add,
 * which is how LifeGauge starts its animations, and updateDelayed then moves them on frame by
 * frame. The value itself changes at once; only the bars lag behind it.
 */
#include "game/action/gauge.h"

#include "game/action/centre_origin.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>

namespace vesk::action::cmp {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

namespace {

constexpr int barHeight = 13;

} // namespace

// ---- Gauge ----

Gauge::Gauge(int value, int maximum)
    : MeterComponent(value, maximum), shownValue(value),
      pixelsPerUnit(static_cast<float>(fullWidth) / static_cast<float>(maximum)),
      barLength(pixelsPerUnit * static_cast<float>(value)) {}

Gauge::~Gauge() = default;

// The target is brought into range first: a value that the meter clamps (a life below 0) would
// otherwise differ from the shown value every frame and restart the delayed bar for ever.
void Gauge::setValue(int target) {
    const int reachable = std::clamp(target, minimum, maximum);
    if (shownValue > reachable) {
        sub(shownValue - reachable);
    } else if (shownValue < reachable) {
        add(reachable - shownValue);
    }
}

void Gauge::sub(int n) {
    MeterComponent::sub(n);
    matchBarToValue();
}

void Gauge::add(int n) {
    MeterComponent::add(n);
    matchBarToValue();
}

void Gauge::fill() {
    // Written directly instead of through add, which in a LifeGauge would start a rise.
    value = maximum;
    matchBarToValue();
    timer = 0;
    phase = PHASE_IDLE;
}

void Gauge::matchBarToValue() {
    shownValue = value;
    barLength = pixelsPerUnit * static_cast<float>(value);
}

void Gauge::drawBar(DirectGraphics* graphics, Texture* texture) {
    drawLength(graphics, texture ? texture : barTexture.get(), barLength, true);
}

void Gauge::drawBarNow(DirectGraphics* graphics, Texture* texture) {
    drawLength(graphics, texture ? texture : barTexture.get(), barLength, false);
}

void Gauge::drawLength(DirectGraphics* graphics, Texture* texture, float length, bool queued) const {
    if (!visible || !texture) {
        return;
    }
    const CentreOrigin topLeft(*graphics, false);
    if (queued) {
        // The solid textures are one pixel wide, so the horizontal scale is also the width in
        // pixels.
        graphics->queueTexture(texture, x, y, length, 1.0f);
    } else {
        graphics->drawTexture(texture, x, y, length, 1.0f);
    }
}

void Gauge::setBarColour(platform::gfx::Device& device, std::uint32_t argb) {
    barTexture = solidBar(device, argb);
}

std::unique_ptr<Texture> Gauge::solidBar(platform::gfx::Device& device, std::uint32_t argb) {
    auto bar = std::make_unique<Texture>();
    bar->createSolid(device, 1, barHeight, argb);
    return bar;
}

// ---- TwinGauge ----

TwinGauge::TwinGauge(int value, int maximum) : Gauge(value, maximum), delayedLength(barLength) {}

TwinGauge::~TwinGauge() = default;

void TwinGauge::draw(DirectGraphics* graphics) {
    // The delayed bar goes first, so that the front bar covers it and only the part beyond the
    // front bar shows.
    drawLength(graphics, delayedTexture.get(), delayedLength, true);
    drawLength(graphics, barTexture.get(), barLength, true);
}

void TwinGauge::drawNow(DirectGraphics* graphics) {
    drawLength(graphics, delayedTexture.get(), delayedLength, false);
    drawLength(graphics, barTexture.get(), barLength, false);
}

void TwinGauge::fill() {
    Gauge::fill();
    delayedLength = barLength;
}

void TwinGauge::setDelayedColour(platform::gfx::Device& device, std::uint32_t argb) {
    delayedTexture = solidBar(device, argb);
}

// ---- LifeGauge ----

LifeGauge::LifeGauge(int value, int maximum) : TwinGauge(value, maximum) {}

LifeGauge::~LifeGauge() = default;

void LifeGauge::sub(int n) {
    // drain raises the timer after setting the length, so the bar stands at delayedFrom - (timer -
    // 1). After a drain from 100 has shown 100, 99 and 98, the timer is 3 and the new start is 98.
    // The limit at 0 covers a hit before the first drain step.
    if (phase == PHASE_DRAINING) {
        // The drain goes on later from where the delayed bar stands now, not from where it began.
        delayedFrom -= std::max(timer - 1, 0);
    } else if (delayedFrom < 0 && phase != PHASE_WAITING) {
        delayedFrom = value;
    }
    Gauge::sub(n);
    phase = PHASE_WAITING;
    // A further hit during the wait starts the wait again but keeps the first delayedFrom, so the
    // hits drain as one loss.
    timer = 0;
}

void LifeGauge::add(int n) {
    // Taken before the meter changes, as the point the rise starts from. Gauge::add is passed over
    // because it would set the front bar to its final length at once; shownValue still follows
    // now, or setValue would add the same gain again next frame.
    delayedFrom = value;
    MeterComponent::add(n);
    shownValue = value;
    phase = PHASE_RISING;
}

void LifeGauge::fill() {
    TwinGauge::fill();
    // sub records a new start only when this is negative, so an old one left here would be used
    // for the next loss.
    delayedFrom = -1;
}

void LifeGauge::updateDelayed() {
    switch (phase) {
    case PHASE_WAITING:
        wait();
        break;
    case PHASE_DRAINING:
        drain();
        break;
    case PHASE_RISING:
        rise();
        break;
    default:
        break;
    }
}

void LifeGauge::wait() {
    timer = timer > 1000000 ? 0 : timer + 1;
    if (timer == waitFrames) {
        timer = 0;
        phase = PHASE_DRAINING;
    }
}

void LifeGauge::drain() {
    delayedLength = pixelsPerUnit * static_cast<float>(delayedFrom - timer);
    ++timer;
    // A loss from 100 to 97 takes three steps: the first two set the length for 100 and 99, and
    // the third raises the timer to 3 and puts the bar straight at 97.
    if (timer >= delayedFrom - value) {
        // Where the drain meets the front bar; a delayed bar that started below it ends there too.
        delayedLength = pixelsPerUnit * static_cast<float>(value);
        settle();
    }
}

void LifeGauge::rise() {
    delayedFrom += riseStep;
    // Only positions below the value are shown as they are, so the rise can't overshoot: from 50
    // to 55 it goes 52, 54, and then 56 is replaced by 55.
    if (delayedFrom < value) {
        barLength = pixelsPerUnit * static_cast<float>(delayedFrom);
        delayedLength = barLength;
        return;
    }
    barLength = pixelsPerUnit * static_cast<float>(value);
    delayedLength = barLength;
    settle();
}

void LifeGauge::settle() {
    phase = PHASE_IDLE;
    timer = 0;
    delayedFrom = -1;
}

// ---- SkillGauge ----

SkillGauge::SkillGauge(int value, int maximum) : TwinGauge(value, maximum) {}

SkillGauge::~SkillGauge() = default;

Texture* SkillGauge::shownTexture() const {
    // The delayed texture serves here as the low colour, so setDelayedColour has to be called as
    // well, or the bar vanishes at 30 and below. Both colours use barLength.
    return value > lowValue ? barTexture.get() : delayedTexture.get();
}

void SkillGauge::draw(DirectGraphics* graphics) {
    drawLength(graphics, shownTexture(), barLength, true);
}

void SkillGauge::drawNow(DirectGraphics* graphics) {
    drawLength(graphics, shownTexture(), barLength, false);
}

} // namespace vesk::action::cmp
