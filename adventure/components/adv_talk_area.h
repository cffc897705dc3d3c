// kova::adv::cmp::ADVTalkArea: the semi-transparent window at the bottom of the adventure screen in
// which sentences are shown, with an optional face picture at its top-left corner; it fades in and out.
#pragma once

#include "adventure/components/adv_component.h"
#include "graphics/draw/texture.h"

#include <memory>

namespace kova::adv::cmp {

class ADVTalkArea : public ADVComponent {
public:
    // The states of the window.
    static constexpr int CLOSED = 0;
    static constexpr int FADING_IN = 1;
    static constexpr int SHOWN = 2;
    static constexpr int FADING_OUT = 3;

    // The window's alpha once shown, and how much a fade moves each update.
    static constexpr int shownAlpha = 230;
    static constexpr int fadeStep = 10;

    ADVTalkArea();
    ~ADVTalkArea() override;

    // Makes the window picture from "image/talk_area.ztx"; raises what Texture::load raises.
    void load(platform::gfx::Device& device);
    // One frame of a fade; true while no fade is running.
    bool update();
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // Starts a fade in or out from the counter's start.
    void open();
    void close();

    zolt::dxt::material::Texture* getWindow() const { return window.get(); }

    // Set directly by the scene and the statement interpreter.
    int state = CLOSED;
    int fadeCounter = 0;
    // Where the face picture is drawn relative to the window.
    int faceOffsetX = -30;
    int faceOffsetY = -30;
    // The face picture (owned by the scene's face cache), or none.
    zolt::dxt::material::Texture* face = nullptr;

private:
    bool stepFade();

    std::unique_ptr<zolt::dxt::material::Texture> window;
};

} // namespace kova::adv::cmp
