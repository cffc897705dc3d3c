// zolt::dxt::effect2D::MultiRandomParticle: the emitter whose particles take their scale and speed
// from tables of random samples and their direction from a list of direction patterns.
#pragma once

#include "graphics/draw/draw_particles.h"

#include <cstdint>
#include <vector>

namespace zolt::dxt::effect2D {

// Bits of a direction pattern; the lowest set bit decides (y grows downwards).
inline constexpr std::int32_t DIRECTION_RIGHT_UP = 1;
inline constexpr std::int32_t DIRECTION_LEFT_UP = 2;
inline constexpr std::int32_t DIRECTION_LEFT_DOWN = 4;
inline constexpr std::int32_t DIRECTION_RIGHT_DOWN = 8;

class MultiRandomParticle : public DrawParticles {
public:
    using DrawParticles::DrawParticles;

    // A particle of a random scale, speed and pattern at the emitter's position; a pattern without a
    // direction bit leaves it there, without the emitter's acceleration either. Nothing is spawned
    // while the speed tables or the pattern list are empty (before setup, or without patterns).
    void spawn() override;
    // Every range must be of non-negative values, low end first.
    void validate(double vxs0, double vxs1, double vys0, double vys1, float sc0, float sc1) override;

    void addDirectionPattern(std::int32_t pattern) { directionPatterns.push_back(pattern); }
    const std::vector<std::int32_t>& getDirectionPatterns() const { return directionPatterns; }

    // The velocity a pattern gives to the speeds (vx, vy): its signs; false (and no velocity) for a
    // pattern without a direction bit, whose particle does not move.
    static bool velocityOf(std::int32_t pattern, double vx, double vy, double& velocityX, double& velocityY);

private:
    std::vector<std::int32_t> directionPatterns;
};

} // namespace zolt::dxt::effect2D
