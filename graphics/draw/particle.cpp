/*
 * Moves, fades and shrinks one quad, frame by frame. setMotion and setDecay prepare running sums
 * and start ages, update advances them, and draw passes the current state to the graphics. The
 * decay ages are derived from the life when setDecay is called, so the life must be final by then.
 */
#include "graphics/draw/particle.h"

#include "foundation/exceptions.h"

#include <algorithm>
#include <cmath>

namespace zolt::dxt::effect2D {
namespace {

// Sets the age at which a decay with restFrames left of the life starts; -1 for none.
void setDecayStart(int life, int restFrames, std::int32_t& start, const char16_t* tooLong) {
    // With a life of 60 and 20 rest frames the decay starts at age 40. Zero rest frames start it
    // at age 60, which the last update still reaches.
    start = -1;
    if (restFrames < 0) {
        return;
    }
    if (life - restFrames < 0) {
        throw excp::IllegalArgumentException(tooLong);
    }
    start = life - restFrames;
}

bool decaying(std::int32_t decayStart, std::int32_t age) {
    return decayStart >= 0 && age >= decayStart;
}

} // namespace

Particle::Particle(int life, float scale) : scale(scale), life(life) {}

Particle::~Particle() = default;

// The sums start at one frame's worth, not at zero, so the first update already moves the
// particle. The drift's step starts at half the acceleration and grows by a whole one per frame:
// an acceleration of 2 gives drifts of 2, 5 and 10 in the first three updates.
void Particle::setMotion(int x, int y, double velocityX, double velocityY, double accelerationX,
                         double accelerationY) {
    startX = this->x = x;
    startY = this->y = y;
    this->velocityX = travelX = velocityX;
    this->velocityY = travelY = velocityY;
    this->accelerationX = driftX = accelerationX;
    this->accelerationY = driftY = accelerationY;
    driftStepX = accelerationX / 2;
    driftStepY = accelerationY / 2;
}

void Particle::setDecay(int scaleRestFrames, int alphaRestFrames, int alphaDecrement, float scaleDecrement) {
    this->alphaDecrement = alphaDecrement;
    this->scaleDecrement = scaleDecrement;
    setDecayStart(life, alphaRestFrames, alphaDecayStart,
                  u"α値減少残り時間が不正です。存在時間以下にしてください。：alpha_rest_frame < exist_frame");
    setDecayStart(
        life, scaleRestFrames, scaleDecayStart,
        u"スケーリング減少残り時間が不正です。存在時間以下にしてください。：scale_rest_frame < exist_frame");
    if (alphaDecrement >= 256) {
        throw excp::IllegalArgumentException(u"α値に不正なパラメータが指定されました。：decre_alpha > 255");
    }
    if (alphaDecrement < 0) {
        throw excp::IllegalArgumentException(u"α値に不正なパラメータが指定されました。：decre_alpha < 0");
    }
    if (scaleDecrement > 1.0f) {
        throw excp::IllegalArgumentException(
            u"スケーリング値に不正なパラメータが指定されました。：decre_scale > 1.0f");
    }
    if (scaleDecrement < 0.0f) {
        throw excp::IllegalArgumentException(
            u"スケーリング値に不正なパラメータが指定されました。：decre_scale < 0.0f");
    }
}

// A texture owned until now is deleted here, so the shared one must not be that same object. The
// caller keeps the shared texture alive while the particle uses it.
void Particle::setTexture(material::Texture* shared) {
    ownedTexture.reset();
    texture = shared;
    if (texture) {
        texture->setAlpha(std::clamp(alpha, 0, 255));
    }
}

void Particle::ownTexture(std::unique_ptr<material::Texture> owned) {
    ownedTexture = std::move(owned);
    texture = ownedTexture.get();
}

bool Particle::update() {
    // The position is rebuilt from the unrounded sums, so fractions are not lost between frames:
    // 1.5 pixels per frame from 0 gives 1, 3, 4.
    x = static_cast<std::int32_t>(std::trunc(travelX + driftX + startX));
    y = static_cast<std::int32_t>(std::trunc(travelY + driftY + startY));
    angle += angleStep;
    travelX += velocityX;
    travelY += velocityY;
    driftStepX += accelerationX;
    driftStepY += accelerationY;
    driftX += driftStepX;
    driftY += driftStepY;
    // Both decays look at the age before it is raised, and stop at zero.
    if (decaying(alphaDecayStart, age)) {
        alpha = std::max(0, alpha - alphaDecrement);
    }
    if (decaying(scaleDecayStart, age)) {
        scale = std::max(0.0f, scale - scaleDecrement);
    }
    if (age < life) {
        ++age;
        return false;
    }
    finished = true;
    return true;
}

void Particle::draw(DirectGraphics& graphics) {
    if (!texture) {
        return;
    }
    // Particles may share a texture, and each writes its own alpha into it, so the value has to be
    // set again right before this quad.
    texture->setAlpha(std::clamp(alpha, 0, 255));
    if (queued) {
        graphics.queueQuad(texture, angle, x, y, scale, scale, blendMode);
    } else {
        graphics.drawQuad(texture, blendMode, x, y, scale, scale, angle);
    }
}

} // namespace zolt::dxt::effect2D
