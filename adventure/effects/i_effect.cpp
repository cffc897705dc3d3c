/*
 * Keeps an effect's own texture alive, with a separate plain pointer for the texture in use, owned
 * or borrowed.
 */
#include "adventure/effects/i_effect.h"

#include <utility>

namespace kova::adv::effect {

IEffect::IEffect(bool in) : in(in) {}

IEffect::~IEffect() = default;

void IEffect::ownTexture(std::unique_ptr<zolt::dxt::material::Texture> made) {
    ownedTexture = std::move(made);
    texture = ownedTexture.get();
}

} // namespace kova::adv::effect
