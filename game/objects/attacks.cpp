/*
 * Decides when an attack turns live, how it flies and when it is finished. AttackObject::update
 * moves the attack first and then calls behave, whose true result ends it. Slash and Tackle count
 * up to their delay and turn live by clearing MS_INVINCIBLE, under which the common hit test
 * refuses every target.
 */
#include "game/objects/attacks.h"

#include "foundation/random.h"
#include "game/objects/object_manager.h"
#include "game/stage/map.h"
#include "graphics/draw/direct_graphics.h"

#include <cmath>

namespace vesk::action::obj {

namespace {

// The footing layer's solid block.
constexpr std::int32_t SOLID_CELL = 2;
constexpr float NEEDLE_SPEED = 5.0f;

bool hasLeftMap(const ActionObject& object) {
    return !object.manager || !object.manager->stage ||
           !ObjectManager::isInsideMap(object, *object.manager->stage);
}

} // namespace

bool Slash::behave() {
    if (!started) {
        const std::int32_t before = counter;
        counter += 1;
        // With delay 3 the counter reads 0, 1, 2 and 3, so the fourth update turns the slash live.
        // That update leaves lifetime untouched; counting down starts with the next.
        if (before >= delay) {
            flags &= ~MS_INVINCIBLE;
            started = true;
            counter = 0;
        }
        return lifetime == 0;
    }
    lifetime -= 1;
    return lifetime == 0;
}

void SlashRandom::onHit(std::int32_t targetX, std::int32_t targetY) {
    const int dx = zolt::util::Random::nextInt(-35, 35);
    const int dy = zolt::util::Random::nextInt(-65, 65);
    // The offset moves the target point, not the flash itself, so about half of it shows: dx 30
    // shifts the flash by 15.
    AttackObject::onHit(targetX + dx, targetY + dy);
}

Tackle::Tackle() : AttackObject(KIND_ENEMY_ATTACK) {
    piercing = true;
}

bool Tackle::behave() {
    const std::int32_t before = counter;
    counter += 1;
    if (before >= delay) {
        flags &= ~MS_INVINCIBLE;
        counter = 0;
    }
    return flags == MS_DEAD;
}

bool Tackle::hitTest(ActionObject& other) {
    const bool hit = AttackObject::hitTest(other);
    if (hit) {
        // Set to exactly MS_DEAD because behave compares for equality; the base test then refuses
        // further targets.
        flags = MS_DEAD;
    }
    return hit;
}

std::unique_ptr<Needle> Needle::shoot(std::int32_t fromX, std::int32_t fromY, std::int32_t targetX,
                                      std::int32_t targetY, const zolt::dxt::material::TextureState* picture,
                                      const zolt::dxt::material::TextureState* hitPicture) {
    auto needle = std::make_unique<Needle>();
    needle->x = fromX;
    needle->y = fromY + 15;
    needle->hitRects.push_back({0, 0, -7, 7, -7, 7});
    needle->damage = 5;
    needle->knockBackX = 10;
    needle->knockBackY = -1;
    needle->stun = 1;
    needle->setSheet(picture);
    needle->setHitImage(hitPicture);
    // Aims from the lowered starting point. A target 30 right of and 40 below it gives angle 53
    // and steps of 3 and 4; the steps use the unrounded angle.
    const double a =
        std::atan2(static_cast<double>(targetY - needle->y), static_cast<double>(targetX - needle->x));
    needle->angle = static_cast<std::int32_t>(a * 180.0 / 3.141592653589793);
    needle->startX = needle->x;
    needle->startY = needle->y;
    needle->stepX = static_cast<float>(std::cos(a) * NEEDLE_SPEED);
    needle->stepY = static_cast<float>(std::sin(a) * NEEDLE_SPEED);
    return needle;
}

bool Needle::behave() {
    flightFrames += 1.0f;
    // Worked out from the start each time, so truncation does not add up: from 0 with stepX 3.5, x
    // runs 3, 7, 10. This also overwrites the movement made by AttackObject::update.
    x = truncated(flightFrames * stepX + static_cast<float>(startX));
    y = truncated(flightFrames * stepY + static_cast<float>(startY));
    const stage::Map* map = currentMap();
    if (map && map->getCellWidth() > 0 && map->getCellHeight() > 0 &&
        map->footingCell(x / map->getCellWidth(), y / map->getCellHeight()) == SOLID_CELL) {
        return true;
    }
    return hasLeftMap(*this);
}

bool Needle::draw(zolt::dxt::DirectGraphics& graphics) {
    zolt::dxt::material::Texture* texture = sprite ? sprite->apply() : nullptr;
    if (!texture) {
        return false;
    }
    graphics.drawTexture(texture, angle, screenX, screenY, 1.0f, 1.0f, texture->getCellWidth() / 2,
                         texture->getCellHeight() / 2, 0xFFFFFFFF);
    return true;
}

void Renshougeki::setup(std::uint8_t playerFacing) {
    facing = playerFacing;
    piercing = false;
    damage = 50;
    // The base update keeps vx from frame to frame, and with the default weight of 0 gravity adds
    // nothing, so the shot flies level.
    vx = playerFacing ? 20.0f : -20.0f;
    vy = 0.0f;
    hitRects = {{4, -19, -20, 20, -17, 17}, {-18, 5, -10, 10, -21, 21}, {17, 35, -37, 37, -7, 7}};
    frameDelay = 5;
}

bool Renshougeki::behave() {
    return hasLeftMap(*this);
}

} // namespace vesk::action::obj
