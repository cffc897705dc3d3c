// The stand-in's logo: a full-screen picture that fades in from black, holds and fades out to black,
// at the game's pace (a step of 5 per frame: 52 frames in, 61 held, 52 out), drawn with the sprite
// object of the platform's graphics device.
#pragma once

#include "platform/gfx/device.h"

#include <memory>
#include <string>

namespace e2e::standin {

class LogoShow {
public:
    // Loads the picture file and makes the black fade texture; false with the reason in `error`.
    bool create(platform::gfx::Device& device, const std::string& picturePath, std::string& error);
    // One frame of the fade; after the fade-out the screen stays black.
    void update();
    void draw(platform::gfx::Sprite& sprite, float width, float height);

private:
    // How opaque the black cover is now, 0 to 255.
    int coverAlpha() const;

    enum class State { fadingIn, holding, fadingOut, done };
    State state_ = State::fadingIn;
    int counter_ = 0;
    std::unique_ptr<platform::gfx::Texture> picture_;
    std::unique_ptr<platform::gfx::Texture> black_;
    float pictureWidth_ = 1.0f;
    float pictureHeight_ = 1.0f;
};

} // namespace e2e::standin
