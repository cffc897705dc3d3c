/*
 * Checks the screen transitions by their update counts and by the exact rectangles they queue.
 * finishCases() pairs makers with a screen size and the number of updates to the end, and the
 * tests that loop over it build a fresh effect for each row. The limit of the progress can depend
 * on the screen size, so the size is set before the first update. The drawing tests also give a
 * texture and a colour through ready() and compare the result of drawn() in queue order, since
 * ramps, blocks and bands are told apart by their index.
 */
#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/blind_effect.h"
#include "adventure/effects/cross_stream_effect.h"
#include "adventure/effects/curtain_effect.h"
#include "adventure/effects/fade_effect.h"
#include "adventure/effects/non_effect.h"
#include "adventure/effects/stream_effect.h"

#include "platform/gfx/test/test_resources.h"
#include "tests/adventure/effects/effect_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kova::adv::effect::test {
namespace {

using zolt::dxt::Color;

constexpr std::uint32_t RED = 0xFFFF0000u;

using Maker = std::function<std::unique_ptr<ShiftEffect>()>;

// The arguments are captured by copy, so a maker can be kept in the table and called later, and
// each call builds a new effect.
template <class Effect, class... Arguments> Maker make(Arguments... arguments) {
    return [=] { return std::make_unique<Effect>(arguments...); };
}

struct FinishCase {
    std::string name;
    Maker maker;
    int width;
    int height;
    // The number, counted from 1, of the first update that returns true.
    int updates;
};

// Wipes and curtains need their limit divided by the step, rounded up. An alpha shift travels the
// screen and a fifth more for its ramp: 800 + 160 = 960, and 960 / 25 gives 39. A curtain travels
// half the screen and a fifth: 400 + 160 = 560 gives 23, and vertically 300 + 120 = 420 gives 17.
// A crossed stream gains 0.75 per update, so its limit of 50 takes 67. An empty screen ends in the
// first update.
std::vector<FinishCase> finishCases() {
    return {
        {"fade", make<FadeEffect>(25, false), 800, 600, 11},
        {"fade step 0 takes 25", make<FadeEffect>(0, true), 800, 600, 11},
        {"alpha shift", make<AlphaShiftEffect>(false, false, 25, false), 800, 600, 39},
        {"vertical alpha shift", make<AlphaShiftEffect>(true, true, 25, true), 800, 600, 29},
        {"alpha shift step 0 takes 25", make<AlphaShiftEffect>(false, false, 0, false), 800, 600, 39},
        {"alpha shift on an empty screen", make<AlphaShiftEffect>(false, false, 25, false), 0, 0, 1},
        {"curtain", make<CurtainEffect>(false, false, 25), 800, 600, 23},
        {"vertical curtain", make<CurtainEffect>(true, true, 25), 800, 600, 17},
        {"curtain on an empty screen", make<CurtainEffect>(false, false, 25), 0, 0, 1},
        {"blind", make<BlindEffect>(false, false, false, 30, 1), 800, 600, 30},
        {"blind band 0 takes 30", make<BlindEffect>(true, true, true, 0, 1), 800, 600, 30},
        {"blind step 0 takes 1", make<BlindEffect>(true, false, false, 20, 0), 800, 600, 20},
        {"crossed blind", make<CrossBlindEffect>(false, false, 30, 2), 800, 600, 15},
        {"crossed blind step 0 takes 2", make<CrossBlindEffect>(true, true, -5, 0), 800, 600, 15},
        {"stream", make<StreamEffect>(false, false, false, 30, 1), 800, 600, 50},
        {"vertical stream", make<StreamEffect>(true, true, false, 30, 1), 800, 600, 56},
        {"stream band 0 takes 30", make<StreamEffect>(false, false, true, 0, 0), 800, 600, 50},
        {"crossed stream", make<CrossStreamEffect>(false, false, 30, 1), 800, 600, 67},
        {"crossed stream on a screen without width", make<CrossStreamEffect>(true, false, 30, 1), 0, 600, 1},
        {"crossed stream on a screen without height", make<CrossStreamEffect>(false, true, 30, 1), 800, 0, 1},
        {"non", make<NonEffect>(true), 800, 600, 1},
    };
}

std::unique_ptr<ShiftEffect> built(const FinishCase& shape) {
    auto effect = shape.maker();
    // The size has to come before any update: the same alpha shift takes 39 updates at a width of
    // 800 and one at 0.
    effect->setSize(shape.width, shape.height);
    return effect;
}

TEST(ShiftEffectTest, EveryTransitionFinishesAfterItsNumberOfUpdatesAndStaysFinished) {
    for (const FinishCase& shape : finishCases()) {
        SCOPED_TRACE(shape.name);
        auto effect = built(shape);
        // For a row with one update the body does not run, and the first call below has to return
        // true.
        for (int update = 1; update < shape.updates; ++update) {
            ASSERT_FALSE(effect->update(false)) << "update " << update;
        }
        EXPECT_TRUE(effect->update(false));
        // A further update past the end has to report the end again and not start over.
        EXPECT_TRUE(effect->update(false));
    }
}

TEST(ShiftEffectTest, AdvanceEndsEveryTransitionInItsFirstUpdate) {
    for (const FinishCase& shape : finishCases()) {
        SCOPED_TRACE(shape.name);
        auto effect = built(shape);
        // With advance set, even the alpha shift that needs 39 plain updates is done after one.
        EXPECT_TRUE(effect->update(true));
    }
}

TEST(ShiftEffectTest, TheFinishedFlagFollowsTheEndOfTheProgress) {
    BlindEffect blind(false, false, false, 30, 1);
    blind.setSize(800, 600);
    // A band of 30 with a step of 1 ends at 30, so 29 updates stop one short of it and the flag is
    // still off.
    for (int update = 0; update < 29; ++update) {
        blind.update(false);
    }
    EXPECT_FALSE(blind.isFinished());
    EXPECT_EQ(blind.getProgress(), 29);
    blind.update(false);
    EXPECT_TRUE(blind.isFinished());
    EXPECT_EQ(blind.getProgress(), 30);
}

TEST(ShiftEffectTest, APartStepStopsAtTheLimit) {
    AlphaShiftEffect wipe(false, false, 25, false);
    wipe.setSize(800, 600);
    EXPECT_EQ(wipe.limit(), 960);
    // After 38 updates the progress is 950; the next would make 975 and is cut to 960. Without the
    // cut the block, drawn at progress - 960, would start at column 15 and uncover the left edge.
    for (int update = 0; update < 39; ++update) {
        wipe.update(false);
    }
    EXPECT_EQ(wipe.getProgress(), 960);
}

TEST(ShiftEffectTest, NonEffectFinishesAtOnceAndChangesNothing) {
    NonEffect none(false);
    // The return value reports the end although isFinished() stays false, so a caller has to go by
    // what update() returns.
    EXPECT_TRUE(none.update(false));
    EXPECT_EQ(none.getProgress(), 0);
    EXPECT_FALSE(none.isFinished());
}

TEST(ShiftEffectTest, CrossStreamProgressRunsAheadOfItsFineProgressAndIsSetBackAtTheEnd) {
    CrossStreamEffect stream(false, false, 30, 1);
    stream.setSize(800, 600);
    EXPECT_EQ(stream.limit(), 50);
    // The fine progress gains 0.75 per update: 66 of them make 49.5, just below the limit of 50.
    // The next would make 50.25, which is cut to 50, and the whole progress drops back to 50
    // instead of going on to 67.
    for (int update = 0; update < 66; ++update) {
        ASSERT_FALSE(stream.update(false));
    }
    EXPECT_EQ(stream.getProgress(), 66);
    EXPECT_FLOAT_EQ(stream.getFineProgress(), 49.5f);
    EXPECT_TRUE(stream.update(false));
    EXPECT_EQ(stream.getProgress(), 50);
    EXPECT_FLOAT_EQ(stream.getFineProgress(), 50.0f);
}

// The effects borrow the fixture's overlay texture, so a test can also read the alpha that an
// effect leaves in it.
class ShiftEffectDrawTest : public EffectFixture {
protected:
    // The colour is opaque red, so a queued element carries 0xFF0000 in its low bytes and the
    // alpha chosen by the effect in its top byte.
    template <class Effect> Effect& ready(Effect& effect, int width = 100, int height = 50) {
        effect.setTexture(&overlay);
        effect.setSize(width, height);
        effect.setColor(Color(255, 0, 0, 255));
        return effect;
    }
    template <class Effect> void updateTimes(Effect& effect, int times) {
        for (int update = 0; update < times; ++update) {
            effect.update(false);
        }
    }
};

TEST_F(ShiftEffectDrawTest, AnEffectWithoutATextureQueuesNothing) {
    for (const FinishCase& shape : finishCases()) {
        SCOPED_TRACE(shape.name);
        auto effect = built(shape);
        // Size, colour and one update are all given, so that the missing texture is what keeps the
        // queue empty.
        effect->setColor(Color(255, 0, 0, 255));
        effect->update(false);
        effect->draw(graphics);
        EXPECT_EQ(graphics.queuedSprites(), 0u);
    }
}

TEST_F(ShiftEffectDrawTest, AFadeTakesItsAlphaFromTheProgress) {
    FadeEffect out(25, false);
    ready(out, 800, 600);
    // Four steps of 25 make an alpha of 100, the 0x64 in the top byte of the element.
    updateTimes(out, 4);
    EXPECT_EQ(overlay.getAlpha(), 100);
    EXPECT_EQ(drawn(out), (std::vector<Element>{{0, 0, 800, 600, 0x64FF0000u}}));

    FadeEffect in(25, true);
    ready(in, 800, 600);
    // A fade in counts its alpha down: 255 - 100 = 155. Eleven updates would make 275 and are cut
    // to 255, which leaves an alpha of 0, and then nothing is queued.
    updateTimes(in, 4);
    EXPECT_EQ(overlay.getAlpha(), 155);
    updateTimes(in, 7);
    EXPECT_EQ(in.getProgress(), 255);
    EXPECT_EQ(overlay.getAlpha(), 0);
    EXPECT_TRUE(drawn(in).empty());
}

TEST_F(ShiftEffectDrawTest, AnOpaqueFadeDrawsInTheColoursOwnAlpha) {
    FadeEffect out(25, false);
    ready(out, 800, 600);
    out.update(true);
    EXPECT_EQ(overlay.getAlpha(), 255);
    EXPECT_EQ(drawn(out), (std::vector<Element>{{0, 0, 800, 600, RED}}));
}

TEST_F(ShiftEffectDrawTest, AnAlphaShiftOutAtItsLimitCoversTheScreenWithItsRampBeyondTheFarEdge) {
    AlphaShiftEffect wipe(false, false, 25, false);
    ready(wipe);
    // The limit is 100 + 20 = 120. The block lies at progress - 120 = 0 and fills the screen,
    // while strip k lies at 120 - k, so the strips take the columns 120 down to 100, all out of
    // sight.
    wipe.update(true);
    const std::vector<Element> elements = drawn(wipe);
    ASSERT_EQ(elements.size(), 22u);
    EXPECT_EQ(elements.back(), (Element{0, 0, 100, 50, RED}));
    // The alpha is divided in whole numbers and stays below 255: strip 20 gets 255 * 20 / 21 =
    // 242, and full strength is left to the block.
    for (int k = 0; k < 21; ++k) {
        EXPECT_EQ(elements[k],
                  (Element{120 - k, 0, 1, 50, static_cast<std::uint32_t>(255 * k / 21) << 24 | 0xFF0000u}));
    }
}

// Positions run along the motion. First and last refer to the order in the queue, so the first
// strip may lie to the right of the last.
struct WipeCase {
    bool in;
    bool reverse;
    int firstStripAt;
    int firstAlpha;
    int lastStripAt;
    int lastAlpha;
    int blockAt;
};

TEST_F(ShiftEffectDrawTest, TheFourWipesPlaceRampAndBlockByTheirMode) {
    // A 100-pixel screen has a ramp of 21 strips; two updates of 25 make progress 50.
    const WipeCase cases[] = {
        {false, false, 50, 0, 30, 242, -70},
        {false, true, 71, 255, 51, 13, 72},
        {true, false, 29, 0, 49, 242, 50},
        {true, true, 50, 255, 70, 13, -50},
    };
    // Out, the block lies at 50 - 120 = -70 and ends where the strip at 30 begins. In, the ramp
    // starts at 50 - 21 = 29 and the block at 50. A reversed ramp subtracts the rounded value from
    // 255, so its last strip has 255 - 242 = 13, where dividing directly would give 12.
    for (const WipeCase& wipeCase : cases) {
        SCOPED_TRACE(std::string(wipeCase.in ? "in" : "out") + (wipeCase.reverse ? " reverse" : ""));
        AlphaShiftEffect wipe(wipeCase.in, false, 25, wipeCase.reverse);
        ready(wipe);
        updateTimes(wipe, 2);
        const std::vector<Element> elements = drawn(wipe);
        ASSERT_EQ(elements.size(), 22u);
        EXPECT_EQ(elements[0], (Element{wipeCase.firstStripAt, 0, 1, 50,
                                        static_cast<std::uint32_t>(wipeCase.firstAlpha) << 24 | 0xFF0000u}));
        EXPECT_EQ(elements[20], (Element{wipeCase.lastStripAt, 0, 1, 50,
                                         static_cast<std::uint32_t>(wipeCase.lastAlpha) << 24 | 0xFF0000u}));
        EXPECT_EQ(elements[21], (Element{wipeCase.blockAt, 0, 100, 50, RED}));
    }
}

TEST_F(ShiftEffectDrawTest, AVerticalWipeStacksRowsAcrossTheWholeWidth) {
    AlphaShiftEffect wipe(true, true, 25, false);
    ready(wipe, 100, 50);
    // One update makes progress 25, so the ramp starts at row 25 - 11 = 14 and the block at row
    // 25.
    updateTimes(wipe, 1);
    const std::vector<Element> elements = drawn(wipe);
    // 50 pixels along the motion: a ramp of 11 strips.
    ASSERT_EQ(elements.size(), 12u);
    EXPECT_EQ(elements[0], (Element{0, 14, 100, 1, 0x00FF0000u}));
    EXPECT_EQ(elements.back(), (Element{0, 25, 100, 50, RED}));
}

TEST_F(ShiftEffectDrawTest, AnOpeningCurtainStartsClosedAndEndsOffTheScreen) {
    CurtainEffect curtain(true, false, 25);
    ready(curtain);
    // At progress 0 the two blocks of 50 meet at column 50 and close the screen. Each half queues
    // 20 strips, a fifth of the width, and then its block, so the blocks have the indexes 20 and
    // 41.
    std::vector<Element> elements = drawn(curtain);
    ASSERT_EQ(elements.size(), 42u);
    EXPECT_EQ(elements[0], (Element{30, 0, 1, 50, 0x00FF0000u}));
    EXPECT_EQ(elements[20], (Element{50, 0, 50, 50, RED}));
    EXPECT_EQ(elements[21], (Element{50, 0, 1, 50, RED}));
    EXPECT_EQ(elements[41], (Element{0, 0, 50, 50, RED}));

    curtain.update(true);
    elements = drawn(curtain);
    // At the limit no strip or block may still touch the columns 0 to 99.
    for (const Element& element : elements) {
        EXPECT_TRUE(element.x >= 100 || element.x + element.width <= 0) << element;
    }
}

TEST_F(ShiftEffectDrawTest, AClosingCurtainComesInFromBothEdges) {
    CurtainEffect curtain(false, false, 25);
    ready(curtain);
    curtain.update(false);
    const std::vector<Element> elements = drawn(curtain);
    ASSERT_EQ(elements.size(), 42u);
    // The left ramp runs from the clear strip at 25 back to column 6, where the block ends: -44 +
    // 50 = 6. On the right the solid strip at 95 touches the block that starts at 96.
    EXPECT_EQ(elements[0], (Element{25, 0, 1, 50, 0x00FF0000u}));
    EXPECT_EQ(elements[20], (Element{-44, 0, 50, 50, RED}));
    EXPECT_EQ(elements[21], (Element{95, 0, 1, 50, RED}));
    EXPECT_EQ(elements[41], (Element{96, 0, 50, 50, RED}));
}

struct BlindCase {
    bool in;
    bool reverse;
    std::vector<int> barsAt;
    int thickness;
};

TEST_F(ShiftEffectDrawTest, BlindsGrowOrShrinkEveryBarFromItsSide) {
    // With bands of 30 and progress 10 a closing bar is 10 thick and an opening one 30 - 10 = 20.
    // Reversed bars sit at the far side of their band, at 30 - 10 = 20 or 30 - 20 = 10. The fourth
    // band starts at 90, so its reversed bar at 110 is queued although it is out of sight.
    const BlindCase cases[] = {
        {false, false, {0, 30, 60, 90}, 10},
        {false, true, {20, 50, 80, 110}, 10},
        {true, false, {0, 30, 60, 90}, 20},
        {true, true, {10, 40, 70, 100}, 20},
    };
    for (const BlindCase& blindCase : cases) {
        SCOPED_TRACE(std::string(blindCase.in ? "in" : "out") + (blindCase.reverse ? " reverse" : ""));
        BlindEffect blind(blindCase.in, false, blindCase.reverse, 30, 1);
        ready(blind);
        updateTimes(blind, 10);
        std::vector<Element> expected;
        for (int at : blindCase.barsAt) {
            expected.push_back({at, 0, blindCase.thickness, 50, RED});
        }
        EXPECT_EQ(drawn(blind), expected);
    }
}

TEST_F(ShiftEffectDrawTest, CrossedBlindsQueueAColumnAndARowPerBandEvenBelowTheScreen) {
    CrossBlindEffect blind(false, false, 30, 2);
    ready(blind);
    updateTimes(blind, 5);
    std::vector<Element> expected;
    // The width of 100 gives four bands, and the rows use the same count. On a screen 50 high the
    // rows at 60 and 90 are queued below its edge.
    for (int d = 0; d < 4; ++d) {
        expected.push_back({d * 30, 0, 10, 50, RED});
        expected.push_back({0, d * 30, 100, 10, RED});
    }
    EXPECT_EQ(drawn(blind), expected);
}

TEST_F(ShiftEffectDrawTest, ACoveringStreamGrowsItsBandsOneFrameApart) {
    StreamEffect forward(false, false, false, 30, 1);
    ready(forward);
    EXPECT_EQ(forward.limit(), 31);
    // Band i is 3 - i thick, because each starts one update after the one before it. A band that
    // is just starting is queued with a width of 0.
    updateTimes(forward, 3);
    EXPECT_EQ(drawn(forward),
              (std::vector<Element>{
                  {0, 0, 3, 50, RED}, {30, 0, 2, 50, RED}, {60, 0, 1, 50, RED}, {90, 0, 0, 50, RED}}));

    StreamEffect reverse(false, false, true, 30, 1);
    ready(reverse);
    // A reversed band starts at 100 - 30 * i - 3, which gives 97, 67, 37 and 7 with the same
    // widths.
    updateTimes(reverse, 3);
    EXPECT_EQ(drawn(reverse),
              (std::vector<Element>{
                  {97, 0, 3, 50, RED}, {67, 0, 2, 50, RED}, {37, 0, 1, 50, RED}, {7, 0, 0, 50, RED}}));
}

TEST_F(ShiftEffectDrawTest, ARevealingStreamDropsEachBandOnceItHasShrunkAway) {
    StreamEffect stream(true, false, false, 30, 1);
    ready(stream);
    // At the start there are 100 / 30 + 2 = 5 bands, and band i is 30 + i thick. The extra pixels
    // make later bands vanish later.
    std::vector<Element> elements = drawn(stream);
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0], (Element{0, 0, 30, 50, RED}));
    EXPECT_EQ(elements[4], (Element{120, 0, 34, 50, RED}));
    // Each left edge has moved by 31 and the width is 30 + i - 31. Bands 0 and 1 are down to -1
    // and 0 and drop out; band 2 lies at 60 + 31 = 91 with one pixel left.
    updateTimes(stream, 31);
    elements = drawn(stream);
    EXPECT_EQ(elements,
              (std::vector<Element>{{91, 0, 1, 50, RED}, {121, 0, 2, 50, RED}, {151, 0, 3, 50, RED}}));
}

TEST_F(ShiftEffectDrawTest, ACoveringCrossStreamInterleavesColumnsAndRows) {
    CrossStreamEffect stream(false, false, 30, 1);
    ready(stream, 800, 600);
    // The thickness follows the whole progress of 2, not the fine progress of 1.5, so the bands
    // are 2, 1 and 0 thick, each queued as a column and then a row.
    updateTimes(stream, 2);
    EXPECT_EQ(drawn(stream), (std::vector<Element>{{0, 0, 2, 600, RED},
                                                   {0, 0, 800, 2, RED},
                                                   {30, 0, 1, 600, RED},
                                                   {0, 30, 800, 1, RED},
                                                   {60, 0, 0, 600, RED},
                                                   {0, 60, 800, 0, RED}}));
}

TEST_F(ShiftEffectDrawTest, ARevealingCrossStreamStartsWithEveryColumnAndRow) {
    CrossStreamEffect stream(true, true, 30, 1);
    ready(stream, 800, 600);
    const std::vector<Element> elements = drawn(stream);
    // Here the columns all come before the rows: 800 / 30 + 2 = 28 and 600 / 30 + 2 = 22. The last
    // ones are 30 + 27 = 57 and 30 + 21 = 51 thick.
    ASSERT_EQ(elements.size(), 28u + 22u);
    EXPECT_EQ(elements[27], (Element{810, 0, 57, 600, RED}));
    EXPECT_EQ(elements[28], (Element{0, 0, 800, 30, RED}));
    EXPECT_EQ(elements.back(), (Element{0, 630, 800, 51, RED}));
}

TEST_F(ShiftEffectDrawTest, PrepareGivesTheEffectATextureOfItsOwnInTheColour) {
    CurtainEffect curtain(false, false, 25);
    // The colour is given as red, green, blue, alpha, while the pixel is read as ARGB, so 0x28
    // moves to the front.
    curtain.prepare(device, Color(0x0A, 0x14, 0x1E, 0x28));
    ASSERT_TRUE(curtain.ownsTexture());
    ASSERT_NE(curtain.getTexture(), nullptr);
    EXPECT_EQ(curtain.getTexture()->getImageWidth(), 1);
    EXPECT_EQ(curtain.getTexture()->getImageHeight(), 1);
    const auto& pixels =
        static_cast<platform::gfx::test::TestTexture*>(curtain.getTexture()->getTexture())->pixels();
    EXPECT_EQ(pixels.at(0, 0), 0x280A141Eu);
}

TEST_F(ShiftEffectDrawTest, ABorrowedTextureOutlivesTheEffect) {
    {
        // The inner scope destroys the effect before the overlay is checked; a texture passed to
        // setTexture() still belongs to the caller.
        auto fade = std::make_unique<FadeEffect>(25, false);
        fade->setTexture(&overlay);
        EXPECT_FALSE(fade->ownsTexture());
    }
    EXPECT_NE(overlay.getTexture(), nullptr);
}

} // namespace
} // namespace kova::adv::effect::test
