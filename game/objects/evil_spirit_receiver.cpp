/*
 * Drains spirits into a gauge and shows each drain as a burst of three rising pieces. absorb moves
 * power from the spirit to the gauge and arms burstCounter; update then walks that counter, spawns
 * pieces at fixed frames and drops finished ones; draw queues what is left. The counter is the
 * only link between absorb and update.
 */
#include "game/objects/evil_spirit_receiver.h"

#include "game/objects/evil_spirit.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>

namespace vesk::action::obj {

using zolt::dxt::effect2D::Particle;

namespace {

constexpr std::int32_t SECOND_PIECE = 20;
constexpr std::int32_t THIRD_PIECE = 40;
constexpr std::int32_t BURST_END = 70;
constexpr std::int32_t PIECE_SHIFT = 3;
constexpr std::int32_t PIECE_LIFE = 30;
constexpr double PIECE_RISE = -1.7;

} // namespace

EvilSpiritReceiver::EvilSpiritReceiver() : ActionObject(KIND_RECEIVER) {}

void EvilSpiritReceiver::spawnPiece(std::int32_t atX, std::int32_t atY) {
    auto piece = std::make_unique<Particle>(PIECE_LIFE, 1.0f);
    // The particle gets a plain pointer to the receiver's texture. pieceTexture is declared before
    // particles, so the particles are destroyed first.
    piece->setTexture(pieceTexture.get());
    piece->setMotion(atX, atY, 0.0, PIECE_RISE, 0.0, 0.0);
    piece->setDecay(20, 20, 10, 0.05f);
    particles.push_back(std::move(piece));
}

bool EvilSpiritReceiver::update() {
    const std::int32_t toFacing = isFacingRight() ? PIECE_SHIFT : -PIECE_SHIFT;
    if (burstCounter == 0) {
        spawnPiece(screenX, screenY);
    } else if (burstCounter == SECOND_PIECE) {
        spawnPiece(screenX + toFacing, screenY);
    } else if (burstCounter == THIRD_PIECE) {
        spawnPiece(screenX - toFacing, screenY);
    } else if (burstCounter == BURST_END) {
        // Setting -1 here also skips the increment below, so the burst stays off until absorb sets
        // the counter to 0 again.
        burstCounter = -1;
    }
    if (burstCounter >= 0) {
        burstCounter += 1;
    }
    // A piece spawned above gets its first update in this same frame.
    std::erase_if(particles, [](const std::unique_ptr<Particle>& piece) { return piece->update(); });
    return false;
}

bool EvilSpiritReceiver::draw(zolt::dxt::DirectGraphics& graphics) {
    if (flags == 0) {
        return false;
    }
    if (!pieceTexture) {
        return true;
    }
    if (pieceTexture->getAlpha() != 0) {
        graphics.queueQuad(pieceTexture.get(), 0, screenX, screenY, 1.0f, zolt::dxt::BLEND_ADD);
    }
    // The pieces share the piece texture; without it there is nothing to show.
    for (const auto& piece : particles) {
        piece->draw(graphics);
    }
    return true;
}

void EvilSpiritReceiver::absorb(EvilSpirit& spirit) {
    // A burst already running is not restarted, so absorbing every frame still spaces the pieces
    // at frames 0, 20 and 40.
    if (burstCounter < 0) {
        burstCounter = 0;
    }
    std::int32_t drained = 1;
    // The drain is the square of the whole hundreds: power 250 gives 2 * 2 = 4, leaving 246 and a
    // scale of 2.46. Up to 199 it is 1 a call.
    if (spirit.power > 100) {
        const auto hundreds = static_cast<std::int32_t>(spirit.power / 100.0);
        drained = hundreds * hundreds;
    }
    spirit.power -= drained;
    spirit.scale = static_cast<float>(spirit.power / 100.0);
    // The spirit loses the full drain even when the gauge is capped: 998 + 4 stores 1000.
    soakGauge = std::min(soakGauge + drained, SOAK_GAUGE_MAX);
}

} // namespace vesk::action::obj
