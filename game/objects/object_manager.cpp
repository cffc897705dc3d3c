/*
 * Holds the objects of the stage and runs their frame. Enemies wait in dormantEnemies until the
 * camera comes near, then move to activeEnemies and are deleted once their step reports them
 * finished. In update the player moves, the camera follows, the others step, and then bodies are
 * separated, hits and items settled and screen positions derived. The factory has to be set first,
 * then the player and the preload enemies made, then load called, since load equips what exists by
 * then.
 */
#include "game/objects/object_manager.h"

#include "foundation/exceptions.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "game/objects/manager_enemy_outlet.h"
#include "game/stage/map.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_interface.h"
#include "sound/isound.h"
#include "sound/sound_manager.h"

#include <algorithm>
#include <cmath>

namespace vesk::action::obj {

using zolt::dxt::material::Texture;
using zolt::util::PointerList;

namespace {

constexpr std::uint32_t MARKER_COLOUR = 0xFF191970;
constexpr int INPUT_UP = 1;
constexpr int INPUT_DOWN = 2;

// Runs the step for every element in list order, deleting each element whose step reports it finished.
template <class T, class Step> void stepEach(PointerList<T>& list, Step step) {
    // remove closes the gap, so the next element is already at this index; stepping on would skip
    // it.
    for (int index = 0; index < list.size();) {
        if (step(*list[index])) {
            delete list.remove(index);
        } else {
            ++index;
        }
    }
}

template <class T> void tickEach(PointerList<T>& list) {
    stepEach(list, [](T& object) { return object.tickAnimation(); });
}

// A null entry stands for no object: it is dropped before the frame runs.
template <class T> void removeNulls(PointerList<T>& list) {
    for (int index = 0; index < list.size();) {
        if (list[index]) {
            ++index;
        } else {
            list.remove(index);
        }
    }
}

// Empties the list without deleting its elements.
template <class T> void letGo(PointerList<T>& list) {
    while (!list.empty()) {
        list.removeFirst();
    }
}

// World and screen position move together, so the object is drawn in the right place before
// updateScreenPositions runs again.
void move(ActionObject& object, std::int32_t dx, std::int32_t dy) {
    object.x += dx;
    object.y += dy;
    object.screenX += dx;
    object.screenY += dy;
}

template <class T> void moveEach(PointerList<T>& list, std::int32_t dx, std::int32_t dy) {
    for (T* object : list) {
        if (object) {
            move(*object, dx, dy);
        }
    }
}

void placeOnScreen(ActionObject& object, const Camera* camera) {
    object.screenX = object.x - (camera ? camera->x : 0);
    object.screenY = object.y - (camera ? camera->y : 0);
}

// Has no null test, unlike moveEach and drawEach: removeAllNulls has to have run earlier in the
// frame.
template <class T> void placeEachOnScreen(PointerList<T>& list, const Camera* camera) {
    for (T* object : list) {
        placeOnScreen(*object, camera);
    }
}

template <class T> void drawEach(PointerList<T>& list, zolt::dxt::DirectGraphics& graphics) {
    for (T* object : list) {
        if (object) {
            object->draw(graphics);
        }
    }
}

void playOnce(zolt::sound::ISound* sound) {
    if (sound) {
        sound->play(false);
    }
}

} // namespace

ObjectManager::ObjectManager()
    : receiver(std::make_unique<EvilSpiritReceiver>()),
      enemyOutlet(std::make_unique<ManagerEnemyOutlet>(*this)) {}

ObjectManager::~ObjectManager() {
    dormantEnemies.deleteAll();
    activeEnemies.deleteAll();
    preload.deleteAll();
    playerAttacks.deleteAll();
    enemyAttacks.deleteAll();
    effects.deleteAll();
    healItems.deleteAll();
    // These items are not the manager's to delete; checkItems also takes them out without
    // destroying them.
    letGo(specialItems);
    spirits.deleteAll();
}

void ObjectManager::setObjectFactory(std::unique_ptr<ObjectFactory> newFactory) {
    factory = std::move(newFactory);
}

// ---- Creation and loading ----

void ObjectManager::preloadEnemyKinds() {
    // These enemies serve loading: load caches their pictures, then deletes them. Without a
    // factory createEnemy throws, so it has to be set before.
    for (std::int32_t id : {ENEMY_SLIME1, ENEMY_KILLER_BEE, ENEMY_SNAKE, ENEMY_CENTIPEDE}) {
        std::unique_ptr<Enemy> enemy = createEnemy(id);
        enemy->manager = this;
        preload.add(enemy.release());
    }
}

void ObjectManager::createPlayer() {
    if (!factory) {
        throw zolt::excp::NullPointerException(u"プレイヤーが設定されていません。");
    }
    player = factory->createPlayer();
    if (!player) {
        throw zolt::excp::NullPointerException(u"プレイヤーが設定されていません。");
    }
    player->manager = this;
    player->gravityScale = 2.0f;
    player->playerData = playerData;
}

// A missing factory and an unknown id end in the same exception, so the result is not null and has
// its outlet. The manager link is left to the caller.
std::unique_ptr<Enemy> ObjectManager::createEnemy(std::int32_t id) {
    std::unique_ptr<Enemy> enemy = factory ? factory->createEnemy(id) : nullptr;
    if (!enemy) {
        throw zolt::excp::IllegalArgumentException(u"不正な敵IDが指定されました。");
    }
    enemy->outlet = enemyOutlet.get();
    return enemy;
}

void ObjectManager::load(platform::gfx::Device& device) {
    markerTexture = std::make_unique<Texture>();
    markerTexture->createSolid(device, 1, 1, MARKER_COLOUR);
    lifeDisplay = std::make_unique<cmp::EnemyLifeDisplay>();
    lifeDisplay->load(device);
    if (player) {
        player->loadTextures(device);
        if (soundManager) {
            player->loadSounds(*soundManager);
        }
        player->markerTexture = markerTexture.get();
    }
    removeNulls(preload);
    for (Enemy* enemy : preload) {
        enemy->loadTextures(device);
        if (soundManager) {
            enemy->loadSounds(*soundManager);
        }
    }
    // The pictures stay in the texture cache, where later enemies find them.
    preload.deleteAll();
    Cherry cherry;
    cherry.manager = this;
    cherry.loadTexture(device);
    if (factory) {
        factory->loadSpiritTextures(*this, device);
    }
    auto piece = std::make_unique<Texture>();
    piece->load(u"image/power_piece.ztx", device);
    receiver->pieceTexture = std::move(piece);
    if (soundManager) {
        healSound = soundManager->getSE(u"sound/heal.wav");
        specialSound = soundManager->getSE(u"sound/special.wav");
    }
}

void ObjectManager::drawLifeBar(zolt::dxt::DirectGraphics& graphics, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t life, std::int32_t maxLife) {
    if (lifeDisplay) {
        lifeDisplay->drawBar(graphics, x, y, width, life, maxLife);
    }
}

// ---- The frame ----

bool ObjectManager::update(zolt::dxt::event::InputInterface* input) {
    if (!player) {
        return false;
    }
    removeAllNulls();
    int mask = 0;
    if (input) {
        mask = input->poll();
        // Comes before handleInput, which then finds the player already out of the ground state
        // when down and jump are held.
        dropThroughOneWayFloor(mask);
        const stage::Map* map = getCurrentMap();
        // A player below the map's lower edge gets no more input, but still steps.
        if (!map || player->y < map->getPixelHeight()) {
            player->handleInput(input);
        }
    }
    // Kept until the end, so the rest of the frame runs whatever the player reports.
    const bool result = player->stepChara();
    // The receiver is placed before the spirits step, because they home to its position.
    receiver->x = player->x;
    receiver->y = player->y;
    receiver->facing = player->facing;
    // The camera has to follow before activateEnemies measures its window, or last frame's view
    // would wake the enemies.
    updateCamera();
    activateEnemies();
    stepActiveEnemies();
    tickEach(playerAttacks);
    tickEach(enemyAttacks);
    tickEach(effects);
    tickEach(healItems);
    stepSpirits();
    receiver->tickAnimation();
    if (stage) {
        stage->checkHitMoveEvent(player->x, player->y, (mask & INPUT_UP) != 0);
    }
    pushApart();
    checkAttacks();
    checkItems();
    absorbSpirits();
    updateScreenPositions();
    return result;
}

void ObjectManager::removeAllNulls() {
    removeNulls(dormantEnemies);
    removeNulls(activeEnemies);
    removeNulls(playerAttacks);
    removeNulls(enemyAttacks);
    removeNulls(effects);
    removeNulls(healItems);
    removeNulls(specialItems);
    removeNulls(spirits);
}

void ObjectManager::dropThroughOneWayFloor(int mask) {
    const stage::Map* map = getCurrentMap();
    if (!map || !settings || map->getCellWidth() <= 0 || map->getCellHeight() <= 0) {
        return;
    }
    const WorldRect body = player->bodyRectInWorld();
    // The pixel row just under the body. With cells 32 high and the body ending at 95, feet is 96
    // and cell row 3 is tested; ending at 90, feet is 91, no cell edge, and nothing happens.
    const std::int32_t feet = body.ay + body.bottom + 1;
    if (feet % map->getCellHeight() != 0 ||
        map->footingCell(player->x / map->getCellWidth(), feet / map->getCellHeight()) !=
            stage::BLOCK_ONE_WAY) {
        return;
    }
    if ((mask & INPUT_DOWN) != 0 && (mask & settings->jumpKey) != 0) {
        // One pixel takes feet from 96 to 97, off the cell edge, so the test above no longer
        // matches.
        player->y += 1;
        player->endGroundState(true);
    }
}

void ObjectManager::activateEnemies() {
    if (!camera) {
        return;
    }
    // The window is the screen grown by the margins: camera x 100, width 640 and margin 50 give 50
    // to 790. A body has to lie wholly inside, so one from 40 to 60 stays dormant.
    const std::int32_t left = camera->x - camera->marginX;
    const std::int32_t right = camera->x + camera->screenWidth + camera->marginX;
    const std::int32_t top = camera->y - camera->marginY;
    const std::int32_t bottom = camera->y + camera->screenHeight + camera->marginY;
    for (int index = 0; index < dormantEnemies.size();) {
        Enemy& enemy = *dormantEnemies[index];
        const WorldRect body = enemy.bodyRect.placed(enemy.x, enemy.y, false);
        if (body.leftEdge() >= left && body.rightEdge() <= right && body.topEdge() >= top &&
            body.bottomEdge() <= bottom) {
            if (auto* damageSprite = enemy.motionSprite(Motion::damage)) {
                damageSprite->setAlpha(255);
            }
            activeEnemies.add(dormantEnemies.remove(index));
        } else {
            ++index;
        }
    }
}

void ObjectManager::stepActiveEnemies() {
    const std::int32_t targetX = player->x;
    const std::int32_t targetY = player->y;
    stepEach(activeEnemies, [&](Enemy& enemy) {
        enemy.think(targetX, targetY);
        return enemy.stepChara();
    });
}

void ObjectManager::stepSpirits() {
    // Any flag of the receiver attracts, but absorbSpirits takes spirits in only under MS_SOAK.
    const bool attracting = receiver->flags != 0;
    stepEach(spirits, [&](EvilSpirit& spirit) {
        if (attracting) {
            spirit.homeTo(receiver->x, receiver->y);
        }
        return spirit.tickAnimation();
    });
}

void ObjectManager::updateCamera() {
    if (!camera || !player) {
        return;
    }
    if (!camera->lockX) {
        // Centres the player, then holds the view inside the stage. With screen 640 and stage
        // 2000, x 100 gives 0, x 1000 gives 680, and x 1800 gives 1480, cut to 1360. For an odd
        // width the two facings differ by one pixel.
        const std::int32_t half = camera->screenWidth / 2;
        std::int32_t d = player->x - (player->isFacingRight() ? half : camera->screenWidth - half);
        d = std::max(d, 0);
        camera->x =
            camera->stageWidth < camera->screenWidth + d ? camera->stageWidth - camera->screenWidth : d;
    }
    if (!camera->lockY) {
        camera->y = clampCameraY(player->y, camera->stageHeight);
    }
    if (stage::Map* map = getCurrentMap()) {
        map->setScroll(camera->x, camera->y);
    }
}

// The vertical counterpart of the rule for x. A negative y is replaced by the player's own y. With
// screen 480 and map 1000, y 900 gives 660, cut to 520.
std::int32_t ObjectManager::clampCameraY(std::int32_t y, std::int32_t mapHeight) const {
    const std::int32_t screenHeight = camera ? camera->screenHeight : 0;
    if (y < 0 && player) {
        y = player->y;
    }
    const std::int32_t d = std::max(y - screenHeight / 2, 0);
    return mapHeight < screenHeight + d ? mapHeight - screenHeight : d;
}

// ---- Collisions ----

void ObjectManager::pushApart() {
    for (Enemy* enemy : activeEnemies) {
        if (enemy->isDying() || !player->hitTest(*enemy)) {
            continue;
        }
        const WorldRect mine = player->bodyRectInWorld();
        const WorldRect theirs = enemy->bodyRectInWorld();
        const bool playerOnLeft = player->x < enemy->x;
        // The lighter body gives way, and at equal weight the enemy does. The shift is the
        // overlap: a player on the left with right edge 110 against a left edge at 100 moves by
        // -10, or the enemy by 10. Equal x counts as the player on the right.
        if (player->weight < enemy->weight) {
            const std::int32_t shift =
                playerOnLeft ? theirs.leftEdge() - mine.rightEdge() : theirs.rightEdge() - mine.leftEdge();
            player->x += shift;
            if (shift != 0) {
                // The player moved after this frame's camera update, so the view is brought up to
                // date before screen positions are derived.
                updateCamera();
            }
        } else {
            enemy->x +=
                playerOnLeft ? mine.rightEdge() - theirs.leftEdge() : mine.leftEdge() - theirs.rightEdge();
        }
    }
}

void ObjectManager::checkAttacks() {
    for (int index = 0; index < playerAttacks.size();) {
        AttackObject& attack = *playerAttacks[index];
        bool spent = false;
        // A piercing attack strikes every active enemy it touches and stays in the list; a plain
        // one is used up by the first in list order. No enemy is removed here: stepActiveEnemies
        // does that.
        for (Enemy* enemy : activeEnemies) {
            if (!enemy->hitTest(attack)) {
                continue;
            }
            attack.onHit(enemy->x, enemy->y);
            enemy->damage(attack.damage, attack.knockBackX, attack.knockBackY, attack.stun);
            if (!attack.piercing) {
                spent = true;
                break;
            }
        }
        if (spent) {
            delete playerAttacks.remove(index);
        } else {
            ++index;
        }
    }
    // A piercing attack does not end the search, so several can be dealt in one frame along with
    // one plain attack.
    for (int index = 0; index < enemyAttacks.size(); ++index) {
        AttackObject& attack = *enemyAttacks[index];
        if (!player->hitTest(attack)) {
            continue;
        }
        attack.onHit(player->x, player->y);
        player->damage(attack.damage, attack.knockBackX, attack.knockBackY, attack.stun);
        if (!attack.piercing) {
            // One plain enemy attack lands per frame; the others are tested again next frame.
            delete enemyAttacks.remove(index);
            break;
        }
    }
}

void ObjectManager::checkItems() {
    stepEach(healItems, [&](HealItem& item) {
        if (!item.hitTest(*player)) {
            return false;
        }
        // Capped: 95 plus 10 with a maximum of 100 gives 100. The item is used up even at full
        // life.
        player->life = std::min(player->life + item.healAmount, player->maxLife);
        playOnce(healSound);
        return true;
    });
    // stepEach would delete the item, so this loop marks it MS_DEAD and just takes it out. Without
    // playerData it is taken but not recorded.
    for (int index = 0; index < specialItems.size();) {
        SpecialItem& item = *specialItems[index];
        if (!item.hitTest(*player)) {
            ++index;
            continue;
        }
        if (playerData) {
            playerData->items.push_back(item.itemCode);
        }
        item.flags = MS_DEAD;
        playOnce(specialSound);
        specialItems.remove(index);
    }
}

void ObjectManager::absorbSpirits() {
    for (EvilSpirit* spirit : spirits) {
        // Positions have to match exactly. The receiver still has the point given to homeTo this
        // frame, even if pushApart has moved the player since. absorb must not change the list
        // being walked here.
        if (!receiver->hasFlags(MS_SOAK) || spirit->x != receiver->x || spirit->y != receiver->y) {
            continue;
        }
        receiver->absorb(*spirit);
    }
}

void ObjectManager::updateScreenPositions() {
    // Runs last in the frame, because pushApart can still move bodies and the camera.
    placeOnScreen(*player, camera);
    placeOnScreen(*receiver, camera);
    placeEachOnScreen(activeEnemies, camera);
    placeEachOnScreen(playerAttacks, camera);
    placeEachOnScreen(enemyAttacks, camera);
    placeEachOnScreen(effects, camera);
    placeEachOnScreen(healItems, camera);
    placeEachOnScreen(specialItems, camera);
    placeEachOnScreen(spirits, camera);
}

// ---- The scene's other calls ----

std::int32_t ObjectManager::updateCombo() {
    removeNulls(activeEnemies);
    const bool anyReeling = std::any_of(activeEnemies.begin(), activeEnemies.end(),
                                        [](const Enemy* enemy) { return enemy->hasFlags(MS_DAMAGE); });
    if (!anyReeling) {
        combo = 0;
        return 0;
    }
    // Counts are zeroed as they are collected, so a hit is added once: combo 3 with counts 1 and 2
    // becomes 6. Active enemies that are not reeling contribute too.
    for (Enemy* enemy : activeEnemies) {
        combo += enemy->hitCount;
        enemy->hitCount = 0;
    }
    return combo;
}

void ObjectManager::draw(zolt::dxt::DirectGraphics& graphics) {
    graphics.centerOrigin = true;
    if (player) {
        player->draw(graphics);
    }
    drawEach(activeEnemies, graphics);
    drawEach(playerAttacks, graphics);
    drawEach(enemyAttacks, graphics);
    drawEach(effects, graphics);
    drawEach(healItems, graphics);
    drawEach(specialItems, graphics);
    drawEach(spirits, graphics);
    receiver->draw(graphics);
}

void ObjectManager::shiftAll(std::int32_t dx, std::int32_t dy) {
    if (player) {
        move(*player, dx, dy);
    }
    moveEach(activeEnemies, dx, dy);
    moveEach(playerAttacks, dx, dy);
    moveEach(enemyAttacks, dx, dy);
    moveEach(effects, dx, dy);
    moveEach(healItems, dx, dy);
    moveEach(specialItems, dx, dy);
    moveEach(spirits, dx, dy);
}

std::uint8_t ObjectManager::getPlayerFacing() const {
    // There is no facing to fall back on, so a missing player throws, while draw and shiftAll just
    // skip it.
    if (!player) {
        throw zolt::excp::NullPointerException(u"プレイヤーが設定されていません。");
    }
    return player->facing;
}

bool ObjectManager::isInsideMap(const ActionObject& object, const ObjectStage& onStage) {
    const stage::Map* map = onStage.getCurrentMap();
    if (!map) {
        return false;
    }
    // x and y are taken as the upper left corner, and one pixel inside is enough: a cell 32 wide
    // is inside at x -31 and outside at -32. Without a sprite or texture the size is 0, so x 0 is
    // already outside.
    const auto* sprite = object.getSprite();
    const auto* texture = sprite ? sprite->getTexture() : nullptr;
    const std::int32_t cellWidth = texture ? texture->getCellWidth() : 0;
    const std::int32_t cellHeight = texture ? texture->getCellHeight() : 0;
    return object.x + cellWidth > 0 && object.y + cellHeight > 0 && object.x < map->getPixelWidth() &&
           object.y < map->getPixelHeight();
}

} // namespace vesk::action::obj
