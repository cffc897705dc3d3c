// vesk::action::obj::ActionObject: the base of everything on the action stage: kind, motion flags,
// position and velocity, the current sprite and the hit rectangles, with gravity, the animation tick,
// the rectangle hit test and drawing.
#pragma once

#include "game/objects/hit_rect.h"
#include "game/objects/object_kind.h"
#include "graphics/draw/texture_state.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zolt::dxt {
class DirectGraphics;
}
namespace vesk::action::stage {
class Map;
}

namespace vesk::action::obj {

class ObjectManager;

// The velocity part of a move: truncated toward zero, held to the 32-bit range.
std::int32_t truncated(float velocity);

// A state of one's own on the source's texture, with the source's flips, alpha and frame (a state on
// no texture without a source). An object that keeps drawing a picture after the one who handed it
// over may be gone takes such a copy: the textures stay in the texture cache or with the player for
// the whole stage, the handing object's states do not.
std::unique_ptr<zolt::dxt::material::TextureState>
ownStateOf(const zolt::dxt::material::TextureState* source);

class ActionObject {
public:
    explicit ActionObject(ObjectKind kind);
    ActionObject(const ActionObject&) = delete;
    ActionObject& operator=(const ActionObject&) = delete;
    virtual ~ActionObject() = default;

    // One frame of behaviour; true when the object is finished and its list deletes it.
    virtual bool update() = 0;
    virtual void onAnimationEnd() {}
    // False when this object is invincible or dead, or the other is invincible and this is no item;
    // otherwise whether any pair of their rectangles overlaps (touching edges do not).
    virtual bool hitTest(ActionObject& other);
    // Makes the sprite current and takes half its cell size; the sprite's frame is kept.
    virtual void setAnimation(zolt::dxt::material::TextureState* newSprite);
    virtual void reset() {}
    // The current cell centred on the screen position; false without a sprite or texture.
    virtual bool draw(zolt::dxt::DirectGraphics& graphics);

    // Adds the weighted gravity (less while reeling) to vy, clamps it to [-20, 20] and moves.
    void applyGravity();
    // Counts the frame, runs update, then advances the sprite; returns update's result.
    bool tickAnimation();

    bool isFacingRight() const { return facing != 0; }
    bool hasFlags(MotionFlags mask) const { return (flags & mask) != 0; }
    // The current map through the manager; null without either.
    stage::Map* currentMap() const;
    zolt::dxt::material::TextureState* getSprite() const { return sprite; }

    ObjectKind kind;
    MotionFlags flags = 0;
    std::int32_t level = 0x20000;
    ObjectManager* manager = nullptr;
    std::uint8_t facing = 0;
    std::uint8_t noGravity = 0;
    std::uint8_t animating = 0;
    std::uint8_t holdFirstFrame = 0;
    std::int32_t animCounter = 0;
    std::int32_t frameDelay = 5;
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    std::int32_t weight = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    float vx = 0.0f;
    float vy = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float gravityScale = 0.0f;
    std::int32_t halfWidth = 0;
    std::int32_t halfHeight = 0;
    HitRect areaRect;
    zolt::dxt::material::Texture* markerTexture = nullptr;
    std::vector<HitRect> hitRects;

protected:
    zolt::dxt::material::TextureState* sprite = nullptr;
};

} // namespace vesk::action::obj
