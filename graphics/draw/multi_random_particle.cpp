#include "graphics/draw/multi_random_particle.h"

#include "foundation/exceptions.h"
#include "foundation/standard_rand.h"

namespace zolt::dxt::effect2D {
namespace {

template <class T> const T& randomElementOf(const std::vector<T>& table) {
    return table[static_cast<std::size_t>(util::standardRand()) % table.size()];
}

void refuse(const char16_t* reason) {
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
    velocityOf(randomElementOf(directionPatterns), vx, vy, velocityX, velocityY);
    particle->setMotion(x, y, velocityX, velocityY, accelerationX, accelerationY);
    particle->setDecay(scaleRestFrames, alphaRestFrames, alphaDecrement, scaleDecrement);
    particle->setTexture(texture);
    particles.push_back(std::move(particle));
}

void MultiRandomParticle::validate(double vxs0, double vxs1, double vys0, double vys1, float sc0, float sc1) {
    if (vxs0 < 0) {
        refuse(u"vxs0 < 0");
    }
    if (vxs1 < 0) {
        refuse(u"vxs1 < 0");
    }
    if (vys0 < 0) {
        refuse(u"vys0 < 0");
    }
    if (vys1 < 0) {
        refuse(u"vys1 < 0");
    }
    if (sc0 < 0) {
        refuse(u"sc0 < 0");
    }
    if (sc1 < 0) {
        refuse(u"sc1 < 0");
    }
    if (vxs1 < vxs0) {
        refuse(u"vxs0 > vxs1");
    }
    if (vys1 < vys0) {
        refuse(u"vys0 > vys1");
    }
    if (sc0 > sc1) {
        refuse(u"sc0 > sc1");
    }
}

void MultiRandomParticle::velocityOf(std::int32_t pattern, double vx, double vy, double& velocityX,
                                     double& velocityY) {
    velocityX = velocityY = 0;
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
    }
}

} // namespace zolt::dxt::effect2D
