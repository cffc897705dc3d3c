// Display parts with nothing to show, which the action scene takes when its parts give none: a display
// whose life gauge never holds the scene back, and a banner that is shown and gone at once.
#pragma once

#include "game/action/action_parts.h"

namespace vesk::action {

class NoHud final : public SceneHud {
public:
    void load(platform::gfx::Device&) override {}
    void update(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    bool isLifeShownEmpty() const override { return true; }
    void fill() override {}
    void drawBackground(zolt::dxt::DirectGraphics&) override {}
    void draw(zolt::dxt::DirectGraphics&) override {}
    void selectSkillBackground(std::int32_t) override {}
};

class NoBanner final : public SceneBanner {
public:
    void load(platform::gfx::Device&) override {}
    void start() override { shown = true; }
    void startFadeOut() override { shown = false; }
    bool update() override { return shown; }
    bool isIdle() const override { return !shown; }
    void draw(zolt::dxt::DirectGraphics&) override {}

private:
    bool shown = false;
};

} // namespace vesk::action
