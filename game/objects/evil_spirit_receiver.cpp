#include "game/objects/evil_spirit_receiver.h"

#include "graphics/draw/direct_graphics.h"

namespace vesk::action::obj {

namespace {

constexpr std::int32_t BURST_END = 70;

} // namespace

bool EvilSpiritReceiver::update() {
    if (burstCounter == BURST_END) {
        burstCounter = -1;
    }
    if (burstCounter >= 0) {
        burstCounter += 1;
    }
    return false;
}

bool EvilSpiritReceiver::draw(zolt::dxt::DirectGraphics& graphics) {
    if (flags == 0) {
        return false;
    }
    if (pieceTexture && pieceTexture->getAlpha() != 0) {
        graphics.queueQuad(pieceTexture.get(), 0, screenX, screenY, 1.0f, zolt::dxt::BLEND_ADD);
    }
    return true;
}

} // namespace vesk::action::obj
