// vesk::action::obj::EvilSpirit: a spirit that floats upward, is drawn toward the receiver when it is
// near, and shrinks while the soaking receiver drains its power.
#pragma once

#include "game/objects/action_object.h"
#include "graphics/draw/draw_particles.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class EvilSpirit : public ActionObject {
public:
    // Within this distance the receiver draws the spirit toward itself.
    static constexpr std::int32_t REACH = 300;

    EvilSpirit();

    // Rises a pixel every second frame and carries its emitter along; true once its power is spent.
    bool update() override;
    // The spirit's picture, queued at its scale; the emitter's particles are not drawn here.
    bool draw(zolt::dxt::DirectGraphics& graphics) override;
    // Moves toward the target, faster the nearer it is, and snaps onto each axis it reaches.
    virtual void homeTo(std::int32_t targetX, std::int32_t targetY);
    // Loads the spirits' pictures into the texture cache of the spirit's manager.
    static void loadTextures(platform::gfx::Device& device, EvilSpirit& spirit);

    std::int32_t power = 0;
    std::int32_t heading = 0;
    std::int32_t riseCounter = 0;
    float scale = 1.0f;
    std::unique_ptr<zolt::dxt::material::TextureState> spiritSprite;
    std::unique_ptr<zolt::dxt::material::TextureState> secondSprite;
    std::unique_ptr<zolt::dxt::effect2D::DrawParticles> emitter;
};

} // namespace vesk::action::obj
