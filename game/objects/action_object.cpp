/*
 * Gives stage objects their common movement, animation, hit test and drawing. tickAnimation drives
 * a frame: it raises animCounter, runs the class's own update and then advances the sprite. Forces
 * gather in ay until applyGravity spends them. hitTest works on the stage position x and y, while
 * draw uses screenX and screenY. The sprite is only pointed to, so its owner must keep it alive.
 */
#include "game/objects/action_object.h"

#include "game/objects/object_manager.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk::action::obj {

using zolt::dxt::material::Texture;
using zolt::dxt::material::TextureState;

std::int32_t truncated(float velocity) {
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    // NaN needs its own exit: clamp would pass it through, and converting it to an integer is
    // undefined.
    if (std::isnan(velocity)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(velocity, -limit, limit));
}

std::unique_ptr<TextureState> ownStateOf(const TextureState* source) {
    auto copy = std::make_unique<TextureState>(false);
    copy->bind(source ? source->getTexture() : nullptr);
    if (source) {
        copy->setFlipH(source->isFlipH());
        copy->setAlpha(source->getAlpha());
        copy->setFrame(source->getFrame());
    }
    return copy;
}

ActionObject::ActionObject(ObjectKind kind) : kind(kind) {}

stage::Map* ActionObject::currentMap() const {
    return manager ? manager->getCurrentMap() : nullptr;
}

void ActionObject::applyGravity() {
    if (!noGravity) {
        // With weight 10 and gravityScale 1 each call adds 1.0 to vy, or 0.5 under MS_DAMAGE.
        const float factor = hasFlags(MS_DAMAGE) ? 0.05f : 0.1f;
        ay += static_cast<float>(weight) * gravityScale * factor;
    }
    vy = std::clamp(vy + ay, -20.0f, 20.0f);
    // Only the whole part moves the object, but vy keeps its fraction: gaining 0.5 a call from
    // rest, the first call moves 0 pixels and the second 1.
    y += truncated(vy);
    ay = 0.0f;
}

bool ActionObject::tickAnimation() {
    animCounter += 1;
    const bool done = update();
    if (sprite && animating) {
        // The hold skips one advance without clearing animCounter, so a frame already due comes on
        // the next tick.
        if (holdFirstFrame) {
            holdFirstFrame = 0;
        } else if (animCounter >= frameDelay) {
            const bool ended = sprite->advance(1);
            // Cleared before onAnimationEnd, so a counter value set by that call stands.
            animCounter = 0;
            if (ended) {
                onAnimationEnd();
            }
        }
    } else if (animCounter >= 10000) {
        animCounter = 0;
    }
    return done;
}

bool ActionObject::hitTest(ActionObject& other) {
    if (hasFlags(MS_INVINCIBLE | MS_DEAD) || (other.hasFlags(MS_INVINCIBLE) && kind != KIND_ITEM)) {
        return false;
    }
    // An empty rectangle list on either side gives no hit.
    for (const HitRect& mine : hitRects) {
        const WorldRect a = mine.placed(x, y, isFacingRight());
        for (const HitRect& theirs : other.hitRects) {
            const WorldRect b = theirs.placed(other.x, other.y, other.isFacingRight());
            if (a.leftEdge() < b.rightEdge() && a.rightEdge() > b.leftEdge() &&
                a.topEdge() < b.bottomEdge() && a.bottomEdge() > b.topEdge()) {
                return true;
            }
        }
    }
    return false;
}

void ActionObject::setAnimation(TextureState* newSprite) {
    sprite = newSprite;
    const Texture* texture = sprite ? sprite->getTexture() : nullptr;
    halfWidth = texture ? texture->getCellWidth() >> 1 : 0;
    halfHeight = texture ? texture->getCellHeight() >> 1 : 0;
}

bool ActionObject::draw(zolt::dxt::DirectGraphics& graphics) {
    Texture* texture = sprite ? sprite->apply() : nullptr;
    if (!texture) {
        return false;
    }
    if (hasFlags(MS_INVINCIBLE)) {
        texture->setAlpha(150);
    }
    texture->setFlip(isFacingRight(), false);
    graphics.drawTexture(texture, 0, screenX, screenY, 1.0f, 1.0f, texture->getCellWidth() / 2,
                         texture->getCellHeight() / 2, 0xFFFFFFFF);
    return true;
}

} // namespace vesk::action::obj
