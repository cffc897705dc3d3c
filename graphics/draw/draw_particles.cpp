#include "graphics/draw/draw_particles.h"

#include "foundation/exceptions.h"
#include "foundation/random.h"
#include "foundation/zmessage_box.h"

namespace zolt::dxt::effect2D {
namespace {

// How many samples a table of a real range gets.
constexpr int SAMPLE_COUNT = 100;

// Speeds are given in tenths of a pixel per frame.
void fillSpeedTable(std::vector<double>& table, double from, double to) {
    if (from == to) {
        table.push_back(from / 10);
        return;
    }
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        table.push_back(util::Random::nextDouble(from, to) / 10);
    }
}

void fillScaleTable(std::vector<float>& table, float from, float to) {
    if (from == to) {
        table.push_back(from);
        return;
    }
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        table.push_back(util::Random::nextFloat(from * 10, to * 10) / 10);
    }
}

} // namespace

DrawParticles::DrawParticles(int life, int burstSize, int interval)
    : life(life), burstSize(burstSize), interval(interval) {}

DrawParticles::~DrawParticles() = default;

void DrawParticles::setup(int x, int y, double vxs0, double vxs1, double vys0, double vys1,
                          double accelerationX, double accelerationY, float sc0, float sc1) {
    try {
        validate(vxs0, vxs1, vys0, vys1, sc0, sc1);
    } catch (const excp::IllegalArgumentException& e) {
        util::ZMessageBox::error(e.getMessage());
        vxs0 = vxs1 = vys0 = vys1 = 0;
        sc0 = sc1 = 1.0f;
    }
    this->accelerationX = accelerationX;
    this->accelerationY = accelerationY;
    setPosition(x, y);
    fillScaleTable(scaleTable, sc0, sc1);
    fillSpeedTable(velocityXTable, vxs0, vxs1);
    fillSpeedTable(velocityYTable, vys0, vys1);
}

bool DrawParticles::update() {
    if (stopped && particles.empty()) {
        return true;
    }
    updateParticles();
    // A counter past the interval (the interval was shortened meanwhile) bursts at once instead of
    // counting on for ever.
    if (stopped || counter < interval) {
        ++counter;
    } else {
        for (int i = 0; i < burstSize; ++i) {
            spawn();
        }
        counter = 0;
    }
    return false;
}

void DrawParticles::setDecay(int scaleRestFrames, int alphaRestFrames, int alphaDecrement,
                             float scaleDecrement) {
    this->scaleRestFrames = scaleRestFrames;
    this->alphaRestFrames = alphaRestFrames;
    this->alphaDecrement = alphaDecrement;
    this->scaleDecrement = scaleDecrement;
}

void DrawParticles::setTexture(material::Texture* shared) {
    ownedTexture.reset();
    texture = shared;
}

void DrawParticles::ownTexture(std::unique_ptr<material::Texture> owned) {
    ownedTexture = std::move(owned);
    texture = ownedTexture.get();
}

void DrawParticles::setPosition(int x, int y) {
    this->x = x;
    this->y = y;
}

// One pass in list order that closes the gaps of the finished particles as it goes, so that a frame
// costs the same however many particles end in it.
void DrawParticles::updateParticles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        if (particles[i]->update()) {
            particles[i].reset();
        } else if (i != kept) {
            particles[kept++] = std::move(particles[i]);
        } else {
            ++kept;
        }
    }
    particles.resize(kept);
}

} // namespace zolt::dxt::effect2D
