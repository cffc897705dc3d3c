// zolt::dxt::effect2D::Particle: one textured quad that moves with a constant velocity and
// acceleration, turns by a fixed step, and fades and shrinks towards the end of its life in frames.
#pragma once

#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt::effect2D {

// A plain object: callers may set its fields directly.
struct Particle {
    Particle(int life, float scale);
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;
    ~Particle();

    // Starts the motion at (x, y) with the velocity and acceleration in pixels per frame.
    void setMotion(int x, int y, double velocityX, double velocityY, double accelerationX,
                   double accelerationY);
    // Fading starts alphaRestFrames and shrinking scaleRestFrames before the end of the life (a negative
    // count never). A count longer than the life, or a decrement outside 0..255 (alpha) or 0..1 (scale),
    // raises IllegalArgumentException; what was stored before the failed test stays.
    void setDecay(int scaleRestFrames, int alphaRestFrames, int alphaDecrement, float scaleDecrement);
    // Shares a texture and gives it the particle's alpha.
    void setTexture(material::Texture* shared);
    // Takes a texture of its own, deleted with the particle.
    void ownTexture(std::unique_ptr<material::Texture> owned);
    bool ownsTexture() const { return ownedTexture != nullptr; }
    // One frame; true when the life is over (a particle takes life + 1 updates).
    bool update();
    // The texture takes the particle's alpha; the quad is queued, or drawn at once when not queued.
    void draw(DirectGraphics& graphics);

    bool finished = false;
    bool queued = true;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    double velocityX = 0;
    double velocityY = 0;
    double accelerationX = 0;
    double accelerationY = 0;
    std::int32_t angle = 0;
    std::int32_t angleStep = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    double travelX = 0;
    double travelY = 0;
    double driftX = 0;
    double driftY = 0;
    double driftStepX = 0;
    double driftStepY = 0;
    std::int32_t alpha = 255;
    std::int32_t alphaDecrement = 0;
    float scale;
    float scaleDecrement = 0;
    std::int32_t alphaDecayStart = -1;
    std::int32_t scaleDecayStart = -1;
    std::int32_t life;
    std::int32_t age = 0;
    std::int32_t blendMode = BLEND_ADD;
    material::Texture* texture = nullptr;

private:
    std::unique_ptr<material::Texture> ownedTexture;
};

} // namespace zolt::dxt::effect2D
