/*
 * Wires an object manager to a camera, the scene's context and an object factory, then turns the
 * scene's requests into changes of the manager's lists and player. createPlayerAndLoad has to come
 * before resetPlayer, restorePlayer or placePlayer, which do nothing without a player. Enemies
 * enter through spawnEnemy as dormant, and the two clear methods empty the lists again.
 */
#include "game/action/managed_objects.h"

#include "game/stage/stage_data.h"

namespace vesk::action {

ManagedObjects::ManagedObjects(const ObjectsContext& context, std::unique_ptr<obj::ObjectFactory> factory) {
    camera.screenWidth = context.screenWidth;
    camera.screenHeight = context.screenHeight;
    manager.textureCache = context.textureCache;
    // The manager keeps the address of this object's own camera. The camera is declared before the
    // manager, so it is destroyed after it.
    manager.camera = &camera;
    manager.settings = context.settings;
    manager.playerData = context.playerData;
    manager.stage = context.stage;
    manager.sceneLink = context.sceneLink;
    manager.soundManager = context.soundManager;
    manager.setObjectFactory(std::move(factory));
}

void ManagedObjects::letSpecialItemsGo() {
    // Special items arrive as raw pointers through addSpecialItem and are taken out one by one
    // here, while the other lists are emptied with deleteAll.
    while (manager.specialItems.size() > 0) {
        manager.specialItems.removeFirst();
    }
}

void ManagedObjects::clearMapObjects() {
    manager.dormantEnemies.deleteAll();
    manager.activeEnemies.deleteAll();
    manager.healItems.deleteAll();
    manager.spirits.deleteAll();
    letSpecialItemsGo();
}

void ManagedObjects::clearForRestart() {
    // The enemies go first: a slime ends the tackle it still holds as it is deleted.
    clearMapObjects();
    // clearMapObjects leaves attacks and effects in place; a restart drops them as well.
    manager.playerAttacks.deleteAll();
    manager.enemyAttacks.deleteAll();
    manager.effects.deleteAll();
}

void ManagedObjects::spawnEnemy(std::int32_t id, std::int32_t x, std::int32_t y) {
    std::unique_ptr<obj::Enemy> enemy = manager.createEnemy(id);
    if (!enemy) {
        return;
    }
    enemy->gravityScale = 2.0f;
    enemy->x = x;
    enemy->y = y;
    enemy->manager = &manager;
    // Position and manager are set before setupAnimations and onPlaced, so both calls can rely on
    // them.
    enemy->setupAnimations();
    enemy->onPlaced();
    // release() ends the unique_ptr's ownership, so from here on the enemy is the list's to
    // delete.
    manager.dormantEnemies.add(enemy.release());
}

void ManagedObjects::placePlayer(std::int32_t x, std::int32_t y) {
    obj::Player* player = manager.getPlayer();
    if (player == nullptr) {
        return;
    }
    player->x = x;
    player->y = y;
    // The new map is drawn in this same frame, with the player and the map's items where they stand.
    manager.updateCamera();
    manager.updateScreenPositions();
}

std::int32_t ManagedObjects::getPlayerX() const {
    // 0 is also a real coordinate, so it cannot tell whether a player exists; the life and skill
    // getters give -1 for that case.
    return manager.getPlayer() ? manager.getPlayer()->x : 0;
}

std::int32_t ManagedObjects::getPlayerY() const {
    return manager.getPlayer() ? manager.getPlayer()->y : 0;
}

std::uint8_t ManagedObjects::getPlayerFacing() const {
    return manager.getPlayerFacing();
}

void ManagedObjects::createPlayerAndLoad(platform::gfx::Device& device) {
    manager.createPlayer();
    manager.load(device);
    camera.marginX = CAMERA_MARGIN;
    camera.marginY = CAMERA_MARGIN;
}

void ManagedObjects::resetPlayer(std::int32_t x, std::int32_t y) {
    obj::Player* player = manager.getPlayer();
    if (player == nullptr) {
        return;
    }
    player->receiver = manager.getReceiver();
    player->flags = 0;
    player->vx = player->vy = player->ax = player->ay = 0.0f;
    player->animCounter = 0;
    player->x = player->y = player->screenX = player->screenY = 0;
    // reset() runs between the zeroing and the start values. Position, facing, life and liberation
    // time are assigned after it, so nothing it does to them can last. Skill is not assigned here
    // and stays as reset() leaves it.
    player->reset();
    player->x = x;
    player->y = y;
    player->facing = 1;
    player->life = FULL_LIFE;
    player->liberationTime = LIBERATION_TIME;
    manager.updateCamera();
    // The objects are drawn through the fade-in before their first frame of play: the items of the map
    // (its herbs) must already stand at their places on the screen, not at its corner.
    manager.updateScreenPositions();
}

void ManagedObjects::restorePlayer(const PlayerState& state) {
    obj::Player* player = manager.getPlayer();
    if (player == nullptr) {
        return;
    }
    // Unlike resetPlayer, this calls no reset() and leaves speed, flags and liberation time as
    // they are. placePlayer comes last and brings the camera and screen positions up to date.
    player->facing = state.facing;
    player->life = state.life;
    player->skill = state.skill;
    placePlayer(state.x, state.y);
}

void ManagedObjects::setCameraStageSize(std::int32_t width, std::int32_t height) {
    camera.stageWidth = width;
    camera.stageHeight = height;
}

std::int32_t ManagedObjects::getPlayerLife() const {
    return manager.getPlayer() ? manager.getPlayer()->life : -1;
}

std::int32_t ManagedObjects::getPlayerSkill() const {
    return manager.getPlayer() ? manager.getPlayer()->skill : -1;
}

std::int32_t ManagedObjects::getSoakGauge() const {
    return manager.getReceiver() ? manager.getReceiver()->soakGauge : 0;
}

} // namespace vesk::action
