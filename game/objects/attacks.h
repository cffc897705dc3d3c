// The attack classes: slashes that turn live after a delay for a fixed number of passes, a slash whose
// flash lands at a random spot, the tackle that travels with its owner, the needle shot and the
// player's skill shot.
#pragma once

#include "game/objects/attack_object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vesk::action::obj {

class Slash : public AttackObject {
public:
    explicit Slash(ObjectKind kind) : AttackObject(kind) {}

    // Inert for `delay` updates, then live for `lifetime` collision passes.
    bool behave() override;
    std::u16string imageName() const { return {}; }

    bool started = false;
    std::int32_t counter = 0;
    std::int32_t delay = 0;
    std::int32_t lifetime = 0;
};

class SlashRandom : public Slash {
public:
    explicit SlashRandom(ObjectKind kind) : Slash(kind) {}

    // The flash lands up to 35 pixels aside and 65 above or below the target.
    void onHit(std::int32_t targetX, std::int32_t targetY) override;
};

class Tackle : public AttackObject {
public:
    // An enemy attack that survives its hits.
    Tackle();

    // Live from its first update; finished once the owner sets the flags to exactly MS_DEAD.
    bool behave() override;
    // The common test; a hit ends the tackle.
    bool hitTest(ActionObject& other) override;
    std::u16string imageName() const { return {}; }

    std::int32_t counter = 0;
    std::int32_t delay = 0;
};

class Needle : public AttackObject {
public:
    Needle() : AttackObject(KIND_ENEMY_ATTACK) {}

    // A needle fired from (fromX, fromY + 15) toward the target at five pixels a frame.
    static std::unique_ptr<Needle> shoot(std::int32_t fromX, std::int32_t fromY, std::int32_t targetX,
                                         std::int32_t targetY,
                                         const zolt::dxt::material::TextureState* picture,
                                         const zolt::dxt::material::TextureState* hitPicture);

    // Flies straight on; finished on a solid cell or once it has left the map.
    bool behave() override;
    // The picture rotated by the flight angle.
    bool draw(zolt::dxt::DirectGraphics& graphics) override;
    std::u16string imageName() const { return u"image/test_bullet.ztx"; }

    float flightFrames = 0.0f;
    std::int32_t angle = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    float stepX = 0.0f;
    float stepY = 0.0f;
};

class Renshougeki : public AttackObject {
public:
    Renshougeki() : AttackObject(KIND_PLAYER_ATTACK) {}

    // Faces the given way with its damage, speed and three hit rectangles.
    void setup(std::uint8_t playerFacing);
    // Finished once it has left the map.
    bool behave() override;
    std::u16string imageName() const { return u"image/rsgk.ztx"; }
};

} // namespace vesk::action::obj
