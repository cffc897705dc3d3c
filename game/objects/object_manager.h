// vesk::action::obj::ObjectManager: owns and runs every object of the action stage: steps them in a
// fixed order, moves the camera, wakes dormant enemies and resolves body contact, attacks and pick-ups
// once per frame; and Camera, the view it moves.
#pragma once

#include "foundation/pointer_list.h"
#include "game/action/enemy_life_display.h"
#include "game/objects/attack_object.h"
#include "game/objects/collected_item.h"
#include "game/objects/enemy.h"
#include "game/objects/evil_spirit.h"
#include "game/objects/evil_spirit_receiver.h"
#include "game/objects/heal_item.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_stage.h"
#include "game/objects/player.h"
#include "graphics/draw/texture.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}
namespace zolt::dxt::event {
class InputInterface;
}
namespace zolt::sound {
class ISound;
class SoundManager;
} // namespace zolt::sound
namespace vesk {
class GameSettings;
}
namespace vesk::action {
class TextureCache;
struct SceneLink;
} // namespace vesk::action
namespace vesk::action::data {
class PlayerData;
}

namespace vesk::action::obj {

class ManagerEnemyOutlet;

struct Camera {
    std::uint8_t lockX = 0;
    std::uint8_t lockY = 0;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t stageWidth = 0;
    std::int32_t stageHeight = 0;
    std::int32_t marginX = 0;
    std::int32_t marginY = 0;
};

class ObjectManager {
public:
    ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;
    // Deletes every owned object; the special items belong to the stage and are only let go.
    virtual ~ObjectManager();

    // One instance of each enemy kind in the preload list, so that load finds their pictures.
    virtual void preloadEnemyKinds();

    // The game's concrete characters come from the factory; without one there is no player.
    void setObjectFactory(std::unique_ptr<ObjectFactory> newFactory);
    void createPlayer();
    void load(platform::gfx::Device& device);
    // IllegalArgumentException "不正な敵IDが指定されました。" for an id without an enemy kind.
    std::unique_ptr<Enemy> createEnemy(std::int32_t id);
    // The life bar of a hurt enemy, drawn by the shared life display; nothing before load.
    void drawLifeBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t life, std::int32_t maxLife);
    // One frame of play; true once the player has finished dying or fell out of the map.
    bool update(zolt::dxt::event::InputInterface* input);
    std::int32_t updateCombo();
    void draw(zolt::dxt::DirectGraphics& graphics);
    void updateCamera();
    void shiftAll(std::int32_t dx, std::int32_t dy);
    // NullPointerException "プレイヤーが設定されていません。" without a player.
    std::uint8_t getPlayerFacing() const;
    // The camera y that updateCamera gives for y (negative: the player's y) on a map of that height.
    std::int32_t clampCameraY(std::int32_t y, std::int32_t mapHeight) const;
    // Whether the object's cell, from its position, overlaps the stage's current map.
    static bool isInsideMap(const ActionObject& object, const ObjectStage& onStage);
    bool stepChara(CharaObject& chara) { return chara.stepChara(); }
    // Every object's screen position from its position and the camera; a frame of play ends with it.
    void updateScreenPositions();

    // The stage's current map; null without a stage or before a map is entered.
    stage::Map* getCurrentMap() const { return stage ? stage->getCurrentMap() : nullptr; }
    TextureCache* getTextureCache() const { return textureCache; }
    Player* getPlayer() const { return player.get(); }
    EvilSpiritReceiver* getReceiver() const { return receiver.get(); }
    ManagerEnemyOutlet& getEnemyOutlet() const { return *enemyOutlet; }
    zolt::dxt::material::Texture* getMarkerTexture() const { return markerTexture.get(); }
    // The enemies' life-bar drawer, made by load; null before.
    cmp::EnemyLifeDisplay* getLifeDisplay() const { return lifeDisplay.get(); }
    std::int32_t getCombo() const { return combo; }

    // Set by the action scene; not owned.
    TextureCache* textureCache = nullptr;
    Camera* camera = nullptr;
    GameSettings* settings = nullptr;
    data::PlayerData* playerData = nullptr;
    ObjectStage* stage = nullptr;
    SceneLink* sceneLink = nullptr;
    zolt::sound::SoundManager* soundManager = nullptr;

    // The lists may be given null entries; the manager drops them.
    zolt::util::PointerList<Enemy> dormantEnemies;
    zolt::util::PointerList<Enemy> activeEnemies;
    zolt::util::PointerList<Enemy> preload;
    zolt::util::PointerList<AttackObject> playerAttacks;
    zolt::util::PointerList<AttackObject> enemyAttacks;
    zolt::util::PointerList<ActionObject> effects;
    zolt::util::PointerList<HealItem> healItems;
    // Listed only: the stage owns the special items.
    zolt::util::PointerList<SpecialItem> specialItems;
    zolt::util::PointerList<EvilSpirit> spirits;

private:
    void removeAllNulls();
    void dropThroughOneWayFloor(int mask);
    void activateEnemies();
    void stepActiveEnemies();
    void stepSpirits();
    void pushApart();
    void checkAttacks();
    void checkItems();
    void absorbSpirits();

    std::int32_t combo = 0;
    std::unique_ptr<zolt::dxt::material::Texture> markerTexture;
    std::unique_ptr<cmp::EnemyLifeDisplay> lifeDisplay;
    std::unique_ptr<Player> player;
    std::unique_ptr<EvilSpiritReceiver> receiver;
    std::unique_ptr<ObjectFactory> factory;
    // Where the enemies made here put their attacks, drops and life bars.
    std::unique_ptr<ManagerEnemyOutlet> enemyOutlet;
    zolt::sound::ISound* healSound = nullptr;
    zolt::sound::ISound* specialSound = nullptr;
};

} // namespace vesk::action::obj
