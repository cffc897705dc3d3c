/*
 * Slides two maps by adding the same step to both scroll positions on each update. The sign of the
 * step gives the direction, and the scroll is left unclamped because a map has to lie partly off
 * screen. The target must already be scrolled one screen away before the first update.
 */
#include "game/stage/shift/map_shifter.h"

#include "game/action/scene_link.h"
#include "game/objects/object_manager.h"
#include "game/stage/map.h"

#include <algorithm>

namespace vesk::action::stage::shift {
namespace {

constexpr std::int32_t COUNTER_WRAP = 10000;

// The lower limit is applied last, so a stage smaller than the screen gives 0 and not 500 - 640 =
// -140.
std::int32_t clampToStage(std::int32_t value, std::int32_t stageSize, std::int32_t screenSize) {
    return std::max(0, std::min(value, stageSize - screenSize));
}

void scrollBy(Map& map, std::int32_t dx, std::int32_t dy) {
    map.setScrollUnclamped(map.getScrollX() + dx, map.getScrollY() + dy);
}

} // namespace

void MapShifter::start(SceneLink* link) {
    sceneLink = link;
    if (sceneLink && sceneLink->scene) {
        sceneLink->scene->setPhase(PHASE_PLAY | PHASE_MAP_SHIFT);
    }
}

bool MapShifter::update() {
    frameCounter += 1;
    if (frameCounter >= COUNTER_WRAP) {
        frameCounter -= COUNTER_WRAP;
    }
    scrollBy(*from, stepX(), stepY());
    scrollBy(*to, stepX(), stepY());
    // A 640 pixel screen gives a step of 32 and is crossed on the 20th update.
    return frameCounter >= frames;
}

std::int32_t MapShifter::farX() const {
    return to->getPixelWidth() - (to->getScreenWidth() >> 1);
}

std::int32_t MapShifter::farY() const {
    return to->getPixelHeight() - (to->getScreenHeight() >> 1);
}

void MapShifter::placeCamera(std::int32_t x, std::int32_t y) {
    obj::Camera* camera = sceneLink && sceneLink->scene ? sceneLink->scene->getCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    if (!camera->lockX) {
        camera->x = clampToStage(x, camera->stageWidth, camera->screenWidth);
    }
    if (!camera->lockY) {
        camera->y = clampToStage(y, camera->stageHeight, camera->screenHeight);
    }
}

void MapShifter::draw(zolt::dxt::DirectGraphics& graphics) {
    from->draw(graphics);
    to->draw(graphics);
}

} // namespace vesk::action::stage::shift
