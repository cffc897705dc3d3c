// Stand-ins for the characters and attacks that the object manager runs: each writes what the manager
// made it do into a shared log.
#pragma once

#include "game/objects/attack_object.h"
#include "game/objects/enemy.h"
#include "game/objects/object_factory.h"
#include "game/objects/player.h"
#include "tests/game/objects/test_objects.h"

#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {

using Log = std::vector<std::string>;

// The character answers of TestChara for any character class.
template <class Base> class Scripted : public Base {
public:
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

class LoggingPlayer : public Scripted<Player> {
public:
    explicit LoggingPlayer(Log* log) : log(log) { shapeCharacter(*this); }
    bool handleInput(zolt::dxt::event::InputInterface*) override {
        log->push_back("input");
        return false;
    }
    void onUpdate() override { log->push_back("player"); }

    Log* log;
};

class LoggingEnemy : public Scripted<Enemy> {
public:
    LoggingEnemy(Log* log, std::string name) : log(log), name(std::move(name)) { shapeCharacter(*this); }
    bool think(std::int32_t targetX, std::int32_t) override {
        log->push_back("think " + name);
        lastTargetX = targetX;
        return false;
    }
    void onUpdate() override { log->push_back("step " + name); }

    Log* log;
    std::string name;
    std::int32_t lastTargetX = 0;
};

class LoggingAttack : public AttackObject {
public:
    LoggingAttack(ObjectKind kind, Log* log, std::string name)
        : AttackObject(kind), log(log), name(std::move(name)) {
        hitRects = {{0, 0, -10, 10, -10, 10}};
        damage = 10;
        knockBackX = 2;
        knockBackY = 0;
        stun = 5;
    }
    void onHit(std::int32_t, std::int32_t) override { log->push_back("hit " + name); }
    bool behave() override {
        log->push_back("attack " + name);
        return false;
    }

    Log* log;
    std::string name;
};

class LoggingFactory : public ObjectFactory {
public:
    explicit LoggingFactory(Log* log) : log(log) {}
    std::unique_ptr<Player> createPlayer() override { return std::make_unique<LoggingPlayer>(log); }
    std::unique_ptr<Enemy> createEnemy(std::int32_t id) override {
        if (id < ENEMY_SLIME1 || id > ENEMY_CENTIPEDE) {
            return nullptr;
        }
        return std::make_unique<LoggingEnemy>(log, "kind " + std::to_string(id));
    }
    void loadSpiritTextures(ObjectManager&, platform::gfx::Device&) override { log->push_back("spirits"); }

    Log* log;
};

} // namespace vesk::action::obj::test
