// kova::adv::effect::IEffect: the root of the screen transitions and the picture effects: the texture an
// effect draws with, whether it uncovers ("in") or covers ("out"), its progress and its flag byte.
#pragma once

#include "graphics/draw/texture.h"

#include <memory>

namespace kova::adv::effect {

class IEffect {
public:
    IEffect(const IEffect&) = delete;
    IEffect& operator=(const IEffect&) = delete;
    // A texture the effect made itself goes with it; a borrowed one stays with its owner.
    virtual ~IEffect();

    bool isIn() const { return in; }
    int getProgress() const { return progress; }
    zolt::dxt::material::Texture* getTexture() const { return texture; }
    // Draws with a texture someone else owns (the effect layer's overlay, a display's picture).
    void setTexture(zolt::dxt::material::Texture* borrowed) { texture = borrowed; }
    bool ownsTexture() const { return ownedTexture != nullptr; }

protected:
    explicit IEffect(bool in);
    // Keeps a texture of the effect's own and draws with it.
    void ownTexture(std::unique_ptr<zolt::dxt::material::Texture> made);

    bool in;
    int progress = 0;
    zolt::dxt::material::Texture* texture = nullptr;
    // Transitions set it at their end; picture effects read it as their endless flag.
    bool finished = false;

private:
    std::unique_ptr<zolt::dxt::material::Texture> ownedTexture;
};

} // namespace kova::adv::effect
