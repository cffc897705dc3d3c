// zolt::dxt::effect2D::DrawParticles: an emitter that keeps a list of particles, drops the dead ones
// and spawns a burst at a fixed interval; its owner draws the particles of its list.
#pragma once

#include "graphics/draw/particle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zolt::dxt::effect2D {

class DrawParticles {
public:
    // Each particle lives life frames; burstSize particles are spawned every interval + 1 frames.
    DrawParticles(int life, int burstSize, int interval);
    DrawParticles(const DrawParticles&) = delete;
    DrawParticles& operator=(const DrawParticles&) = delete;

    // Adds one particle to the list.
    virtual void spawn() = 0;
    // Raises IllegalArgumentException for ranges the emitter cannot sample.
    virtual void validate(double vxs0, double vxs1, double vys0, double vys1, float sc0, float sc1) = 0;
    // Position, acceleration and the sample tables of speeds (in tenths of a pixel per frame) and
    // scales. Invalid ranges are reported in an error box and replaced by speed 0 and scale 1.
    virtual void setup(int x, int y, double vxs0, double vxs1, double vys0, double vys1, double accelerationX,
                       double accelerationY, float sc0, float sc1);
    virtual ~DrawParticles();

    // One frame; true once the emitter is stopped and its list is empty.
    bool update();
    // The decay every new particle gets (Particle::setDecay).
    void setDecay(int scaleRestFrames, int alphaRestFrames, int alphaDecrement, float scaleDecrement);
    // A texture the particles share; it stays the caller's.
    void setTexture(material::Texture* shared);
    // A texture the particles share and the emitter deletes.
    void ownTexture(std::unique_ptr<material::Texture> owned);
    void setPosition(int x, int y);
    // No more bursts; the particles alive go on until their end.
    void stop() { stopped = true; }

    bool isStopped() const { return stopped; }
    const std::vector<std::unique_ptr<Particle>>& getParticles() const { return particles; }
    const std::vector<float>& getScaleTable() const { return scaleTable; }
    const std::vector<double>& getVelocityXTable() const { return velocityXTable; }
    const std::vector<double>& getVelocityYTable() const { return velocityYTable; }

protected:
    bool stopped = false;
    std::int32_t life;
    std::int32_t burstSize;
    std::int32_t interval;
    std::int32_t counter = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    double accelerationX = 0;
    double accelerationY = 0;
    std::int32_t alphaDecrement = 0;
    float scaleDecrement = 0;
    std::int32_t alphaRestFrames = -1;
    std::int32_t scaleRestFrames = -1;
    material::Texture* texture = nullptr;
    std::unique_ptr<material::Texture> ownedTexture;
    std::vector<std::unique_ptr<Particle>> particles;
    std::vector<float> scaleTable;
    std::vector<double> velocityXTable;
    std::vector<double> velocityYTable;

private:
    void updateParticles();
};

} // namespace zolt::dxt::effect2D
