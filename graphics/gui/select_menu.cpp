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
    previousHeld = nextHeld = decideHeld = false;
    decideMask = DEFAULT_DECIDE_MASK;
    select();
}

void SelectMenu::add(std::unique_ptr<SelectComponent> item) {
    items.push_back(std::move(item));
}

void SelectMenu::select() {
    for (int i = 0; i < size(); ++i) {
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
        index = (index <= 0 || index > size()) ? size() - 1 : index - 1;
    }
    select();
}

bool SelectMenu::update(int inputBits) {
    if (inputBits & previousBit()) {
        if (!previousHeld) {
            previous();
        }
        previousHeld = true;
    } else {
        previousHeld = false;
    }
    if (inputBits & nextBit()) {
        if (!nextHeld) {
            next();
        }
        nextHeld = true;
    } else {
        nextHeld = false;
    }
    if (inputBits & decideMask) {
        if (!decideHeld) {
            decideHeld = true;
            return true;
        }
        return false;
    }
    decideHeld = false;
    return false;
}

void SelectMenu::setAlpha(int alpha) {
    for (const auto& item : items) {
        item->setAlpha(alpha);
    }
}

int SelectMenu::previousBit() const {
    return vertical ? event::INPUT_UP : event::INPUT_LEFT;
}

int SelectMenu::nextBit() const {
    return vertical ? event::INPUT_DOWN : event::INPUT_RIGHT;
}

} // namespace zolt::dxt::cmp
