/*
 * Loads the maps named in a stage list, tracks which one is current, and moves the player from one
 * to another. A change begins in checkHitMoveEvent, which classifies the exit, works out the entry
 * point in the target map and builds either a scrolling or a fading shifter. updateShift then
 * steps that shifter once per call, and switchToTarget makes the target current at the moment the
 * shifter reports. The shifter member doubles as the "change in progress" flag: while it is set no
 * new exit is tested. Map objects are cleared and spawned again on each entry, so a player
 * position has to be set after enterMap.
 */
#include "game/stage/stage_data.h"

#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/curtain_effect.h"
#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/zmessage_box.h"
#include "foundation/zstring.h"
#include "game/action/scene_link.h"
#include "game/action/texture_cache.h"
#include "game/stage/line_file.h"
#include "game/stage/shift/effect_map_shifter.h"
#include "game/stage/stage_objects.h"

namespace vesk::action::stage {
namespace {

using kova::adv::effect::ShiftEffect;

enum class ExitKind { right, down, left, up, door };

// Camera classes: at the near limit, at the far limit, or free in between.
constexpr int CLASS_LEFT = 2;
constexpr int CLASS_RIGHT = 3;
constexpr int CLASS_TOP = 4;
constexpr int CLASS_BOTTOM = 5;
constexpr int CLASS_MIDDLE = 6;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000;

// Pixel at the middle of a cell along one axis: index 3 with size 32 gives 96 + 16 = 112.
std::int32_t cellCentre(std::int32_t index, std::int32_t size) {
    return index * size + (size >> 1);
}

std::unique_ptr<ShiftEffect> blackened(std::unique_ptr<ShiftEffect> effect) {
    zolt::dxt::Color black;
    black.setARGB(OPAQUE_BLACK);
    effect->setColor(black);
    return effect;
}

// The next line of the stage list. A byte file that ends in an empty line raises the end of the file
// on it; that last empty line is skipped like any other.
std::u16string readListLine(zolt::io::FileReader& reader) {
    try {
        const char16_t* line = reader.readLine();
        return line ? line : u"";
    } catch (const zolt::excp::EOFException&) {
        return u"";
    }
}

} // namespace

// What one exit test found out, filled in two steps: classifyExit sets the kind and, for an edge,
// the cell index along that edge, the pixel remainder within the cell and the target's cell size;
// placeEdgeEntry turns these into an entry point and classThere. For a door classifyExit sets the
// entry point itself and both classes stay 0, which is harmless because the kind is tested before
// they are compared.
struct StageData::Exit {
    ExitKind kind = ExitKind::door;
    int ownSide = 0;
    int arrivalSide = 0;
    std::int32_t along = 0;
    std::int32_t offset = 0;
    std::int32_t unit = 0;
    int classNow = 0;
    int classThere = 0;
    std::int32_t entryX = 0;
    std::int32_t entryY = 0;

    bool horizontal() const { return kind == ExitKind::right || kind == ExitKind::left; }
};

StageData::StageData(std::int32_t screenWidth, std::int32_t screenHeight)
    : screenWidth(screenWidth), screenHeight(screenHeight),
      screenSize(std::make_unique<shift::ScreenSize>(shift::ScreenSize{screenWidth, screenHeight})) {}

StageData::~StageData() = default;

void StageData::load(platform::gfx::Device& device, const char16_t* path) {
    std::unique_ptr<zolt::io::FileReader> reader = openLineFile(path);
    TextureCache loadOnly;
    TextureCache& cache = pictures ? *pictures : loadOnly;
    // One budget serves the whole loop, so the cells of all maps count together.
    CellBudget cells(CELL_BUDGET);
    while (!reader->isEOF()) {
        const std::u16string mapPath = readListLine(*reader);
        // A missing map is skipped; a folder or a FIFO in its place is refused by the map reader.
        if (mapPath.empty() || !exists(mapPath.c_str())) {
            continue;
        }
        auto map = std::make_unique<Map>(screenWidth, screenHeight);
        map->setBackgroundVisible(true);
        Map::load(device, mapPath.c_str(), *map, cache, cells);
        maps.push_back(std::move(map));
    }
    reader->close();
    // A stage without a map could never be shown: refuse it here rather than fail in every frame.
    if (maps.empty()) {
        throw zolt::excp::IOException(zolt::io::namingFile(u"マップがありません。", path).c_str());
    }
    // takeMapSize reads currentMap, so it has to be set first; the stageLoaded hook runs last and
    // finds the maps, the current map and its size ready.
    currentMap = maps.front().get();
    if (objects) {
        objects->preloadEnemyKinds();
    }
    takeMapSize();
    stageLoaded(device);
}

void StageData::takeMapSize() {
    mapWidth = currentMap->getPixelWidth();
    mapHeight = currentMap->getPixelHeight();
    if (sceneLink && sceneLink->scene) {
        sceneLink->scene->setCameraStageSize(mapWidth, mapHeight);
    }
}

Map* StageData::findMap(std::int32_t id) const {
    for (const auto& map : maps) {
        if (map->getId() == id) {
            return map.get();
        }
    }
    return nullptr;
}

shift::MapShifter* StageData::getScrollingShifter() const {
    return dynamic_cast<shift::MapShifter*>(shifter.get());
}

// Order matters here: the old objects are cleared before the enemies of the new map are spawned,
// since the reverse would delete the new ones as well. The mapEntered hook comes last and sees the
// populated map. Without a current map nothing happens.
void StageData::enterMap() {
    if (currentMap == nullptr) {
        return;
    }
    takeMapSize();
    if (objects) {
        objects->clearMapObjects();
    }
    spawnEnemies();
    mapEntered();
}

// An unknown startMapId leaves the current map in place, which is then entered afresh.
void StageData::enterStartMap() {
    if (Map* start = findMap(startMapId)) {
        currentMap = start;
    }
    enterMap();
}

void StageData::finishShift() {
    if (!shifter) {
        return;
    }
    // A fading change has already switched once its dark phase is over; entering the target again
    // would clear and respawn its enemies and put the player back at the entry point.
    if (currentMap != shifter->getTo()) {
        switchToTarget();
    }
    shifter.reset();
}

StageProgress StageData::progress() const {
    // The values follow the field order of StageProgress. Before any map is current the start
    // map's id stands in.
    return {currentMap ? currentMap->getId() : startMapId,
            startX,
            startY,
            startMapId,
            doorsLocked,
            gatheredItems()};
}

void StageData::resume(const StageProgress& progress) {
    startX = progress.startX;
    startY = progress.startY;
    startMapId = progress.startMapId;
    doorsLocked = progress.doorsLocked;
    // Marked before enterMap, so that the mapEntered hook already knows which items are gone.
    markGathered(progress.gathered);
    if (Map* map = findMap(progress.mapId)) {
        currentMap = map;
    }
    enterMap();
}

void StageData::spawnEnemies() {
    const MapLayer* layer = currentMap ? currentMap->getLayer(LayerKind::enemy) : nullptr;
    if (layer == nullptr || objects == nullptr) {
        return;
    }
    for (std::int32_t col = 0; col < layer->getCols(); ++col) {
        for (std::int32_t row = 0; row < layer->getRows(); ++row) {
            const std::int32_t id = layer->cell(col, row);
            // Id 0 is an empty cell. The enemy is placed at the cell's centre: column 2, row 5
            // with cells of 32 by 32 gives (80, 176).
            if (id != 0) {
                objects->spawnEnemy(id, cellCentre(col, currentMap->getCellWidth()),
                                    cellCentre(row, currentMap->getCellHeight()));
            }
        }
    }
}

bool StageData::checkHitMoveEvent(std::int32_t x, std::int32_t y, bool doorsAllowed) {
    // While a change runs the objects may step without input (up reads as released then): only a
    // frame of play can tell that up was let go.
    if (currentMap == nullptr || shifter) {
        return false;
    }
    // Up still held since the last door change opens no door: the player arrives standing on the door
    // back, and would otherwise be sent through it again.
    doorsLocked = doorsLocked && doorsAllowed;
    // The lock was just dropped if up is released; if it still holds, a door cell is looked up as
    // though up were not pressed.
    doorsAllowed = doorsAllowed && !doorsLocked;
    const MoveEvent event = currentMap->getMoveEvent(x, y, doorsAllowed);
    // Values below 1 mean no exit here; from 1 on the value is the id of the target map.
    if (event.value < 1) {
        return false;
    }
    Map* target = findMap(event.value);
    if (target == nullptr) {
        throw zolt::excp::Exception(
            (zolt::ZString(u"指定されたマップIDのマップが見つかりませんでした。：") += event.value).c_str());
    }
    Exit exit;
    exit.along = 0;
    if (!classifyExit(x, y, doorsAllowed, *target, exit)) {
        zolt::util::ZMessageBox::error(u"StageData::checkHitMoveEvent", u"ここはどこ？わたしは(ry");
        return false;
    }
    if (exit.kind != ExitKind::door) {
        placeEdgeEntry(*target, event.value, exit);
    }
    // Taking a door sets the lock, leaving by an edge clears it.
    doorsLocked = exit.kind == ExitKind::door;
    // Scrolling moves the view along one axis only, so it is chosen only if the camera has the
    // same class on the other axis in both maps. Leaving right with the camera at the top (4) and
    // arriving with it at the bottom (5) fades instead.
    const bool scrolls = exit.kind != ExitKind::door && exit.classNow == exit.classThere &&
                         !useEffectShift(currentMap->getId(), target->getId());
    shifter = scrolls ? makeScrollingShifter(*target, exit) : makeEffectShifter(*target, exit);
    // Hidden for the length of the change; switchToTarget shows it again.
    target->setBackgroundVisible(false);
    shifter->entryX = exit.entryX;
    shifter->entryY = exit.entryY;
    shifter->start(sceneLink);
    // Reported when the change begins, while currentMap is still the map being left.
    mapChanged(currentMap->getId(), target->getId());
    return true;
}

bool StageData::classifyExit(std::int32_t x, std::int32_t y, bool doorsAllowed, const Map& target,
                             Exit& exit) const {
    const std::int32_t cw = currentMap->getCellWidth();
    const std::int32_t ch = currentMap->getCellHeight();
    const std::int32_t playerX = objects ? objects->getPlayerX() : x;
    const std::int32_t playerY = objects ? objects->getPlayerY() : y;
    // The tested point (x, y) gives the cell and remainder along the edge, but the camera class
    // comes from the player's own position, because that is what the camera calculation takes.
    const auto edge = [&](ExitKind kind, int own, int arrival) {
        exit.kind = kind;
        exit.ownSide = own;
        exit.arrivalSide = arrival;
        if (exit.horizontal()) {
            exit.along = y / ch;
            exit.offset = y % ch;
            exit.unit = target.getCellHeight();
            exit.classNow = verticalClass(playerY, currentMap->getPixelHeight());
        } else {
            exit.along = x / cw;
            exit.offset = x % cw;
            exit.unit = target.getCellWidth();
            exit.classNow = horizontalClass(playerX, currentMap->getPixelWidth());
        }
        return true;
    };
    // The right and bottom exits lie one cell beyond the map, the left and top ones in its first
    // column and row: with 20 columns of 32 pixels, x from 640 to 671 leaves right and x from 0 to
    // 31 leaves left. The first match wins, so a corner counts as right before down, and a cell in
    // column 0 or row 0 is an edge exit even with up held.
    if (x / cw == currentMap->getCols()) {
        return edge(ExitKind::right, SIDE_RIGHT, SIDE_LEFT);
    }
    if (y / ch == currentMap->getRows()) {
        return edge(ExitKind::down, SIDE_BOTTOM, SIDE_TOP);
    }
    if (x / cw == 0) {
        return edge(ExitKind::left, SIDE_LEFT, SIDE_RIGHT);
    }
    if (y / ch == 0) {
        return edge(ExitKind::up, SIDE_TOP, SIDE_BOTTOM);
    }
    if (!doorsAllowed) {
        return false;
    }
    // The way back: the player arrives at the target's cell that carries the id of the map being
    // left.
    const CellPosition door = target.findCell(currentMap->getId());
    exit.kind = ExitKind::door;
    exit.entryX = cellCentre(door.col, target.getCellWidth());
    exit.entryY = cellCentre(door.row, target.getCellHeight());
    return true;
}

void StageData::placeEdgeEntry(const Map& target, std::int32_t value, Exit& exit) const {
    const std::int32_t first = currentMap->findEdgeEntry(exit.ownSide, value);
    const std::int32_t matching = target.findEdgeEntry(exit.arrivalSide, currentMap->getId());
    // Keeps the player's place relative to the opening. With cells of 32 pixels, leaving at y =
    // 234 gives along 7 and offset 10; if the opening starts at 5 here and at 2 in the target, the
    // entry is (2 + 7 - 5) * 32 + 10 = 138.
    const std::int32_t entry = (matching + exit.along - first) * exit.unit + exit.offset;
    const std::int32_t playerX = objects ? objects->getPlayerX() : 0;
    const std::int32_t playerY = objects ? objects->getPlayerY() : 0;
    switch (exit.kind) {
    case ExitKind::right:
        // One pixel inside the edge the player comes in by; the other kinds do likewise.
        exit.entryX = 1;
        exit.entryY = entry;
        break;
    case ExitKind::left:
        exit.entryX = target.getPixelWidth() - 1;
        exit.entryY = entry;
        break;
    case ExitKind::down:
        exit.entryX = entry;
        exit.entryY = 1;
        break;
    default:
        exit.entryX = entry;
        exit.entryY = target.getPixelHeight() - 1;
        break;
    }
    if (exit.horizontal()) {
        // A negative entry lies outside the target, so the player's present position decides the
        // class instead.
        exit.classThere = verticalClass(entry < 0 ? playerY : entry, target.getPixelHeight());
    } else {
        exit.classThere = horizontalClass(entry < 0 ? playerX : entry, target.getPixelWidth());
    }
}

// Puts the target's view just outside the map on the side the player enters by, so that it can
// scroll in from there. Leaving right on a 640 pixel screen starts it at -640, leaving left at the
// target's full width. Such positions are out of the normal range, hence the unclamped setter.
// Only the camera value of the axis that doesn't scroll is used.
std::unique_ptr<shift::Shifter> StageData::makeScrollingShifter(Map& target, const Exit& exit) {
    const std::int32_t cameraY = verticalCameraY(exit.entryY, target.getPixelHeight());
    const std::int32_t playerX = objects ? objects->getPlayerX() : exit.entryX;
    const std::int32_t cameraX = horizontalCameraX(playerX, target.getPixelWidth());
    switch (exit.kind) {
    case ExitKind::right:
        target.setScrollUnclamped(-screenWidth, cameraY);
        return std::make_unique<shift::RightMapShifter>(*screenSize, currentMap, &target);
    case ExitKind::left:
        target.setScrollUnclamped(target.getPixelWidth(), cameraY);
        return std::make_unique<shift::LeftMapShifter>(*screenSize, currentMap, &target);
    case ExitKind::down:
        target.setScrollUnclamped(cameraX, -screenHeight);
        return std::make_unique<shift::DownMapShifter>(*screenSize, currentMap, &target);
    default:
        target.setScrollUnclamped(cameraX, target.getPixelHeight());
        return std::make_unique<shift::UpMapShifter>(*screenSize, currentMap, &target);
    }
}

std::unique_ptr<shift::Shifter> StageData::makeEffectShifter(Map& target, const Exit& exit) const {
    using kova::adv::effect::AlphaShiftEffect;
    using kova::adv::effect::CurtainEffect;
    std::unique_ptr<ShiftEffect> covering;
    std::unique_ptr<ShiftEffect> revealing;
    if (exit.kind == ExitKind::door) {
        covering = std::make_unique<CurtainEffect>(false, false, SHIFT_EFFECT_STEP);
        revealing = std::make_unique<CurtainEffect>(true, false, SHIFT_EFFECT_STEP);
    } else {
        const bool vertical = !exit.horizontal();
        // The wipe runs the other way for left and up, following the direction of travel.
        const bool reverse = exit.kind == ExitKind::left || exit.kind == ExitKind::up;
        covering = std::make_unique<AlphaShiftEffect>(false, vertical, SHIFT_EFFECT_STEP, reverse);
        revealing = std::make_unique<AlphaShiftEffect>(true, vertical, SHIFT_EFFECT_STEP, reverse);
    }
    // The revealing effect is passed before the covering one, although it plays second.
    return std::make_unique<shift::EffectMapShifter>(currentMap, &target, blackened(std::move(revealing)),
                                                     blackened(std::move(covering)));
}

std::int32_t StageData::horizontalCameraX(std::int32_t x, std::int32_t mapPixelWidth) const {
    const bool facingRight = objects == nullptr || objects->getPlayerFacing() != 0;
    // Centres the screen on x. The two halves differ only for an odd width: 641 subtracts 320
    // facing right and 321 facing left.
    std::int32_t cx = x - (facingRight ? screenWidth >> 1 : screenWidth - (screenWidth >> 1));
    if (cx < 0) {
        cx = 0;
    }
    // The far limit is applied last and wins. With a 640 pixel screen and a 1600 pixel map, x =
    // 100 gives 0, 800 gives 480 and 1500 gives 960; a 500 pixel map gives -140 for any x.
    if (mapPixelWidth < cx + screenWidth) {
        cx = mapPixelWidth - screenWidth;
    }
    return cx;
}

int StageData::horizontalClass(std::int32_t x, std::int32_t mapPixelWidth) const {
    const std::int32_t cx = horizontalCameraX(x, mapPixelWidth);
    // The near limit is tested first, so a map exactly as wide as the screen is CLASS_LEFT, while
    // a narrower one, with its negative camera, is CLASS_RIGHT.
    if (cx == 0) {
        return CLASS_LEFT;
    }
    return cx == mapPixelWidth - screenWidth ? CLASS_RIGHT : CLASS_MIDDLE;
}

std::int32_t StageData::verticalCameraY(std::int32_t y, std::int32_t mapPixelHeight) const {
    // Like the horizontal camera but without regard to facing: with a 480 pixel screen and a 960
    // pixel map, y = 526 gives 286 and y = 900 is held at 480.
    std::int32_t cy = y - (screenHeight >> 1);
    if (cy < 0) {
        cy = 0;
    }
    if (mapPixelHeight < cy + screenHeight) {
        cy = mapPixelHeight - screenHeight;
    }
    return cy;
}

int StageData::verticalClass(std::int32_t y, std::int32_t mapPixelHeight) const {
    const std::int32_t cy = verticalCameraY(y, mapPixelHeight);
    if (cy == 0) {
        return CLASS_TOP;
    }
    return cy == mapPixelHeight - screenHeight ? CLASS_BOTTOM : CLASS_MIDDLE;
}

// Returns true only in the frame the change ends. A scrolling change switches maps and ends in the
// same frame; a fading one switches when its shifter reports, returns false and lives on until
// both effects are finished.
bool StageData::updateShift() {
    if (!shifter) {
        return false;
    }
    const bool done = shifter->update();
    auto* fading = dynamic_cast<shift::EffectMapShifter*>(shifter.get());
    if (fading && fading->areBothFinished()) {
        // Destroys the object fading points to, so the function has to return at once.
        shifter.reset();
        return true;
    }
    if (auto* scrolling = getScrollingShifter(); scrolling && objects) {
        // Objects move against the scroll step, which keeps them in place relative to the moving
        // map.
        objects->shiftAll(-scrolling->stepX(), -scrolling->stepY());
    }
    if (!done) {
        return false;
    }
    switchToTarget();
    if (fading) {
        if (objects) {
            // Gives the newly placed objects one frame in the target map. The shifter is still
            // set, so checkHitMoveEvent can't start another change from it.
            objects->updateWithoutInput();
        }
        return false;
    }
    shifter.reset();
    return true;
}

void StageData::switchToTarget() {
    // The shifter supplies both the target and the entry point, so callers release it only
    // afterwards. currentMap is set first because enterMap works on it.
    currentMap = shifter->getTo();
    enterMap();
    currentMap->setBackgroundVisible(true);
    if (objects) {
        objects->placePlayer(shifter->entryX, shifter->entryY);
    }
}

} // namespace vesk::action::stage
