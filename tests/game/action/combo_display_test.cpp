/*
 * Checks a combo counter that pops in the digits that change, holds the last count when the combo
 * ends, then fades and hides. setCombo takes the count of the frame and picks the state of the
 * counter and its digits, while step moves the running pop, hold or fade on by one frame, so the
 * tests alternate the two. The label and the digits fade together, and a new count during the fade
 * resets both. Places count from the ones, so digit(0) is the rightmost.
 */
#include "game/action/combo_display.h"

#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesk::action::cmp {
namespace {

using test::alphaOf;

// The combo counter of an 800 × 600 screen with pictures of the game's sizes: a 256 × 64 label and
// ten 32 × 32 digits.
class ComboDisplayTest : public test::DisplayFixture {
protected:
    ComboDisplayTest() {
        writePacked("image/combo_num.ztx", 320, 32);
        writePacked("image/combo_hit.ztx", 256, 64);
        combo.load(device, 800, 600);
    }

    // One play frame as the scene runs it.
    void frame(int count) {
        // The count goes in before the step, so a digit that begins to pop has already shrunk from
        // 3.0 to 2.8 when the frame ends.
        combo.setCombo(count);
        combo.step();
    }
    ComboNumber& digit(int place) { return *combo.getDigit(place); }
    // Thousands first, the order in which the digits are read on screen.
    std::vector<int> states() { return {digit(3).state, digit(2).state, digit(1).state, digit(0).state}; }

    ComboDisplay combo;
};

TEST_F(ComboDisplayTest, TheLabelMeetsTheRightEdgeAndTheDigitsStandAThirdOfACellApart) {
    EXPECT_EQ(combo.x, 672);
    EXPECT_EQ(combo.y, 75);
    // A third of a 32-pixel cell is 10.67, so from 598 the places fall at 587.33, 576.67 and 566,
    // with the fraction cut off.
    const int expectedX[] = {598, 587, 576, 566};
    for (int place = 0; place < ComboDisplay::digitCount; ++place) {
        EXPECT_EQ(digit(place).x, expectedX[place]) << "place " << place;
        EXPECT_EQ(digit(place).y, 75);
        EXPECT_EQ(digit(place).digit, -1);
        EXPECT_EQ(digit(place).sprite->getTexture(), combo.getNumberTexture());
    }
    EXPECT_EQ(combo.state, ComboDisplay::HIDDEN);
    EXPECT_TRUE(drawsOf([&](auto& g) { combo.draw(g); }).empty());
}

TEST_F(ComboDisplayTest, ADigitPopsFromThreeTimesItsSizeOverTenFrames) {
    combo.setCombo(1);
    EXPECT_EQ(combo.state, ComboDisplay::COUNTING);
    EXPECT_EQ(digit(0).state, ComboNumber::POPPING);
    EXPECT_EQ(digit(1).state, ComboNumber::HIDDEN);
    for (int frame = 1; frame <= 10; ++frame) {
        combo.step();
        EXPECT_FLOAT_EQ(digit(0).scale, 3.0f - 0.2f * static_cast<float>(frame)) << "frame " << frame;
        EXPECT_EQ(digit(0).state, ComboNumber::POPPING);
        // The scene passes the count in every frame, so an unchanged count must not restart the
        // pop.
        combo.setCombo(1);
    }
    // The tenth step has brought the scale to 1.0 with the digit still popping; the eleventh ends
    // the pop.
    combo.step();
    EXPECT_EQ(digit(0).state, ComboNumber::SHOWN);
    EXPECT_FLOAT_EQ(digit(0).scale, 1.0f);
}

TEST_F(ComboDisplayTest, OnlyTheDigitsThatChangePop) {
    for (int count = 1; count <= 9; ++count) {
        frame(count);
    }
    // A pop lasts eleven steps, so twelve frames at the same count leave the digits at rest before
    // the next change.
    for (int settle = 0; settle < 12; ++settle) {
        frame(9);
    }
    EXPECT_EQ(digit(0).state, ComboNumber::SHOWN);
    frame(10);
    EXPECT_EQ(digit(1).state, ComboNumber::POPPING);
    EXPECT_EQ(digit(0).state, ComboNumber::POPPING) << "9 → 10 pops both";
    EXPECT_EQ(digit(1).digit, 1);
    EXPECT_EQ(digit(0).digit, 0);
    for (int settle = 0; settle < 12; ++settle) {
        frame(10);
    }
    frame(11);
    EXPECT_EQ(digit(1).state, ComboNumber::SHOWN) << "10 → 11 pops only the ones";
    EXPECT_EQ(digit(0).state, ComboNumber::POPPING);
}

TEST_F(ComboDisplayTest, TheDigitsDrawThousandsFirstWithTheirCellsAndPopScale) {
    combo.setCombo(1234);
    combo.step();
    const auto draws = drawsOf([&](auto& g) {
        g.centerOrigin = true;
        combo.draw(g);
    });
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].texture, combo.getLabelTexture()->getTexture());
    EXPECT_FLOAT_EQ(draws[0].translation.x, 672.0f - 128.0f) << "the label centred on (x, y)";
    const int cells[] = {1, 2, 3, 4};
    const int xs[] = {566, 576, 587, 598};
    for (int k = 0; k < 4; ++k) {
        const auto& draw = draws[static_cast<std::size_t>(k) + 1];
        // A digit's cell in the strip starts at 32 times its value. After one step the scale is
        // 2.8, so the left edge lies 2.8 × 16 pixels left of the digit's centre.
        EXPECT_EQ(draw.source.left, cells[k] * 32) << "digit " << k;
        EXPECT_FLOAT_EQ(draw.scaling.x, 2.8f);
        EXPECT_FLOAT_EQ(draw.translation.x, static_cast<float>(xs[k]) - 2.8f * 16.0f);
    }
}

TEST_F(ComboDisplayTest, ACountOfTenThousandOrMoreShowsItsLastFourDigits) {
    // Only the count modulo 10000 fits the four places: 12345 leaves 2345.
    combo.setCombo(12345);
    EXPECT_EQ(digit(3).digit, 2);
    EXPECT_EQ(digit(2).digit, 3);
    EXPECT_EQ(digit(1).digit, 4);
    EXPECT_EQ(digit(0).digit, 5);
}

// A fresh count whose ones digit is the 0 the reset left (a first count of 10) still shows it.
TEST_F(ComboDisplayTest, AFirstCountOfTenShowsBothDigits) {
    combo.setCombo(10);
    EXPECT_EQ(states(), (std::vector<int>{0, 0, ComboNumber::POPPING, ComboNumber::POPPING}));
}

TEST_F(ComboDisplayTest, AnEndedComboHoldsSixtyTwoFramesThenFadesInElevenAndHides) {
    frame(3);
    frame(0);
    EXPECT_EQ(combo.state, ComboDisplay::COUNTING) << "the first frame at 0 only takes the value";
    EXPECT_EQ(combo.lastValue, 0);
    combo.setCombo(0);
    EXPECT_EQ(combo.state, ComboDisplay::HOLDING);
    // The digit had popped for just two steps; the start of the hold cuts the pop short and shows
    // it at rest.
    EXPECT_EQ(digit(0).state, ComboNumber::SHOWN);
    for (int hold = 1; hold <= 62; ++hold) {
        EXPECT_EQ(combo.state, ComboDisplay::HOLDING) << "hold frame " << hold;
        combo.step();
        combo.setCombo(0);
    }
    EXPECT_EQ(combo.state, ComboDisplay::FADING);
    EXPECT_EQ(digit(0).state, ComboNumber::FADING);
    EXPECT_EQ(digit(1).state, ComboNumber::HIDDEN);
    std::vector<int> alphas;
    while (combo.state == ComboDisplay::FADING) {
        combo.step();
        combo.setCombo(0);
        alphas.push_back(combo.getLabelTexture()->getAlpha());
        EXPECT_EQ(digit(0).sprite->getAlpha(), alphas.back());
    }
    // Steps of 25 from 255 reach 5 after ten frames, and the eleventh stops at 0 instead of going
    // below it.
    EXPECT_EQ(alphas, (std::vector<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 5, 0}));
    EXPECT_EQ(combo.state, ComboDisplay::HIDDEN);
    EXPECT_EQ(digit(0).state, ComboNumber::HIDDEN);
    EXPECT_TRUE(drawsOf([&](auto& g) { combo.draw(g); }).empty());
}

TEST_F(ComboDisplayTest, ANewCountWhileFadingStartsAgainWithEveryDigitReset) {
    frame(25);
    frame(0);
    frame(0);
    // With the second frame at 0 this makes 67 steps since the hold began: 62 of hold and 5 of
    // fade, which leaves the alpha at 255 - 5 × 25 = 130.
    for (int hold = 0; hold < 66; ++hold) {
        frame(0);
    }
    ASSERT_EQ(combo.state, ComboDisplay::FADING);
    ASSERT_LT(combo.getLabelTexture()->getAlpha(), 255);
    combo.setCombo(1);
    EXPECT_EQ(combo.state, ComboDisplay::COUNTING);
    EXPECT_EQ(combo.getLabelTexture()->getAlpha(), 255);
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0, ComboNumber::POPPING}));
    // The tens showed the 2 of 25; the reset puts it back to 0, so it does not pop for the count
    // of 1.
    EXPECT_EQ(digit(1).digit, 0);
    EXPECT_EQ(digit(0).sprite->getAlpha(), 255);
}

} // namespace
} // namespace vesk::action::cmp
