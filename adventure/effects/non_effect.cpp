/*
 * Ends through update's return value alone; progress and the finished flag stay unchanged.
 */
#include "adventure/effects/non_effect.h"

namespace kova::adv::effect {

NonEffect::NonEffect(bool in) : ShiftEffect(in) {}

bool NonEffect::update(bool) {
    return true;
}

void NonEffect::draw(zolt::dxt::DirectGraphics&) {}

} // namespace kova::adv::effect
