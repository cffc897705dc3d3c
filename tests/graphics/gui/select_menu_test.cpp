/*
 * Feeds SelectMenu one input word per frame and checks the index, the items' selected flags and
 * the decide answer that result. A word holds the keys that are down in that frame, and the menu
 * reacts to bits that were not down in the frame before, so a second press of the same key needs a
 * frame without it in between. Nearly all tests get a filled menu from menuOf, move it with update
 * or press, and compare the whole row of flags so that a stale selection shows up as well.
 */
#include "graphics/gui/select_menu.h"

#include "graphics/input/input_word.h"

#include <gtest/gtest.h>

#include <vector>

namespace zolt::dxt::cmp {
namespace {

using namespace event;

// The constructor takes the index before there are items to mark, so select() has to come after
// the loop to bring the items' flags in line with it.
std::unique_ptr<SelectMenu> menuOf(int items, bool vertical, int index = 0) {
    auto menu = std::make_unique<SelectMenu>(vertical, index);
    for (int i = 0; i < items; ++i) {
        menu->add(std::make_unique<SelectComponent>());
    }
    menu->select();
    return menu;
}

// Collects the flag of every item, so a test notices two selected items as well as none.
std::vector<bool> selectedFlags(const SelectMenu& menu) {
    std::vector<bool> flags;
    for (int i = 0; i < menu.size(); ++i) {
        flags.push_back(menu.getItem(i)->isSelected());
    }
    return flags;
}

// Presses the bits for one frame, then lets go for one.
void press(SelectMenu& menu, int bits) {
    // Without the empty frame, a second press of the same direction would count as still held and
    // would not move the menu.
    menu.update(bits);
    menu.update(0);
}

TEST(SelectMenuTest, ConstructionSelectsTheGivenItemOnly) {
    auto menuOwner = menuOf(3, true, 1);
    SelectMenu& menu = *menuOwner;
    EXPECT_EQ(menu.getIndex(), 1);
    EXPECT_EQ(selectedFlags(menu), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(menu.getDecideMask(), INPUT_BUTTON1);
}

TEST(SelectMenuTest, DirectionsWrapAtBothEnds) {
    auto menuOwner = menuOf(3, true);
    SelectMenu& menu = *menuOwner;
    press(menu, INPUT_DOWN);
    press(menu, INPUT_DOWN);
    EXPECT_EQ(menu.getIndex(), 2);
    // Index 2 is the last of three items, so this step wraps to 0, and the step up after it wraps
    // back to 2.
    press(menu, INPUT_DOWN);
    EXPECT_EQ(menu.getIndex(), 0);
    press(menu, INPUT_UP);
    EXPECT_EQ(menu.getIndex(), 2);
    EXPECT_EQ(selectedFlags(menu), (std::vector<bool>{false, false, true}));
}

TEST(SelectMenuTest, EachOrientationListensToItsOwnAxisOnly) {
    struct Case {
        bool vertical;
        int bits;
        int expected;
    };
    // Each case starts at index 0 of four items: a step forward gives 1, a step back wraps to 3,
    // and 0 means the bits did not move the menu.
    const Case cases[] = {
        {true, INPUT_DOWN, 1},
        {true, INPUT_UP, 3},
        {true, INPUT_RIGHT, 0},
        {true, INPUT_LEFT, 0},
        {false, INPUT_RIGHT, 1},
        {false, INPUT_LEFT, 3},
        {false, INPUT_DOWN, 0},
        {false, INPUT_UP, 0},
        // Both directions of the axis in one frame cancel out.
        {true, INPUT_UP | INPUT_DOWN, 0},
        {false, INPUT_LEFT | INPUT_RIGHT, 0},
    };
    for (const Case& c : cases) {
        // A new menu for each case keeps the held bits of one case from hiding the press of the
        // next.
        auto menuOwner = menuOf(4, c.vertical);
        SelectMenu& menu = *menuOwner;
        menu.update(c.bits);
        EXPECT_EQ(menu.getIndex(), c.expected) << "vertical " << c.vertical << ", bits " << c.bits;
    }
}

TEST(SelectMenuTest, HoldingADirectionMovesOnce) {
    auto menuOwner = menuOf(4, true);
    SelectMenu& menu = *menuOwner;
    // In the first of the ten frames Down is new and moves the index from 0 to 1; in the other
    // nine it is held and changes nothing.
    for (int frame = 0; frame < 10; ++frame) {
        menu.update(INPUT_DOWN);
    }
    EXPECT_EQ(menu.getIndex(), 1);
    menu.update(0);
    menu.update(INPUT_DOWN);
    EXPECT_EQ(menu.getIndex(), 2);
}

TEST(SelectMenuTest, DecidesOnlyInTheFrameOfThePress) {
    auto menuOwner = menuOf(2, true);
    SelectMenu& menu = *menuOwner;
    std::vector<bool> decided;
    // In the third frame Down is new while button 1 is still held, so the index moves to 1 but
    // nothing is decided. The empty fourth frame lets the fifth count as a new press.
    for (const int bits : {INPUT_BUTTON1, INPUT_BUTTON1, INPUT_BUTTON1 | INPUT_DOWN, 0, INPUT_BUTTON1}) {
        decided.push_back(menu.update(bits));
    }
    EXPECT_EQ(decided, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(menu.getIndex(), 1);
}

TEST(SelectMenuTest, AnyBitOfTheDecideMaskDecides) {
    auto menuOwner = menuOf(2, true);
    SelectMenu& menu = *menuOwner;
    menu.setDecideMask(INPUT_BUTTON2 | INPUT_BUTTON3);
    EXPECT_FALSE(menu.update(INPUT_BUTTON1));
    // Button 1 was down in the frame before, but it is outside the mask and does not stop this
    // press from deciding.
    EXPECT_TRUE(menu.update(INPUT_BUTTON3));
    // Going from one decide bit to another without a frame between counts as the same press.
    EXPECT_FALSE(menu.update(INPUT_BUTTON2));
}

TEST(SelectMenuTest, ResetKeepsTheItemsAndForgetsTheHeldKeys) {
    auto menuOwner = menuOf(3, true);
    SelectMenu& menu = *menuOwner;
    menu.setDecideMask(INPUT_BUTTON2);
    // Leaves button 1 and Down held when reset is called, so the next update shows whether the
    // menu still remembers them.
    menu.update(INPUT_BUTTON1 | INPUT_DOWN);
    menu.reset(false, 2);
    EXPECT_EQ(menu.size(), 3);
    EXPECT_FALSE(menu.isVertical());
    EXPECT_EQ(menu.getDecideMask(), INPUT_BUTTON1);
    EXPECT_EQ(selectedFlags(menu), (std::vector<bool>{false, false, true}));
    // Button 1 has been down without a break, yet it decides, because reset cleared the remembered
    // keys and put the decide mask back to button 1.
    EXPECT_TRUE(menu.update(INPUT_BUTTON1));
    // The menu is horizontal now, so Right steps on from index 2 and wraps to 0.
    menu.update(INPUT_RIGHT);
    EXPECT_EQ(menu.getIndex(), 0);
}

TEST(SelectMenuTest, AMenuWithoutItemsStaysAtTheFirstPlace) {
    // With a size of 0 there is no range to wrap in, so keys and direct calls alike have to leave
    // the index at 0.
    SelectMenu menu(true);
    for (const int bits : {INPUT_UP, 0, INPUT_DOWN, 0, INPUT_UP}) {
        menu.update(bits);
        EXPECT_EQ(menu.getIndex(), 0);
    }
    menu.previous();
    EXPECT_EQ(menu.getIndex(), 0);
    menu.next();
    EXPECT_EQ(menu.getIndex(), 0);
}

TEST(SelectMenuTest, SetIndexMovesTheSelection) {
    auto menuOwner = menuOf(3, false);
    SelectMenu& menu = *menuOwner;
    menu.setIndex(2);
    EXPECT_EQ(selectedFlags(menu), (std::vector<bool>{false, false, true}));
    menu.next();
    EXPECT_EQ(selectedFlags(menu), (std::vector<bool>{true, false, false}));
}

} // namespace
} // namespace zolt::dxt::cmp
