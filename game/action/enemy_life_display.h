// vesk::action::cmp::EnemyLifeDisplay: the thin life bar over a hurt enemy, yellow over red, drawn for
// every enemy from two shared 1 × 1 textures.
#pragma once

#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}

namespace vesk::action::cmp {

class EnemyLifeDisplay {
public:
    static constexpr std::uint32_t frontColour = 0xFFFFFF00;
    static constexpr std::uint32_t backColour = 0xFFFF0000;

    EnemyLifeDisplay();
    EnemyLifeDisplay(const EnemyLifeDisplay&) = delete;
    EnemyLifeDisplay& operator=(const EnemyLifeDisplay&) = delete;
    virtual ~EnemyLifeDisplay();

    // Makes the two solid textures.
    void load(platform::gfx::Device& device);
    // A bar one pixel high and `width` wide centred on x with its top at y, its yellow part the share
    // of life in maxLife (life brought into 0..maxLife); nothing before load or for a maxLife ≤ 0.
    void drawBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t life, std::int32_t maxLife);

    zolt::dxt::material::Texture* getFrontTexture() const { return frontTexture.get(); }
    zolt::dxt::material::Texture* getBackTexture() const { return backTexture.get(); }

private:
    std::unique_ptr<zolt::dxt::material::Texture> frontTexture;
    std::unique_ptr<zolt::dxt::material::Texture> backTexture;
};

} // namespace vesk::action::cmp
