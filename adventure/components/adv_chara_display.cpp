#include "adventure/components/adv_chara_display.h"

#include "foundation/exceptions.h"

#include <algorithm>
#include <cstdint>

namespace kova::adv::cmp {
namespace {

// A script's moves may be any 32-bit numbers: a picture stops far off the screen rather than let its
// position overflow, here or in the drawing that adds its size to it.
constexpr std::int64_t farthestPosition = 1 << 24;

int movedBy(int position, int step) {
    return static_cast<int>(std::clamp(std::int64_t{position} + step, -farthestPosition, farthestPosition));
}

} // namespace

ADVCharaDisplay::ADVCharaDisplay() = default;

ADVCharaDisplay::~ADVCharaDisplay() {
    moves.clear();
}

void ADVCharaDisplay::addChara(int index, zolt::dxt::material::Texture* picture, int atX, int atY,
                               bool shown) {
    if (index < -1) {
        throw zolt::excp::ArrayIndexOutOfBoundsException(index);
    }
    auto entry = std::make_unique<CharaEntry>();
    entry->visible = shown;
    entry->x = atX;
    entry->y = atY;
    entry->picture = picture;
    const bool appended = index == -1 || index >= getCount();
    entries.insert(appended ? entries.end() : entries.begin() + index, std::move(entry));
}

void ADVCharaDisplay::checkIndex(int index) const {
    if (index < -1 || index >= getCount()) {
        throw zolt::excp::ArrayIndexOutOfBoundsException(index);
    }
}

CharaEntry& ADVCharaDisplay::getEntry(int index) {
    checkIndex(index);
    if (entries.empty()) {
        // −1 names the last picture, and there is none.
        throw zolt::excp::ArrayIndexOutOfBoundsException(index);
    }
    return *entries[index == -1 ? entries.size() - 1 : static_cast<std::size_t>(index)];
}

void ADVCharaDisplay::setEffect(int index, std::unique_ptr<effect::DirectEffect> pictureEffect) {
    CharaEntry& entry = getEntry(index);
    if (!pictureEffect) {
        throw zolt::excp::NullPointerException(u"エフェクトが設定されていません。");
    }
    pictureEffect->setTexture(entry.picture);
    entry.effect = std::move(pictureEffect);
    entry.visible = true;
    entry.removeEffect = false;
}

void ADVCharaDisplay::setVisible(int index, bool shown) {
    checkIndex(index);
    if (index == -1) {
        for (const auto& entry : entries) {
            entry->visible = shown;
        }
        return;
    }
    entries[static_cast<std::size_t>(index)]->visible = shown;
}

void ADVCharaDisplay::removeChara(int index) {
    checkIndex(index);
    if (index == -1) {
        removeAll();
        return;
    }
    entries.erase(entries.begin() + index);
}

void ADVCharaDisplay::removeAll() {
    entries.clear();
}

void ADVCharaDisplay::markEndlessEffectsForRemoval() {
    for (const auto& entry : entries) {
        if (entry->effect && entry->effect->isEndless()) {
            entry->removeEffect = true;
        }
    }
}

// A step whose picture was removed after it was queued has nothing left to move and is dropped.
void ADVCharaDisplay::applyMove(const MoveStep& step) {
    if (step.index < -1 || step.index >= getCount() || entries.empty()) {
        return;
    }
    CharaEntry& entry = getEntry(step.index);
    entry.x = movedBy(entry.x, step.dx);
    entry.y = movedBy(entry.y, step.dy);
}

// Runs the entry's effect for one frame; true when it has none or it has finished.
bool ADVCharaDisplay::runEffect(CharaEntry& entry, bool advance) {
    bool finished = true;
    if (entry.effect) {
        finished = entry.effect->update(advance);
        if (finished && !entry.effect->isEndless()) {
            entry.effect.reset();
        }
    }
    if (entry.removeEffect) {
        entry.effect.reset();
        entry.removeEffect = false;
    }
    return finished;
}

bool ADVCharaDisplay::update(bool advance) {
    bool done = true;
    if (!moves.empty()) {
        applyMove(moves.pop());
        done = moves.empty();
    }
    for (const auto& entry : entries) {
        done = runEffect(*entry, advance) && done;
    }
    return done;
}

void ADVCharaDisplay::draw(zolt::dxt::DirectGraphics& graphics) {
    for (const auto& entry : entries) {
        if (!entry->visible) {
            continue;
        }
        if (entry->effect) {
            entry->effect->draw(graphics, entry->x, entry->y);
        } else if (entry->picture) {
            graphics.queueTexture(entry->picture, entry->x, entry->y);
        }
    }
}

} // namespace kova::adv::cmp
