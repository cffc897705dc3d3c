// Objects for the object tests: a stage holding one map, and a character that answers every abstract
// operation plainly and counts the calls the base makes.
#pragma once

#include "game/objects/chara_object.h"
#include "game/objects/object_stage.h"
#include "game/stage/map.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vesk::action::obj::test {

class FixedStage : public ObjectStage {
public:
    explicit FixedStage(std::unique_ptr<stage::Map> map = nullptr) : map(std::move(map)) {}
    stage::Map* getCurrentMap() const override { return map.get(); }
    bool checkHitMoveEvent(std::int32_t eventX, std::int32_t eventY, bool doorsAllowed) override {
        moveEventChecks.push_back({eventX, eventY, doorsAllowed ? 1 : 0});
        return false;
    }

    std::unique_ptr<stage::Map> map;
    std::vector<std::vector<std::int32_t>> moveEventChecks;
};

// Plain answers to every abstract operation of a character class: fixed picture names, no textures,
// an immediate death.
template <class Base> class Scripted : public Base {
public:
    using Base::Base;

    std::u16string getWaitImage() override { return u"wait"; }
    std::u16string getWalkImage() override { return u"walk"; }
    std::u16string getDashImage() override { return u"dash"; }
    std::u16string getJumpUpImage() override { return u"up"; }
    std::u16string getJumpDownImage() override { return u"down"; }
    std::u16string getDamageImage() override { return u"damage"; }
    std::u16string getDeadImage() override { return u"dead"; }
    void loadWaitTexture(platform::gfx::Device&) override {}
    void loadWalkTexture(platform::gfx::Device&) override {}
    void loadDashTexture(platform::gfx::Device&) override {}
    void loadJumpUpTexture(platform::gfx::Device&) override {}
    void loadJumpDownTexture(platform::gfx::Device&) override {}
    void loadDamageTexture(platform::gfx::Device&) override {}
    void loadDeadTexture(platform::gfx::Device&) override {}
    void loadExtraTexture1(platform::gfx::Device&) override {}
    void die() override { dying = true; }
    bool isDying() override { return dying; }
    bool deathStep() override { return true; }
    void showStandAttackMotion() override {}
    void showStandSkillMotion() override {}
    void showJumpAttackMotion() override {}
    void showJumpSkillMotion() override {}

    bool dying = false;
};

// 16 wide, the sole 16 pixels below the position, weight 5.
template <class T> void shapeCharacter(T& chara) {
    chara.footRect = {0, 16, -8, 8, 0, 0};
    chara.bodyRect = {0, 0, -8, 8, -16, 15};
    chara.hitRects = {{0, 0, -8, 8, -16, 16}};
    chara.weight = 5;
    chara.gravityScale = 2.0f;
    chara.life = chara.maxLife = 100;
}

// A character 16 wide whose sole lies 16 pixels below its position, counting the calls the base makes.
class TestChara : public Scripted<CharaObject> {
public:
    explicit TestChara(ObjectKind kind = KIND_ENEMY) : Scripted(kind) { shapeCharacter(*this); }

    void die() override {
        ++deaths;
        Scripted::die();
    }
    void onUpdate() override { ++updates; }
    void onAnimationEnd() override {
        ++animationEnds;
        CharaObject::onAnimationEnd();
    }
    void onInvincibilityEnd() override { ++invincibilityEnds; }

    int deaths = 0;
    int updates = 0;
    int animationEnds = 0;
    int invincibilityEnds = 0;
};

} // namespace vesk::action::obj::test
