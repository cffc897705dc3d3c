/*
 * Gives each new particle a scale, two speeds and a direction, drawn independently of one another.
 * The base class's setup calls validate before it fills the sample tables, and its update calls
 * spawn for each particle of a burst. The tables hold speeds without a sign; velocityOf adds the
 * signs.
 */
#include "graphics/draw/multi_random_particle.h"

#include "foundation/exceptions.h"
#include "foundation/standard_rand.h"

#include <utility>

namespace zolt::dxt::effect2D {
namespace {

// The table must not be empty, as the remainder would divide by zero; spawn tests for that first.
template <class T> const T& randomElementOf(const std::vector<T>& table) {
    return table[static_cast<std::size_t>(util::standardRand()) % table.size()];
}

[[noreturn]] void refuse(const char16_t* reason) {
    throw excp::IllegalArgumentException((std::u16string(u"引数の値が不正です。：") + reason).c_str());
}

} // namespace

void MultiRandomParticle::spawn() {
    if (velocityXTable.empty() || velocityYTable.empty() || directionPatterns.empty()) {
        return;
    }
    const float scale = scaleTable.empty() ? 1.0f : randomElementOf(scaleTable);
    const double vx = randomElementOf(velocityXTable);
    const double vy = randomElementOf(velocityYTable);
    auto particle = std::make_unique<Particle>(life, scale);
    double velocityX = 0;
    double velocityY = 0;
    const bool moves = velocityOf(randomElementOf(directionPatterns), vx, vy, velocityX, velocityY);
    particle->setMotion(x, y, velocityX, velocityY, moves ? accelerationX : 0, moves ? accelerationY : 0);
    // Raises when a rest count exceeds the life; the particle is not in the list yet, so it is
    // simply deleted.
    particle->setDecay(scaleRestFrames, alphaRestFrames, alphaDecrement, scaleDecrement);
    particle->setTexture(texture);
    particles.push_back(std::move(particle));
}

void MultiRandomParticle::validate(double vxs0, double vxs1, double vys0, double vys1, float sc0, float sc1) {
    // In the order they are reported: the first failed test names the error.
    const std::pair<bool, const char16_t*> tests[] = {
        {vxs0 < 0, u"vxs0 < 0"},       {vxs1 < 0, u"vxs1 < 0"},       {vys0 < 0, u"vys0 < 0"},
        {vys1 < 0, u"vys1 < 0"},       {sc0 < 0, u"sc0 < 0"},         {sc1 < 0, u"sc1 < 0"},
        {vxs1 < vxs0, u"vxs0 > vxs1"}, {vys1 < vys0, u"vys0 > vys1"}, {sc0 > sc1, u"sc0 > sc1"},
    };
    // Signs are tested before order: the range 5 to -1 for vxs reports "vxs1 < 0". Equal ends
    // pass, and setup then stores a single sample.
    for (const auto& [failed, reason] : tests) {
        if (failed) {
            refuse(reason);
        }
    }
}

bool MultiRandomParticle::velocityOf(std::int32_t pattern, double vx, double vy, double& velocityX,
                                     double& velocityY) {
    velocityX = velocityY = 0;
    // Pattern 10 (2 + 8) with speeds (3, 2) stops at the left-up test and gives (-3, -2).
    if (pattern & DIRECTION_RIGHT_UP) {
        velocityX = vx;
        velocityY = -vy;
    } else if (pattern & DIRECTION_LEFT_UP) {
        velocityX = -vx;
        velocityY = -vy;
    } else if (pattern & DIRECTION_LEFT_DOWN) {
        velocityX = -vx;
        velocityY = vy;
    } else if (pattern & DIRECTION_RIGHT_DOWN) {
        velocityX = vx;
        velocityY = vy;
    } else {
        return false;
    }
    return true;
}

} // namespace zolt::dxt::effect2D
