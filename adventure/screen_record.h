// kova::adv::ScreenRecord: what the adventure screen showed when its scene released it (the
// background's pictures by source, the standing pictures and the face by cache name, the talk area,
// the sentence, the running effects and moves), so that a create without init after a device reset
// can show it again on components built anew.
#pragma once

#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/sentence_display.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/script/analyzer.h"

#include <map>
#include <string>
#include <vector>

namespace kova::adv {

// The scene's five components and the caches its pictures come from.
struct ScreenParts {
    cmp::ADVBackground& background;
    cmp::ADVTalkArea& talkArea;
    cmp::SentenceDisplay& sentenceDisplay;
    effect::EffectLayer& effectLayer;
    cmp::ADVCharaDisplay& charaDisplay;
    anz::TextureCache& faceCache;
    anz::TextureCache& charaCache;
};

class ScreenRecord {
public:
    // Takes what the parts show; the running effects move into the record, so that the parts can
    // then be deleted with their pictures.
    explicit ScreenRecord(ScreenParts parts);

    // Shows the record on parts built anew, whose caches were loaded again; the record's effects
    // move to them. A background picture that cannot be loaded raises what Texture::load raises.
    void restore(platform::gfx::Device& device, ScreenParts parts);

private:
    struct Chara {
        std::u16string picture;
        int x = 0;
        int y = 0;
        bool visible = true;
        bool removeEffect = false;
        std::unique_ptr<effect::DirectEffect> effect;
    };
    struct TalkArea {
        int state = 0;
        int fadeCounter = 0;
        bool visible = true;
        int windowAlpha = 255;
        std::u16string face;
    };

    void takeCharas(ScreenParts& parts);
    void takeTalkArea(const ScreenParts& parts);
    void restoreCharas(ScreenParts& parts);
    void restoreTalkArea(ScreenParts& parts) const;

    cmp::BackgroundRecord background;
    std::vector<Chara> charas;
    cmp::MoveStepQueue moves;
    // The alpha of every standing picture, which its fades leave in the picture.
    std::map<std::u16string, int> charaAlphas;
    TalkArea talkArea;
    cmp::SentenceRecord sentence;
    effect::TransitionRecord transition;
};

} // namespace kova::adv
