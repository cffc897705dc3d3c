#include "game/action/enemy_life_display.h"

#include "game/action/centre_origin.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>

namespace vesk::action::cmp {

using zolt::dxt::material::Texture;

namespace {

std::unique_ptr<Texture> solidPixel(platform::gfx::Device& device, std::uint32_t argb) {
    auto pixel = std::make_unique<Texture>();
    pixel->createSolid(device, 1, 1, argb);
    return pixel;
}

} // namespace

EnemyLifeDisplay::EnemyLifeDisplay() = default;

EnemyLifeDisplay::~EnemyLifeDisplay() = default;

void EnemyLifeDisplay::load(platform::gfx::Device& device) {
    frontTexture = solidPixel(device, frontColour);
    backTexture = solidPixel(device, backColour);
}

// A maximum of 0 would divide by zero, and a life below 0 (the frame of a killing blow) would give a
// negative width that mirrors the yellow part to the left of the bar.
void EnemyLifeDisplay::drawBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t life, std::int32_t maxLife) {
    if (!frontTexture || !backTexture || maxLife <= 0) {
        return;
    }
    const CentreOrigin topLeft(graphics, false);
    const int left = x - (width >> 1);
    const float share = static_cast<float>(std::clamp(life, 0, maxLife)) / static_cast<float>(maxLife);
    graphics.drawTexture(backTexture.get(), left, y, static_cast<float>(width), 1.0f);
    graphics.drawTexture(frontTexture.get(), left, y, static_cast<float>(width) * share, 1.0f);
}

} // namespace vesk::action::cmp
