// vesk::action::cmp::IParts and AlphaParts: the action stage's banners, pictures centred on a point
// that fade in, hold, stay shown until the scene lets them go, and fade out.
#pragma once

#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}

namespace vesk::action::cmp {

class IParts {
public:
    // The banner states.
    static constexpr int IDLE = 1;
    static constexpr int FADING_IN = 2;
    static constexpr int SHOWN = 3;
    static constexpr int HOLDING = 4;
    static constexpr int FADING_OUT = 5;

    IParts(std::int32_t x, std::int32_t y);
    IParts(const IParts&) = delete;
    IParts& operator=(const IParts&) = delete;

    // One frame; true while the part is shown and waits for the scene.
    virtual bool update() = 0;
    // The texture centred on (x, y) at its alpha; nothing while idle or without a texture.
    virtual void draw(zolt::dxt::DirectGraphics& graphics);
    virtual ~IParts();

    // The scene's two moves: from idle into the fade-in, from shown into the fade-out.
    void start() { begin(FADING_IN); }
    void fadeOut() { begin(FADING_OUT); }
    bool isIdle() const { return state == IDLE; }

    zolt::dxt::material::Texture* getTexture() const { return texture.get(); }

    std::int32_t x;
    std::int32_t y;
    std::int32_t counter = 0;
    std::int32_t state = IDLE;

protected:
    void begin(int newState) {
        counter = 0;
        state = newState;
    }

    std::unique_ptr<zolt::dxt::material::Texture> texture;
};

class AlphaParts : public IParts {
public:
    AlphaParts(std::int32_t x, std::int32_t y, std::int32_t fadeInStep, std::int32_t fadeOutStep,
               std::int32_t holdFrames);

    bool update() override;

    // A new texture from the path, without colour key, at alpha 0.
    void load(platform::gfx::Device& device, const char16_t* path);

    std::int32_t fadeInStep;
    std::int32_t fadeOutStep;
    std::int32_t holdFrames;

private:
    void fadeIn();
    void hold();
    void fadeAway();
    void setAlpha(int alpha);
};

} // namespace vesk::action::cmp
