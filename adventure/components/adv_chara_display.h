// kova::adv::cmp::ADVCharaDisplay: the characters' standing pictures in drawing order, each with an
// optional picture effect, moved by queued steps, one step a frame.
#pragma once

#include "adventure/components/adv_component.h"
#include "adventure/effects/direct_effect.h"
#include "foundation/queue.h"
#include "graphics/draw/texture.h"

#include <memory>
#include <vector>

namespace kova::adv::cmp {

// One standing picture.
struct CharaEntry {
    bool visible = true;
    // Delete the picture's effect at the next update.
    bool removeEffect = false;
    int x = 0;
    int y = 0;
    std::unique_ptr<effect::DirectEffect> effect;
    // Owned by the scene's character cache.
    zolt::dxt::material::Texture* picture = nullptr;
};

// A move of one picture (index −1: the last) by (dx, dy).
struct MoveStep {
    int index = 0;
    int dx = 0;
    int dy = 0;
};

using MoveStepQueue = zolt::util::Queue<MoveStep>;

class ADVCharaDisplay : public ADVComponent {
public:
    ADVCharaDisplay();
    ~ADVCharaDisplay() override;

    // index −1, or at least the number of pictures, appends; another index inserts before the picture
    // there; below −1 raises ArrayIndexOutOfBoundsException.
    void addChara(int index, zolt::dxt::material::Texture* picture, int x, int y, bool visible);
    // The picture (−1: the last) runs the effect and becomes visible. An index outside −1 to the
    // number of pictures − 1, or −1 with no picture, raises ArrayIndexOutOfBoundsException; no effect
    // raises NullPointerException.
    void setEffect(int index, std::unique_ptr<effect::DirectEffect> pictureEffect);
    // −1 sets every picture.
    void setVisible(int index, bool visible);
    // −1 removes every picture; a removed picture's effect goes with it.
    void removeChara(int index);
    void removeAll();
    // Marks every picture whose effect runs endlessly for effect removal at the next update.
    void markEndlessEffectsForRemoval();

    // Applies one queued move step and runs the effects (skipped to their ends with advance); true
    // when no step is left and no effect runs.
    bool update(bool advance);
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    int getCount() const { return static_cast<int>(entries.size()); }
    // The picture at the index (−1: the last); the index checked as by setEffect.
    CharaEntry& getEntry(int index);

    // Move steps, queued by the statement interpreter.
    MoveStepQueue moves;

private:
    void checkIndex(int index) const;
    void applyMove(const MoveStep& step);
    static bool runEffect(CharaEntry& entry, bool advance);

    std::vector<std::unique_ptr<CharaEntry>> entries;
};

} // namespace kova::adv::cmp
