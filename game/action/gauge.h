// vesk::action::cmp::Gauge and its bars: the life gauge (a front bar over a delayed bar that drains
// after a wait) and the skill gauge (one bar that changes colour when low), drawn from solid textures.
#pragma once

#include "graphics/draw/texture.h"
#include "graphics/gui/meter_component.h"

#include <cstdint>
#include <memory>

namespace vesk::action::cmp {

class Gauge : public zolt::dxt::cmp::MeterComponent {
public:
    // The delayed bar's phases.
    static constexpr int PHASE_IDLE = 0;
    static constexpr int PHASE_WAITING = 1;
    static constexpr int PHASE_RISING = 2;
    static constexpr int PHASE_DRAINING = 4;

    // Refused by the meter as it refuses them: a maximum ≤ 0, a value outside 0..maximum.
    Gauge(int value, int maximum);
    ~Gauge() override;

    // Moves the value to the target (brought into 0..maximum) through sub or add.
    virtual void setValue(int target);
    virtual void sub(int n);
    virtual void add(int n);
    // The front bar in the given texture (the bar texture when null), queued or at once.
    virtual void drawBar(zolt::dxt::DirectGraphics* graphics, zolt::dxt::material::Texture* texture);
    virtual void drawBarNow(zolt::dxt::DirectGraphics* graphics, zolt::dxt::material::Texture* texture);
    // Full at once, without animation: the value, the shown value and every bar at the maximum.
    virtual void fill();

    // A solid 1 × 13 texture of the colour, owned by the gauge, in place of the bar texture.
    void setBarColour(platform::gfx::Device& device, std::uint32_t argb);

    int getShownValue() const { return shownValue; }
    int getPhase() const { return phase; }
    float getBarLength() const { return barLength; }
    zolt::dxt::material::Texture* getBarTexture() const { return barTexture.get(); }

    bool visible = true;
    std::int32_t x = 0;
    std::int32_t y = 0;

protected:
    // The front bar at the value's length.
    void matchBarToValue();
    // The bar drawn with its top-left at (x, y), `length` wide, the centre origin off for the call.
    void drawLength(zolt::dxt::DirectGraphics* graphics, zolt::dxt::material::Texture* texture, float length,
                    bool queued) const;
    static std::unique_ptr<zolt::dxt::material::Texture> solidBar(platform::gfx::Device& device,
                                                                  std::uint32_t argb);

    std::int32_t fullWidth = 138;
    std::int32_t shownValue;
    std::int32_t timer = 0;
    float pixelsPerUnit;
    float barLength;
    std::int32_t phase = PHASE_IDLE;
    std::unique_ptr<zolt::dxt::material::Texture> barTexture;
};

// A gauge of two bars: the delayed bar behind, the front bar over it.
class TwinGauge : public Gauge {
public:
    TwinGauge(int value, int maximum);
    ~TwinGauge() override;

    void draw(zolt::dxt::DirectGraphics* graphics) override;
    void drawNow(zolt::dxt::DirectGraphics* graphics) override;
    void fill() override;

    // A solid 1 × 13 texture of the colour, owned by the gauge, in place of the delayed texture.
    void setDelayedColour(platform::gfx::Device& device, std::uint32_t argb);

    float getDelayedLength() const { return delayedLength; }
    zolt::dxt::material::Texture* getDelayedTexture() const { return delayedTexture.get(); }

protected:
    float delayedLength;
    std::unique_ptr<zolt::dxt::material::Texture> delayedTexture;
};

// The player's life: a loss drops the front bar at once and the delayed bar drains after a wait of
// 30 frames, one unit a frame; a gain raises both bars together, two units a frame.
class LifeGauge : public TwinGauge {
public:
    static constexpr int waitFrames = 30;
    static constexpr int riseStep = 2;

    LifeGauge(int value, int maximum);
    ~LifeGauge() override;

    void sub(int n) override;
    void add(int n) override;
    void fill() override;
    // One frame of the delayed bar; the scene calls it every play frame after setValue.
    void updateDelayed();

    // The value where the delayed bar starts; -1 when none.
    int getDelayedFrom() const { return delayedFrom; }

private:
    void wait();
    void drain();
    void rise();
    void settle();

    std::int32_t delayedFrom = -1;
};

// The skill: one bar, in the second (low) colour while the value is 30 or less.
class SkillGauge : public TwinGauge {
public:
    static constexpr int lowValue = 30;

    SkillGauge(int value, int maximum);
    ~SkillGauge() override;

    void draw(zolt::dxt::DirectGraphics* graphics) override;
    void drawNow(zolt::dxt::DirectGraphics* graphics) override;

    // The texture the bar shows now.
    zolt::dxt::material::Texture* shownTexture() const;
};

} // namespace vesk::action::cmp
