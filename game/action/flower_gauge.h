// vesk::action::cmp::FlowerGauge: the soak gauge as a row of flowers, one for every 200 points, the
// next one fading in with the points towards it.
#pragma once

#include "graphics/draw/texture.h"
#include "graphics/gui/meter_component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk::action::cmp {

class FlowerGauge : public zolt::dxt::cmp::MeterComponent {
public:
    static constexpr int pointsPerFlower = 200;

    // Refused by the meter as it refuses them: a maximum ≤ 0, a value outside 0..maximum.
    FlowerGauge(int value, int maximum, float alphaScale);
    ~FlowerGauge() override;

    void draw(zolt::dxt::DirectGraphics* graphics) override;
    void drawNow(zolt::dxt::DirectGraphics* graphics) override;
    // Moves the value to the target (brought into 0..maximum) through sub or add.
    virtual void setValue(int target);
    virtual void sub(int n);
    virtual void add(int n);

    // "image/gauge_flower.ztx" as 128 × 128 cells, each one flower.
    void load(platform::gfx::Device& device);

    // The sheet showing its first cell; null before load.
    zolt::dxt::material::Texture* getFlowerTexture() const {
        return cells.empty() ? nullptr : cells[0].get();
    }
    int getShownValue() const { return shownValue; }

    bool visible = true;
    std::int32_t x = 0;
    std::int32_t y = 0;

private:
    // Every cell is drawn at the same place: each holds its own flower at its own spot.
    void drawFlowers(zolt::dxt::DirectGraphics* graphics, bool queued);
    // The k-th flower's cell (back to the first after the last) at the alpha given.
    void drawCell(zolt::dxt::DirectGraphics* graphics, int flower, int alpha, bool queued);

    std::int32_t shownValue;
    float alphaScale;
    // The sheet once per cell, each showing its own cell: a queued draw takes its texture's cell when
    // the queue is flushed, so one texture stepped through its frames would queue one flower n times.
    std::vector<std::unique_ptr<zolt::dxt::material::Texture>> cells;
};

} // namespace vesk::action::cmp
