/*
 * Hands two effects in turn to the scene's effect layer and polls that layer for progress. update
 * returns true a single time, on the frame it starts the reveal. After that, areBothFinished tells
 * when the change may be dropped.
 */
#include "game/stage/shift/effect_map_shifter.h"

#include "game/action/scene_link.h"

namespace vesk::action::stage::shift {

EffectMapShifter::EffectMapShifter(Map* from, Map* to,
                                   std::unique_ptr<kova::adv::effect::ShiftEffect> revealing,
                                   std::unique_ptr<kova::adv::effect::ShiftEffect> covering)
    : Shifter(from, to), revealing(std::move(revealing)), covering(std::move(covering)) {}

kova::adv::effect::ShiftEffect* EffectMapShifter::layerEffect() const {
    return sceneLink && sceneLink->scene ? sceneLink->scene->currentEffect() : nullptr;
}

void EffectMapShifter::start(SceneLink* link) {
    sceneLink = link;
    if (sceneLink && sceneLink->scene && covering) {
        sceneLink->scene->startEffect(std::move(covering));
    }
}

bool EffectMapShifter::update() {
    if (revealStarted) {
        return false;
    }
    kova::adv::effect::ShiftEffect* cover = layerEffect();
    if (cover == nullptr || !cover->isFinished()) {
        return false;
    }
    revealStarted = true;
    // Keep the address before the move empties revealing. It is compared with the layer's current
    // effect and never dereferenced, so it may outlive the effect.
    startedReveal = revealing.get();
    sceneLink->scene->startEffect(std::move(revealing));
    return true;
}

bool EffectMapShifter::areBothFinished() const {
    if (!revealStarted) {
        return false;
    }
    kova::adv::effect::ShiftEffect* current = layerEffect();
    return current != startedReveal || current == nullptr || current->isFinished();
}

} // namespace vesk::action::stage::shift
