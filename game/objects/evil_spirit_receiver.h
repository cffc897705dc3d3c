// vesk::action::obj::EvilSpiritReceiver: follows the player and holds the soak gauge that absorbed
// spirits fill; drawn as a glowing power piece once something makes it active.
#pragma once

#include "game/objects/action_object.h"
#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class EvilSpiritReceiver : public ActionObject {
public:
    static constexpr std::int32_t SOAK_GAUGE_MAX = 1000;

    EvilSpiritReceiver() : ActionObject(KIND_RECEIVER) {}

    // Runs the burst counter of an absorption; the receiver is never finished.
    bool update() override;
    // Nothing while its flags are 0; otherwise the piece, queued additively.
    bool draw(zolt::dxt::DirectGraphics& graphics) override;

    // Frame of the burst that an absorption starts; -1 while none runs.
    std::int32_t burstCounter = -1;
    std::int32_t soakGauge = 0;
    std::unique_ptr<zolt::dxt::material::Texture> pieceTexture;
};

} // namespace vesk::action::obj
