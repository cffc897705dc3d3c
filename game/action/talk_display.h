// vesk::action::cmp::TalkDisplay: the action stage's talk window, a picture near the bottom of the
// screen on the adventure engine's component base.
#pragma once

#include "adventure/components/adv_component.h"
#include "graphics/draw/texture.h"

#include <memory>

namespace vesk::action::cmp {

class TalkDisplay : public kova::adv::cmp::ADVComponent {
public:
    // Visible at (0, 0) on a screen of that size, without a picture.
    TalkDisplay(int screenWidth, int screenHeight);
    ~TalkDisplay() override;

    // The picture queued with its top-left at (x, y); nothing without one.
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // "image/talk_area.ztx" at alpha 200, its top-left at x 0 and y = screen height - half the
    // picture's height - 10.
    void load(platform::gfx::Device& device);

    zolt::dxt::material::Texture* getTalkTexture() const { return talkTexture.get(); }

private:
    std::unique_ptr<zolt::dxt::material::Texture> talkTexture;
};

} // namespace vesk::action::cmp
