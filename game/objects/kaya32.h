// vesk::action::obj::Kaya32: the heroine: her values, pictures and sounds, the three-step ground combo,
// the dash attack with its glide, the two-step jump attack and the skill shot.
#pragma once

#include "game/objects/player.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zolt::sound {
class ISound;
}

namespace vesk::action::obj {

class Kaya32 : public Player {
public:
    // The attack pictures, each owning its texture.
    enum AttackSprite { atkN1, atkN2, atkN3, dashAtk, jumpAtk1, jumpAtk2, skill1, ATTACK_SPRITE_COUNT };
    // The hit flashes' pictures.
    enum HitImage { slash, slashR, slashDash, slashSkill1, HIT_IMAGE_COUNT };
    static constexpr int HIT_SOUND_COUNT = 5;

    // One slash of a move: where it lies from the body, its half size and what it does.
    struct SlashMove {
        std::int32_t xOffset, yOffset, halfWidth, halfHeight;
        std::int32_t damage, knockX, knockY, stun, delay;
        HitImage image;
        // 0 to 4: "sound/zan1.wav" to "sound/zan5.wav".
        int sound;
    };

    Kaya32();
    ~Kaya32() override;

    std::u16string getWaitImage() override { return u"image/kaya_wait.ztx"; }
    std::u16string getWalkImage() override { return u"image/kaya_walk.ztx"; }
    std::u16string getDashImage() override { return u"image/kaya_dash.ztx"; }
    std::u16string getJumpUpImage() override { return u"image/kaya_jump_up.ztx"; }
    std::u16string getJumpDownImage() override { return u"image/kaya_jump_down.ztx"; }
    std::u16string getDamageImage() override { return u"image/kaya_damage.ztx"; }
    std::u16string getDeadImage() override { return u"image/kaya_dead.ztx"; }
    std::u16string getLiberateImage() override { return u"image/kaya_liberate.ztx"; }
    std::u16string getSquatImage() const { return u"image/kaya_squat1.ztx"; }
    std::u16string getDashAttackImage() const { return u"image/kaya_dash_atk.ztx"; }
    // The two further sprites of the wait picture.
    std::u16string getExtraWaitImage1() { return getWaitImage(); }
    std::u16string getExtraWaitImage2() { return getWaitImage(); }

    void loadWaitTexture(platform::gfx::Device& device) override;
    void loadWalkTexture(platform::gfx::Device& device) override;
    void loadDashTexture(platform::gfx::Device& device) override;
    void loadJumpUpTexture(platform::gfx::Device& device) override;
    void loadJumpDownTexture(platform::gfx::Device& device) override;
    void loadDamageTexture(platform::gfx::Device& device) override;
    void loadDeadTexture(platform::gfx::Device& device) override;
    void loadLiberateTexture(platform::gfx::Device& device) override;
    // The hit images.
    void loadExtraTexture1(platform::gfx::Device& device) override;
    // The skill shot's picture.
    void loadExtraTexture2(platform::gfx::Device& device) override;
    void loadAttackTextures(platform::gfx::Device& device);
    void loadSquatTexture(platform::gfx::Device& device);
    void loadDashAttackTexture(platform::gfx::Device& device);
    void loadExtraWaitTexture1(platform::gfx::Device& device);
    void loadExtraWaitTexture2(platform::gfx::Device& device);
    // The liberation picture, the attack pictures, the squat, dash attack and further wait pictures,
    // then the motions.
    void loadTextures(platform::gfx::Device& device) override;
    void setupExtraSprite1() override;
    void loadAttackSounds(zolt::sound::SoundManager& sounds) override;

    // The common rule; an attack step's frozen end restarts the attack time-out.
    void onAnimationEnd() override;
    void showStandAttackMotion() override;
    void showStandSkillMotion() override;
    void showJumpAttackMotion() override;
    void showJumpSkillMotion() override;

    void groundCombo() override;
    void attack4() override { edgeSlash(0); }
    void attack1() override { edgeSlash(-50); }
    void attack2() override { edgeSlash(100); }
    void dashAttack() override;
    void jumpAttack() override;
    // The plain skill: the skill shot with its slash.
    bool skillAttack() override;
    bool skillLeftRight() override { return true; }
    bool skillUp() override { return true; }
    bool skillDown() override { return true; }
    void glide() override;

    // A slash of the move in front of the body, appended to the manager's player attacks.
    void spawnSlash(const SlashMove& move);
    zolt::dxt::material::TextureState* attackSprite(AttackSprite which) const {
        return attackSprites[which].get();
    }
    zolt::dxt::material::TextureState* hitImage(HitImage which) const { return hitImages[which].get(); }
    // 0 or 1: the further sprites of the wait picture.
    zolt::dxt::material::TextureState* extraWaitSprite(int which) const {
        return extraWaitSprites[static_cast<std::size_t>(which)].get();
    }
    void setHitSound(int index, zolt::sound::ISound* sound) {
        hitSounds[static_cast<std::size_t>(index)] = sound;
    }

    std::int32_t glideCounter = -1;

private:
    // What a slash does where it lands: its damage, knock-back, stun, delay, flash and sound.
    struct SlashBlow {
        std::int32_t damage, knockX, knockY, stun, delay;
        const zolt::dxt::material::TextureState* image;
        zolt::sound::ISound* sound;
    };

    // A slash at the body's front edge and the player's height, knocking back by (5, knockY).
    void edgeSlash(std::int32_t knockY);
    // A slash with one hit rectangle at (atX, atY), appended to the manager's player attacks.
    void appendSlash(std::int32_t atX, std::int32_t atY, const HitRect& rect, const SlashBlow& blow);
    void startStep(AttackSprite which, MotionFlags state);
    void push(float dx, float dy);
    void loadCached(platform::gfx::Device& device, const std::u16string& path, int frames);
    void loadOwned(platform::gfx::Device& device, zolt::dxt::material::TextureState& state,
                   const char16_t* path, int frames);

    std::unique_ptr<zolt::dxt::material::TextureState> skillShotPicture;
    std::unique_ptr<zolt::dxt::material::TextureState> squatSprite;
    std::unique_ptr<zolt::dxt::material::TextureState> dashAttackSprite;
    std::array<std::unique_ptr<zolt::dxt::material::TextureState>, 2> extraWaitSprites;
    std::array<std::unique_ptr<zolt::dxt::material::TextureState>, ATTACK_SPRITE_COUNT> attackSprites;
    std::array<std::unique_ptr<zolt::dxt::material::TextureState>, HIT_IMAGE_COUNT> hitImages;
    std::array<zolt::sound::ISound*, HIT_SOUND_COUNT> hitSounds{};
};

} // namespace vesk::action::obj
