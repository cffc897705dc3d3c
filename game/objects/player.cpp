/*
 * Turns the polled buttons into movement, jumps, attacks and skills, on top of a base class that
 * runs the timed liberation mode. handleInput leads the frame: it reads the buttons, takes the
 * jump, counts the double-tap timers down, acts on attack, skill or direction, and then checks the
 * attack timeout. The steps talk through the bits in flags and through timers that rest at -1 when
 * off. The attack and skill hooks are virtual and do nothing here, so a concrete player supplies
 * the moves.
 */
#include "game/objects/player.h"

#include "game/action/scene_link.h"
#include "game/action/texture_cache.h"
#include "game/app/game_settings.h"
#include "game/objects/evil_spirit_receiver.h"
#include "game/objects/object_manager.h"
#include "graphics/input/input_interface.h"
#include "graphics/input/input_word.h"

namespace vesk::action::obj {

using zolt::dxt::event::BUTTON_FIRING;
using zolt::dxt::event::BUTTON_RELEASED;
using zolt::dxt::event::ButtonState;
using zolt::dxt::material::TextureState;
namespace input = zolt::dxt::event;

// ---- Liberator ----

void Liberator::onAnimationEnd() {
    if (hasFlags(MS_ATTACK)) {
        if (hasFlags(MS_STAND | MS_JUMP)) {
            stopAtLastFrame();
        }
    } else if (hasFlags(MS_LIBERATION_START)) {
        // The assignment replaces the whole flag word, so the start bit goes too and the next
        // animation end does not come back here.
        flags = MS_STAND | MS_LIBERATION;
    }
}

void Liberator::setupAnimations() {
    auto fresh = std::make_unique<TextureState>(false);
    TextureCache* cache = manager ? manager->getTextureCache() : nullptr;
    fresh->bind(cache ? cache->find(getLiberateImage()) : nullptr);
    // sprite is a plain pointer that may point at the state about to be destroyed by the move
    // below, so it is cleared first.
    if (sprite == liberationSprite.get()) {
        sprite = nullptr;
    }
    liberationSprite = std::move(fresh);
    CharaObject::setupAnimations();
}

void Liberator::loadTextures(platform::gfx::Device& device) {
    loadLiberateTexture(device);
    CharaObject::loadTextures(device);
}

bool Liberator::motionOverride(MotionFlags& motion) {
    // The start picture is chosen just while standing; with either bit missing the method returns
    // false and sets nothing.
    if ((motion & MS_STAND) && (motion & MS_LIBERATION_START)) {
        setAnimation(liberationSprite.get());
        return true;
    }
    return false;
}

void Liberator::onUpdate() {
    onThink();
    if (hasFlags(MS_LIBERATION) && manager && manager->getReceiver()) {
        manager->getReceiver()->soakGauge = liberationTimer;
    }
    // A timer at 0 is off, so onLiberationEnd runs once, in the frame that takes it from 1 to 0.
    if (liberationTimer > 0) {
        liberationTimer -= 1;
        if (liberationTimer == 0) {
            flags &= ~MS_LIBERATION;
            onLiberationEnd();
        }
    }
}

void Liberator::onLiberationEnd() {
    if (manager && manager->sceneLink && manager->sceneLink->scene) {
        manager->sceneLink->scene->selectSkillBackground(0);
    }
}

// ---- Player ----

struct Player::Buttons {
    // The polled bits tell whether a button is down; the states are compared with BUTTON_FIRING
    // and BUTTON_RELEASED.
    int word = 0;
    ButtonState left, right, down, attack, skill, jump;
    bool held(int bit) const { return (word & bit) != 0; }
};

Player::Player() {
    facing = 1;
}

bool Player::hitTest(ActionObject& other) {
    return life > 0 && Liberator::hitTest(other);
}

void Player::land() {
    Liberator::land();
    jumpLatch = 1;
}

bool Player::motionOverride(MotionFlags& motion) {
    // An exact comparison: standing with another bit set, such as attack or liberation, goes on to
    // the tests below.
    if (motion == MS_STAND) {
        frameDelay = 5;
        return false;
    }
    if (motion & MS_MOVE) {
        frameDelay = 10;
        return false;
    }
    // True without a setAnimation call: the current picture is left as it is during a dash attack.
    if (motion & MS_DASH_ATTACK) {
        return true;
    }
    return Liberator::motionOverride(motion);
}

void Player::die() {
    // A timer at 0 or more means death has begun, so a second call cannot start it over.
    if (deathTimer >= 0) {
        return;
    }
    flags = MS_DEAD;
    setAnimation(motionSprite(Motion::dead));
    frameDelay = 30;
    deathTimer = 0;
}

bool Player::deathStep() {
    deathTimer += 1;
    // die starts the timer at 0, so the first 60 calls return false and the 61st returns true.
    return deathTimer > DEATH_FRAMES;
}

void Player::postReset() {
    attackTimer = -1;
    deathTimer = -1;
    leftTapTimer = -1;
    rightTapTimer = -1;
    jumpLatch = 0;
    setAnimation(motionSprite(Motion::wait));
}

void Player::endAttack() {
    // The entries stay in comboCounts; their counts alone go back to 0.
    for (auto& count : comboCounts) {
        count.second = 0;
    }
    animating = 1;
    holdFirstFrame = 1;
    flags &= ~MS_ATTACK;
}

Player::Buttons Player::readButtons(input::InputInterface& device) const {
    Buttons buttons;
    buttons.word = device.poll();
    buttons.left = device.getState(input::INPUT_LEFT);
    buttons.right = device.getState(input::INPUT_RIGHT);
    buttons.down = device.getState(input::INPUT_DOWN);
    const GameSettings* settings = manager ? manager->settings : nullptr;
    if (settings) {
        buttons.attack = device.getState(settings->attackKey);
        buttons.skill = device.getState(settings->skillKey);
        buttons.jump = device.getState(settings->jumpKey);
    }
    return buttons;
}

bool Player::handleInput(input::InputInterface* device) {
    if (!device) {
        return false;
    }
    const Buttons buttons = readButtons(*device);
    // The buttons are read before this test, so the device is polled even while the player cannot
    // act. Returning here, or for the soak chord, also holds the tap and attack timers where they
    // are.
    if (hasFlags(MS_DAMAGE | MS_DASH_ATTACK | MS_LIBERATION_START | MS_DEAD)) {
        return false;
    }
    if (isSoakChord(buttons)) {
        return false;
    }
    jumpFromInput(buttons);
    // Counting down comes before actOnButtons, so a timer set to 10 by a release is first lowered
    // in the next frame.
    countDownTapTimers();
    actOnButtons(buttons);
    runAttackTimeout();
    return false;
}

bool Player::isSoakChord(const Buttons& buttons) const {
    const GameSettings* settings = manager ? manager->settings : nullptr;
    // The player's own receiver goes before the manager's. The flags must equal MS_STAND exactly,
    // so an attack or liberation bit rules the chord out.
    const EvilSpiritReceiver* spiritReceiver = receiver  ? receiver
                                               : manager ? manager->getReceiver()
                                                         : nullptr;
    return settings && spiritReceiver && flags == MS_STAND &&
           spiritReceiver->soakGauge == EvilSpiritReceiver::SOAK_GAUGE_MAX &&
           buttons.held(settings->skillKey) && buttons.held(settings->jumpKey) &&
           buttons.held(settings->soakKey);
}

void Player::countDownTapTimers() {
    if (leftTapTimer > -1) {
        leftTapTimer -= 1;
    }
    if (rightTapTimer > -1) {
        rightTapTimer -= 1;
    }
}

void Player::actOnButtons(const Buttons& buttons) {
    if (buttons.attack == BUTTON_FIRING) {
        // The dash bit is saved across stopMove and put back, because onAttackKey needs it to
        // choose dashAttack over groundCombo.
        const MotionFlags before = flags;
        stopMove();
        flags |= before & MS_DASH;
        if (!hasFlags(MS_DASH_ATTACK)) {
            onAttackKey(buttons.word);
        }
    } else if (buttons.skill == BUTTON_FIRING) {
        stopMove();
        onSkillKey(buttons.word);
    } else if (!hasFlags(MS_ATTACK | MS_SKILL)) {
        moveFromInput(buttons);
    }
}

void Player::jumpFromInput(const Buttons& buttons) {
    // The jump takes one jumpStep per frame while the state is BUTTON_FIRING. A true result sets
    // the latch, which blocks further steps until the release branch clears it.
    if (!jumpLatch && jumpCounter < jumpLimit && !buttons.held(input::INPUT_DOWN) &&
        buttons.jump == BUTTON_FIRING) {
        jumpLatch = jumpStep() ? 1 : 0;
    } else if (buttons.jump == BUTTON_RELEASED) {
        // Landing on release ends the rise, but the speed from before the call is put back. The
        // latch is cleared after land(), since Player::land sets it to 1.
        const float keptVy = vy;
        land();
        vy = keptVy;
        jumpLatch = 0;
    }
}

void Player::moveFromInput(const Buttons& buttons) {
    const bool left = buttons.held(input::INPUT_LEFT);
    const bool right = buttons.held(input::INPUT_RIGHT);
    if (left && right) {
        if (hasFlags(MS_STAND)) {
            stand();
        }
    } else if (left || right) {
        std::int32_t& tapTimer = left ? leftTapTimer : rightTapTimer;
        // A release sets the timer to 10. The next frame sees 9 and the tenth sees 0, both of
        // which dash; the eleventh sees -1 and walks.
        if (tapTimer >= 0) {
            dash(right, tapTimer);
        } else {
            walk(right ? walkSpeed : -walkSpeed);
        }
    } else if (buttons.left == BUTTON_RELEASED) {
        leftTapTimer = DOUBLE_TAP_FRAMES;
    } else if (buttons.right == BUTTON_RELEASED) {
        rightTapTimer = DOUBLE_TAP_FRAMES;
    } else if (hasFlags(MS_STAND)) {
        stand();
    } else if (hasFlags(MS_MOVE | MS_DASH)) {
        stopMove();
    }
}

void Player::dash(bool toRight, std::int32_t& tapTimer) {
    vx = static_cast<float>((toRight ? 2 : -2) * walkSpeed);
    facing = toRight ? 1 : 0;
    // A walk left over from the first press would make the landing turn the dash back into a walk.
    flags = (flags & ~MS_MOVE) | MS_DASH;
    setAnimation(motionSprite(Motion::dash));
    // The next countdown makes this 0, which still passes the test in moveFromInput, so holding
    // the direction renews the dash frame after frame.
    tapTimer = 1;
}

void Player::runAttackTimeout() {
    if (attackTimer <= -1) {
        return;
    }
    // The old value is compared: with a timeout of 20 and a timer starting at 0, calls that find 0
    // to 19 return and the one that finds 20 ends the attack.
    const std::int32_t before = attackTimer;
    attackTimer += 1;
    if (before < attackTimeout) {
        return;
    }
    if (hasFlags(MS_STAND)) {
        stand();
    } else if (hasFlags(MS_JUMP)) {
        jumpStep();
    }
    flags &= ~(MS_ATTACK | MS_DASH_ATTACK);
    attackTimer = -1;
    endAttack();
}

void Player::onAttackKey(int word) {
    if (hasFlags(MS_SKILL)) {
        return;
    }
    input::getDirectionBits(word); // writes the pressed directions to the debugger output
    flags |= MS_ATTACK;
    // Dashing on the ground is tested first, because the plain standing branch would also accept
    // it.
    if (hasFlags(MS_STAND) && hasFlags(MS_DASH)) {
        dashAttack();
    } else if (hasFlags(MS_STAND)) {
        groundCombo();
    } else if (hasFlags(MS_JUMP)) {
        jumpAttack();
    }
}

void Player::onSkillKey(int word) {
    if (!hasFlags(MS_STAND) || hasFlags(MS_SKILL)) {
        return;
    }
    bool used = false;
    if (word == input::INPUT_LEFT || word == input::INPUT_RIGHT) {
        used = skillLeftRight();
    } else if (word == input::INPUT_UP) {
        used = skillUp();
    } else if (word == input::INPUT_DOWN) {
        used = skillDown();
    } else {
        used = skillAttack();
    }
    // A hook that returns false leaves the flags and a running attack as they were; a used skill
    // cancels the attack and its combo counts.
    if (!used) {
        return;
    }
    flags &= ~MS_DASH;
    if (hasFlags(MS_ATTACK | MS_DASH_ATTACK)) {
        endAttack();
        flags &= ~MS_DASH_ATTACK;
    }
    flags |= MS_SKILL;
}

} // namespace vesk::action::obj
