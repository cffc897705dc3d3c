/*
 * Moves a floating spirit by a slow steady rise and by a pull toward a given target that grows as
 * the distance shrinks. Both change the same position, while the end of the spirit depends on its
 * power alone. Its pictures go into the texture cache reached through its manager.
 */
#include "game/objects/evil_spirit.h"

#include "foundation/math_util.h"
#include "foundation/trigonometrical_function_list.h"
#include "game/action/texture_cache.h"
#include "game/objects/object_manager.h"

namespace vesk::action::obj {

using zolt::dxt::material::Texture;
using zolt::util::TrigonometricalFunctionList;

namespace {

constexpr double REACH_SQUARED = static_cast<double>(EvilSpirit::REACH) * EvilSpirit::REACH;
constexpr double TOP_SPEED = 5.0;

// The coordinate after a step toward the target, set onto it when it started there or got there.
std::int32_t homed(std::int32_t from, std::int32_t step, std::int32_t target) {
    const std::int32_t to = from + step;
    // From 10 with step 5 toward 12 the sum 15 has passed the target, so 12 is returned. A
    // coordinate already on the target stays there whatever the step.
    if (from == target || (from < target && to >= target) || (from > target && to <= target)) {
        return target;
    }
    return to;
}

} // namespace

EvilSpirit::EvilSpirit() : ActionObject(KIND_SPIRIT) {
    frameDelay = 5;
}

bool EvilSpirit::update() {
    riseCounter += 1;
    if (riseCounter % 2 == 0) {
        y -= 1;
        riseCounter = 0;
    }
    if (emitter) {
        emitter->setPosition(screenX, screenY);
        emitter->update();
    }
    // power starts at 0, so it has to be set before the first update or the spirit counts as
    // finished at once.
    return power <= 0;
}

void EvilSpirit::homeTo(std::int32_t targetX, std::int32_t targetY) {
    const std::int32_t dx = targetX - x;
    const std::int32_t dy = targetY - y;
    heading = zolt::util::MathUtil::direction(dx, dy);
    const double distanceSquared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    if (distanceSquared > REACH_SQUARED) {
        return;
    }
    // At distance 150 this is (1 - 22500 / 90000) * 5 = 3.75, and at 300 it is 0. The casts below
    // drop the fraction, so straight along an axis the step is 3 pixels at 150 and 0 beyond about
    // 268, where the speed falls below 1.
    const double speed = (1.0 - distanceSquared / REACH_SQUARED) * TOP_SPEED;
    const auto stepX = static_cast<std::int32_t>(speed * TrigonometricalFunctionList::getCos(heading));
    const auto stepY = static_cast<std::int32_t>(speed * TrigonometricalFunctionList::getSin(heading));
    x = homed(x, stepX, targetX);
    y = homed(y, stepY, targetY);
}

bool EvilSpirit::draw(zolt::dxt::DirectGraphics& graphics) {
    Texture* texture = spiritSprite ? spiritSprite->apply() : nullptr;
    if (texture) {
        graphics.queueTexture(texture, screenX, screenY, scale, scale, texture->getCellWidth() / 2,
                              texture->getCellHeight() / 2, 0xFFFFFFFF);
    }
    return true;
}

void EvilSpirit::loadTextures(platform::gfx::Device& device, EvilSpirit& spirit) {
    TextureCache* cache = spirit.manager ? spirit.manager->getTextureCache() : nullptr;
    if (!cache) {
        return;
    }
    for (const char16_t* path : {u"image/evil.ztx", u"image/evil_2.ztx"}) {
        cache->load(
            path, [&](Texture& texture, const char16_t* file) { texture.readAutoSeeThrough(file, device); });
    }
}

} // namespace vesk::action::obj
