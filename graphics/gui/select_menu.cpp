/*
 * Turns the raw input word of each frame into cursor moves and decisions. The held flags remember
 * the last update, so a button kept down acts once. Each move ends in select, which passes the
 * index on to the items' selected flags, and those choose the look that draw queues.
 */
#include "graphics/gui/select_menu.h"

#include "graphics/input/input_word.h"

namespace zolt::dxt::cmp {

SelectMenu::SelectMenu(bool vertical, int index) : vertical(vertical), index(index) {
    select();
}

SelectMenu::~SelectMenu() = default;

void SelectMenu::reset(bool vertical, int index) {
    this->vertical = vertical;
    this->index = index;
    // With the held flags cleared, a button still down counts as a new press in the next update.
    previousHeld = nextHeld = decideHeld = false;
    decideMask = DEFAULT_DECIDE_MASK;
    select();
}

void SelectMenu::add(std::unique_ptr<SelectComponent> item) {
    // The new item keeps its own selected flag until select runs again.
    items.push_back(std::move(item));
}

void SelectMenu::select() {
    for (int i = 0; i < size(); ++i) {
        // An index outside the list is allowed and leaves no item selected.
        items[static_cast<std::size_t>(i)]->setSelected(i == index);
    }
}

void SelectMenu::setIndex(int i) {
    index = i;
    select();
}

void SelectMenu::next() {
    // Without items there is nothing to wrap to; the index stays at the first place.
    index = (items.empty() || index + 1 >= size()) ? 0 : index + 1;
    select();
}

void SelectMenu::previous() {
    if (items.empty()) {
        index = 0;
    } else {
        // An index beyond the end also lands on the last item: with 3 items, 0, 3 and 5 all lead
        // to 2.
        index = (index <= 0 || index > size()) ? size() - 1 : index - 1;
    }
    select();
}

bool SelectMenu::update(int inputBits) {
    // When both directions are pressed in one frame, both moves run: from 1 of 3 items to 0 and
    // back to 1.
    stepOnPress((inputBits & previousBit()) != 0, previousHeld, &SelectMenu::previous);
    stepOnPress((inputBits & nextBit()) != 0, nextHeld, &SelectMenu::next);
    // A decision is reported once per press, in the frame of the press.
    const bool deciding = (inputBits & decideMask) != 0;
    // The mask's buttons share one held flag, so pressing a second one while the first is down
    // decides nothing.
    const bool decided = deciding && !decideHeld;
    decideHeld = deciding;
    return decided;
}

void SelectMenu::draw(DirectGraphics* graphics) {
    for (const auto& item : items) {
        item->draw(graphics);
    }
}

void SelectMenu::setAlpha(int alpha) {
    for (const auto& item : items) {
        item->setAlpha(alpha);
    }
}

void SelectMenu::stepOnPress(bool pressed, bool& held, void (SelectMenu::*move)()) {
    if (pressed && !held) {
        (this->*move)();
    }
    // Stored even when nothing moved, so that a release arms the next press.
    held = pressed;
}

int SelectMenu::previousBit() const {
    return vertical ? event::INPUT_UP : event::INPUT_LEFT;
}

int SelectMenu::nextBit() const {
    return vertical ? event::INPUT_DOWN : event::INPUT_RIGHT;
}

} // namespace zolt::dxt::cmp
