// kova::adv::effect::ShakeDirectEffect: a picture jittered by a fixed pattern of eight offsets, for a
// number of rounds or for ever.
#pragma once

#include "adventure/effects/direct_effect.h"

#include <array>

namespace kova::adv::effect {

class ShakeDirectEffect : public DirectEffect {
public:
    // A negative round count makes the effect endless.
    ShakeDirectEffect(int amplitude, int cycles);

    // One step of the pattern (advance is ignored); done once no rounds are left.
    bool update(bool advance) override;
    // Queues the picture displaced by amplitude times the pattern's current offset.
    void draw(zolt::dxt::DirectGraphics& graphics, int x, int y) override;

    int getAmplitude() const { return amplitude; }
    int getCycles() const { return cycles; }

    static constexpr int PATTERN_LENGTH = 8;
    static constexpr std::array<int, PATTERN_LENGTH> dx{0, -1, 1, -1, 0, 1, -1, 1};
    static constexpr std::array<int, PATTERN_LENGTH> dy{1, -1, 0, 1, -1, 1, 0, -1};

private:
    int amplitude;
    int cycles;
};

} // namespace kova::adv::effect
