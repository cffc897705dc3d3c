// kova::adv::cmp::ADVComponent: the base of the adventure engine's display components (background,
// talk area, characters, sentences) and of the game's talk window: a visible flag, a position and the
// scene's screen size.
#pragma once

#include "graphics/draw/direct_graphics.h"

namespace kova::adv::cmp {

class ADVComponent {
public:
    ADVComponent() = default;
    ADVComponent(const ADVComponent&) = delete;
    ADVComponent& operator=(const ADVComponent&) = delete;
    virtual ~ADVComponent() = default;

    virtual void draw(zolt::dxt::DirectGraphics& graphics) = 0;

    // The scene's back-buffer size, given after the component is built.
    void setScreenSize(int width, int height) {
        screenWidth = width;
        screenHeight = height;
    }

    // The scene draws the component only while this is set.
    bool visible = true;
    // The top-left corner in screen pixels.
    int x = 0;
    int y = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};

} // namespace kova::adv::cmp
