// zolt::dxt::cmp::SelectMenu: a cursor over a list of select components, moved one item per press of
// a direction and decided once per press of a decide button.
#pragma once

#include "graphics/gui/select_component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zolt::dxt::cmp {

class SelectMenu {
public:
    // Input-word bits that decide unless changed: button 1.
    static constexpr std::int32_t DEFAULT_DECIDE_MASK = 0x10;

    // A vertical menu moves with up and down, a horizontal one with left and right.
    explicit SelectMenu(bool vertical, int index = 0);
    SelectMenu(const SelectMenu&) = delete;
    SelectMenu& operator=(const SelectMenu&) = delete;
    ~SelectMenu();

    // Orientation, index, held flags and decide mask as at construction; the items stay.
    void reset(bool vertical, int index);
    // The menu owns the item.
    void add(std::unique_ptr<SelectComponent> item);
    // Deletes every item; the index, the held flags and the decide mask stay.
    void clear() { items.clear(); }
    // Marks the item at the index as selected and every other one as not.
    void select();
    void setIndex(int i);
    // One item on, wrapping to the first after the last; a menu without items stays at 0.
    void next();
    // One item back, wrapping to the last below the first; a menu without items stays at 0.
    void previous();
    // One frame of the raw input word; true in the frame a decide button is pressed.
    bool update(int inputBits);
    // Queues every item, in list order.
    void draw(DirectGraphics* graphics);
    void setAlpha(int alpha);

    int getIndex() const { return index; }
    bool isVertical() const { return vertical; }
    int getDecideMask() const { return decideMask; }
    void setDecideMask(int mask) { decideMask = mask; }
    int size() const { return static_cast<int>(items.size()); }
    SelectComponent* getItem(int i) const { return items.at(static_cast<std::size_t>(i)).get(); }

private:
    // Moves once when a direction is pressed that was not held in the last update.
    void stepOnPress(bool pressed, bool& held, void (SelectMenu::*move)());
    int previousBit() const;
    int nextBit() const;

    bool vertical;
    bool previousHeld = false;
    bool nextHeld = false;
    bool decideHeld = false;
    std::int32_t index;
    std::int32_t decideMask = DEFAULT_DECIDE_MASK;
    std::vector<std::unique_ptr<SelectComponent>> items;
};

} // namespace zolt::dxt::cmp
