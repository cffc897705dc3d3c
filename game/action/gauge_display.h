// vesk::action::cmp::GaugeDisplay: the frame picture at the top left of the action screen with the
// life, skill and flower gauges drawn inside it and a cover picture over them.
#pragma once

#include "graphics/gui/texture_component.h"

#include <memory>

namespace vesk::action::cmp {

class FlowerGauge;
class LifeGauge;
class SkillGauge;

class GaugeDisplay : public zolt::dxt::cmp::TextureComponent {
public:
    GaugeDisplay();
    ~GaugeDisplay() override;

    // The frame, the gauges and the cover, queued.
    void draw(zolt::dxt::DirectGraphics* graphics) override;
    // The same drawn at once, inside the caller's sprite pass.
    void drawNow(zolt::dxt::DirectGraphics* graphics) override;

    // The frame "image/gauge_kaya.ztx" and the cover "image/gauge_cover.ztx", without colour key.
    void load(platform::gfx::Device& device);

    zolt::dxt::material::Texture* getCoverTexture() const { return coverTexture.get(); }

    // Nothing is drawn while false.
    bool visible = true;
    // The scene's gauges, not owned; a gauge left null is not drawn.
    LifeGauge* lifeGauge = nullptr;
    SkillGauge* skillGauge = nullptr;
    FlowerGauge* flowerGauge = nullptr;

private:
    void drawAll(zolt::dxt::DirectGraphics* graphics, bool queued);

    std::unique_ptr<zolt::dxt::material::Texture> coverTexture;
};

} // namespace vesk::action::cmp
