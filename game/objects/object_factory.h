// vesk::action::obj::ObjectFactory: the concrete characters of the game that the object manager makes
// without knowing them: the player, the enemy kinds by map id, and the spirits' pictures.
#pragma once

#include "game/objects/enemy.h"
#include "game/objects/player.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {

class ObjectManager;

// The enemy ids of a map's enemy layer.
inline constexpr std::int32_t ENEMY_SLIME1 = 1;
inline constexpr std::int32_t ENEMY_KILLER_BEE = 2;
inline constexpr std::int32_t ENEMY_SNAKE = 3;
inline constexpr std::int32_t ENEMY_CENTIPEDE = 4;

class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;
    virtual std::unique_ptr<Player> createPlayer() = 0;
    // Null for an id that names no enemy kind.
    virtual std::unique_ptr<Enemy> createEnemy(std::int32_t id) = 0;
    // Loads the spirits' pictures into the manager's texture cache.
    virtual void loadSpiritTextures(ObjectManager& manager, platform::gfx::Device& device) = 0;
};

} // namespace vesk::action::obj
