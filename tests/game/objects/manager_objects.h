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

// Both overrides write a bare word with no name, since the manager runs a single player, and both
// leave position and flags alone, so a change in either comes from outside them. The log is
// borrowed and has to outlive the object.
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
    // Keeps the x it was handed so that a test can read what the manager aimed the enemy at; the y
    // is dropped.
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
        // Reaches 10 pixels from the position on each side, so an attack placed within a few
        // pixels of a character overlaps it.
        hitRects = {{0, 0, -10, 10, -10, 10}};
        damage = 10;
        knockBackX = 2;
        knockBackY = 0;
        stun = 5;
    }
    void onHit(std::int32_t, std::int32_t) override { log->push_back("hit " + name); }
    // Returning false leaves the attack in its list, so an attack that disappears was removed for
    // another reason, such as having hit.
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
        // An id outside the range gives null, which ObjectManager::createEnemy turns into an
        // exception; with ENEMY_CENTIPEDE as the upper end, 5 is the first id refused.
        if (id < ENEMY_SLIME1 || id > ENEMY_CENTIPEDE) {
            return nullptr;
        }
        return std::make_unique<LoggingEnemy>(log, "kind " + std::to_string(id));
    }
    void loadSpiritTextures(ObjectManager&, platform::gfx::Device&) override { log->push_back("spirits"); }

    Log* log;
};

} // namespace vesk::action::obj::test
