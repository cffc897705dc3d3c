// vesk::action::ActionHud and PartsBanner: the heads-up display and the banners of the action stage
// as the action scene runs them, made of the display parts: the gauges in their frame, the combo
// counter, the skill background and the talk window; a banner that fades in, holds and fades out.
#pragma once

#include "game/action/action_parts.h"
#include "game/action/alpha_parts.h"
#include "game/action/combo_display.h"
#include "game/action/flower_gauge.h"
#include "game/action/gauge.h"
#include "game/action/gauge_display.h"
#include "game/action/skill_background.h"
#include "game/action/talk_display.h"

#include <memory>
#include <string>

namespace vesk::action {

class ActionHud final : public SceneHud {
public:
    static constexpr std::uint32_t lifeColour = 0xFFFFFF00;
    static constexpr std::uint32_t lifeDelayedColour = 0xFFFF0000;
    static constexpr std::uint32_t skillColour = 0xFF00FF00;
    static constexpr std::uint32_t skillLowColour = 0xFFFFA500;

    // The gauges take their maxima from the objects' player when the display loads.
    explicit ActionHud(const SceneObjects& objects);

    // Every picture, and gauges sized to the player's life and skill; a player without life or skill
    // (or no player) gets no gauge for it, which the meter could not hold.
    void load(platform::gfx::Device& device) override;
    void update(std::int32_t life, std::int32_t skill, std::int32_t soak, std::int32_t combo) override;
    // True without a life gauge.
    bool isLifeShownEmpty() const override;
    void fill() override;
    void drawBackground(zolt::dxt::DirectGraphics& graphics) override;
    void draw(zolt::dxt::DirectGraphics& graphics) override;
    void selectSkillBackground(std::int32_t index) override;

    cmp::LifeGauge* getLifeGauge() const { return lifeGauge.get(); }
    cmp::SkillGauge* getSkillGauge() const { return skillGauge.get(); }
    cmp::FlowerGauge* getFlowerGauge() const { return flowerGauge.get(); }
    cmp::GaugeDisplay* getGaugeDisplay() const { return gaugeDisplay.get(); }
    cmp::ComboDisplay* getComboDisplay() const { return comboDisplay.get(); }
    cmp::SkillBackground* getSkillBackground() const { return skillBackground.get(); }
    cmp::TalkDisplay* getTalkDisplay() const { return talkDisplay.get(); }

private:
    void buildGauges(platform::gfx::Device& device);

    const SceneObjects& objects;
    std::unique_ptr<cmp::LifeGauge> lifeGauge;
    std::unique_ptr<cmp::SkillGauge> skillGauge;
    std::unique_ptr<cmp::FlowerGauge> flowerGauge;
    std::unique_ptr<cmp::GaugeDisplay> gaugeDisplay;
    std::unique_ptr<cmp::ComboDisplay> comboDisplay;
    std::unique_ptr<cmp::SkillBackground> skillBackground;
    std::unique_ptr<cmp::TalkDisplay> talkDisplay;
};

class PartsBanner final : public SceneBanner {
public:
    explicit PartsBanner(const BannerSpec& spec);

    // The banner's picture, transparent until the banner starts.
    void load(platform::gfx::Device& device) override;
    void start() override { parts.start(); }
    void startFadeOut() override { parts.fadeOut(); }
    bool update() override { return parts.update(); }
    bool isIdle() const override { return parts.isIdle(); }
    void draw(zolt::dxt::DirectGraphics& graphics) override { parts.draw(graphics); }

    const cmp::AlphaParts& getParts() const { return parts; }

private:
    std::u16string image;
    cmp::AlphaParts parts;
};

} // namespace vesk::action
