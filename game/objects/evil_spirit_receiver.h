// vesk::action::obj::EvilSpiritReceiver: follows the player and holds the soak gauge that absorbed
// spirits fill; an absorption starts a short burst of rising power pieces.
#pragma once

#include "game/objects/action_object.h"
#include "graphics/draw/particle.h"
#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk::action::obj {

class EvilSpirit;

class EvilSpiritReceiver : public ActionObject {
public:
    static constexpr std::int32_t SOAK_GAUGE_MAX = 1000;

    EvilSpiritReceiver();

    // Runs the burst and its particles; the receiver is never finished.
    bool update() override;
    // Nothing while its flags are 0; otherwise the piece and the burst's particles, queued additively.
    bool draw(zolt::dxt::DirectGraphics& graphics) override;
    // One frame of draining a spirit that sits on the receiver: starts the burst, takes power from the
    // spirit (more from a stronger one) and adds it to the gauge, which stops at its maximum.
    void absorb(EvilSpirit& spirit);

    // Frame of the burst; -1 while none runs.
    std::int32_t burstCounter = -1;
    std::int32_t soakGauge = 0;
    std::unique_ptr<zolt::dxt::material::Texture> pieceTexture;
    std::vector<std::unique_ptr<zolt::dxt::effect2D::Particle>> particles;

private:
    void spawnPiece(std::int32_t atX, std::int32_t atY);
};

} // namespace vesk::action::obj
