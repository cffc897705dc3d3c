// vesk::action::obj::Liberator and Player: the player character as the object manager drives it. The
// liberator adds the timed liberation mode; the player turns the frame's input into walking, dashing
// on a double tap, a variable-height jump, attacks and the skill, and handles death.
#pragma once

#include "game/objects/chara_object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zolt::dxt::event {
class InputInterface;
}
namespace vesk::action::data {
class PlayerData;
}

namespace vesk::action::obj {

class EvilSpiritReceiver;

class Liberator : public CharaObject {
public:
    Liberator() : CharaObject(KIND_PLAYER) {}

    // An attack freezes on its last frame; a liberation start becomes standing liberation.
    void onAnimationEnd() override;
    bool draw(zolt::dxt::DirectGraphics& graphics) override { return ActionObject::draw(graphics); }
    void setupAnimations() override;
    void loadTextures(platform::gfx::Device& device) override;
    bool motionOverride(MotionFlags& motion) override;
    // The frame's own behaviour, then the liberation count-down.
    void onUpdate() override;
    virtual std::u16string getLiberateImage() { return {}; }
    virtual void loadLiberateTexture(platform::gfx::Device&) {}
    virtual void onThink() {}
    // When liberation runs out; the action scene shows its first skill background again.
    virtual void onLiberationEnd();

    std::int32_t liberationTimer = 0;
    std::int32_t liberationTime = 0;

protected:
    std::unique_ptr<zolt::dxt::material::TextureState> liberationSprite;
};

// The frames a released direction waits for its second press, which starts a dash.
inline constexpr std::int32_t DOUBLE_TAP_FRAMES = 10;
// The skill a skill shot costs.
inline constexpr std::int32_t SKILL_COST = 20;
inline constexpr std::int32_t DEATH_FRAMES = 60;

class Player : public Liberator {
public:
    Player();

    // False while life is gone, else the common test.
    bool hitTest(ActionObject& other) override;
    // The common landing; the jump then rises no more until the button is released.
    void land() override;
    void loadSounds(zolt::sound::SoundManager& sounds) override { loadAttackSounds(sounds); }
    bool motionOverride(MotionFlags& motion) override;
    void die() override;
    bool isDying() override { return hasFlags(MS_DEAD); }
    bool deathStep() override;
    void postReset() override;
    void onThink() override { glide(); }

    // Clears the combo counts and MS_ATTACK and lets the animation run again.
    void endAttack();
    // The moves of a concrete player; the plain player has none.
    virtual void loadAttackSounds(zolt::sound::SoundManager&) {}
    virtual void groundCombo() {}
    // The attacks of ids 4, 1 and 2, which nothing calls: a slash at the body's front edge.
    virtual void attack4() {}
    virtual void attack1() {}
    virtual void attack2() {}
    virtual void dashAttack() {}
    virtual void jumpAttack() {}
    virtual bool skillAttack() { return false; }
    virtual bool skillLeftRight() { return false; }
    virtual bool skillUp() { return false; }
    virtual bool skillDown() { return false; }
    virtual void glide() {}
    // Turns the frame's input into moves; run once per frame before the character step. Always false.
    virtual bool handleInput(zolt::dxt::event::InputInterface* input);

    std::uint8_t jumpLatch = 0;
    std::int32_t attackTimer = -1;
    std::int32_t attackTimeout = 0;
    std::int32_t deathTimer = -1;
    std::int32_t leftTapTimer = -1;
    std::int32_t rightTapTimer = -1;
    std::array<HitRect, 2> squatRects{};
    data::PlayerData* playerData = nullptr;
    EvilSpiritReceiver* receiver = nullptr;

protected:
    void onAttackKey(int word);
    void onSkillKey(int word);

private:
    struct Buttons;
    Buttons readButtons(zolt::dxt::event::InputInterface& input) const;
    // Skill, jump and soak held together on a full gauge while standing: the frame does nothing.
    bool isSoakChord(const Buttons& buttons) const;
    void jumpFromInput(const Buttons& buttons);
    void countDownTapTimers();
    void actOnButtons(const Buttons& buttons);
    void moveFromInput(const Buttons& buttons);
    void dash(bool toRight, std::int32_t& tapTimer);
    void runAttackTimeout();
};

} // namespace vesk::action::obj
