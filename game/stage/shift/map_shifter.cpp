#include "game/stage/shift/map_shifter.h"

#include "game/action/scene_link.h"
#include "game/stage/map.h"

namespace vesk::action::stage::shift {
namespace {

constexpr std::int32_t COUNTER_WRAP = 10000;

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
    return frameCounter >= frames;
}

void MapShifter::draw(zolt::dxt::DirectGraphics& graphics) {
    from->draw(graphics);
    to->draw(graphics);
}

} // namespace vesk::action::stage::shift
