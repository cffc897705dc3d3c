/*
 * Moves a scene's state out of one set of components and into another. Since the pictures may be
 * deleted in between, pointers become cache names on the way out and are looked up again on the
 * way in, and effects go without a texture until then. One record serves one restore, because the
 * background, figures, moves and transition are moved out of it.
 */
#include "adventure/screen_record.h"

#include "adventure/components/adv_talk_area.h"
#include "graphics/draw/texture.h"

namespace kova::adv {
namespace {

using zolt::dxt::material::Texture;

// The cache's name of the picture, or "" for one it does not hold.
std::u16string nameOf(const anz::TextureCache& cache, const Texture* picture) {
    if (picture) {
        for (const auto& [name, cached] : cache) {
            if (cached == picture) {
                return name;
            }
        }
    }
    return {};
}

Texture* pictureOf(anz::TextureCache& cache, const std::u16string& name) {
    // A name the reloaded cache lacks gives null, so that figure or face comes back without a
    // picture.
    return cache.contains(name) ? cache.find(name) : nullptr;
}

} // namespace

ScreenRecord::ScreenRecord(ScreenParts parts)
    : background(parts.background.takeRecord()), sentence(parts.sentenceDisplay.record()),
      transition(parts.effectLayer.takeTransition()) {
    takeCharas(parts);
    takeTalkArea(parts);
}

void ScreenRecord::takeCharas(ScreenParts& parts) {
    for (int index = 0; index < parts.charaDisplay.getCount(); ++index) {
        cmp::CharaEntry& entry = parts.charaDisplay.getEntry(index);
        if (entry.effect) {
            // The picture belongs to the cache and may be deleted before the effect is restored.
            entry.effect->setTexture(nullptr);
        }
        charas.push_back({nameOf(parts.charaCache, entry.picture), entry.x, entry.y, entry.visible,
                          entry.removeEffect, std::move(entry.effect)});
    }
    moves = std::move(parts.charaDisplay.moves);
    // A moved-from queue need not be empty, so it is cleared explicitly.
    parts.charaDisplay.moves.clear();
    // Goes through the whole cache, not just the figures on display, since a fade's alpha stays in
    // a picture after its effect.
    for (const auto& [name, picture] : parts.charaCache) {
        if (picture) {
            charaAlphas[name] = picture->getAlpha();
        }
    }
}

void ScreenRecord::takeTalkArea(const ScreenParts& parts) {
    const cmp::ADVTalkArea& area = parts.talkArea;
    const Texture* window = area.getWindow();
    talkArea = {area.state, area.fadeCounter, area.visible, window ? window->getAlpha() : 255,
                nameOf(parts.faceCache, area.face)};
}

void ScreenRecord::restore(platform::gfx::Device& device, ScreenParts parts) {
    // A failed load raises here, before the other parts have been changed.
    parts.background.restore(device, std::move(background));
    restoreCharas(parts);
    restoreTalkArea(parts);
    parts.sentenceDisplay.restore(sentence);
    parts.effectLayer.restoreTransition(std::move(transition));
}

void ScreenRecord::restoreCharas(ScreenParts& parts) {
    for (const auto& [name, alpha] : charaAlphas) {
        if (Texture* picture = pictureOf(parts.charaCache, name)) {
            picture->setAlpha(alpha);
        }
    }
    for (Chara& chara : charas) {
        Texture* picture = pictureOf(parts.charaCache, chara.picture);
        // The same -1 adds the entry and fetches it again, so no other figure may be added between
        // the two calls.
        parts.charaDisplay.addChara(-1, picture, chara.x, chara.y, chara.visible);
        cmp::CharaEntry& entry = parts.charaDisplay.getEntry(-1);
        entry.removeEffect = chara.removeEffect;
        entry.effect = std::move(chara.effect);
        if (entry.effect) {
            entry.effect->setTexture(picture);
        }
    }
    charas.clear();
    parts.charaDisplay.moves = std::move(moves);
}

void ScreenRecord::restoreTalkArea(ScreenParts& parts) const {
    cmp::ADVTalkArea& area = parts.talkArea;
    area.state = talkArea.state;
    area.fadeCounter = talkArea.fadeCounter;
    area.visible = talkArea.visible;
    area.face = pictureOf(parts.faceCache, talkArea.face);
    if (Texture* window = area.getWindow()) {
        window->setAlpha(talkArea.windowAlpha);
    }
}

} // namespace kova::adv
