/*
 * Checks random numbers from two sources. Integer ranges draw 32-bit values from a replaceable
 * backend, which the tests script with chosen values, while real ranges and percentages use the
 * standard generator with its fixed sequence. Tests of that sequence run on a new thread to start
 * at its first value. Invalid ranges and a failing backend are recognised by exception type and
 * text.
 */
#include "foundation/random.h"

#include "foundation/exceptions.h"
#include "foundation/standard_rand.h"
#include "platform/system/test/scripted_random_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using platform::system::test::ScriptedRandomSource;
using zolt::excp::IllegalArgumentException;
using zolt::util::Random;
using zolt::util::standardRand;

namespace {

constexpr std::uint32_t largest = 0xFFFFFFFFu;
const std::u16string badRange =
    u"引数の指定範囲が不正です。(range_min > range_max　⇒　range_min < range_max)";

// The standard generator keeps its state per thread, so a fresh thread starts its sequence from the
// beginning whatever the other tests drew.
template <class Result> Result onFreshThread(const std::function<Result()>& body) {
    // Result has to be named at each call, because it cannot be deduced from a lambda. It also
    // needs a default value, which the thread overwrites before join() returns.
    Result result{};
    std::thread([&] { result = body(); }).join();
    return result;
}

std::u16string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const IllegalArgumentException& e) {
        // The prefix puts the exception type into the compared text. This handler has to come
        // before the one for the base class, which would otherwise catch both.
        return std::u16string(u"IllegalArgument:") + e.getMessage();
    } catch (const zolt::excp::Exception& e) {
        return e.getMessage();
    }
    return u"nothing raised";
}

TEST(StandardRand, GivesTheCRuntimeSequenceFromSeedOneOnEveryThread) {
    const auto firstFive = [] {
        std::vector<int> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(standardRand());
        }
        return values;
    };
    const std::vector<int> expected{41, 18467, 6334, 26500, 19169};
    // Two threads in a row must give the same values, so the second does not continue where the
    // first stopped.
    EXPECT_EQ(onFreshThread<std::vector<int>>(firstFive), expected);
    EXPECT_EQ(onFreshThread<std::vector<int>>(firstFive), expected);
}

TEST(StandardRand, StaysWithinFifteenBits) {
    const int outside = onFreshThread<int>([] {
        int count = 0;
        for (int i = 0; i < 100000; ++i) {
            const int value = standardRand();
            // Adds 1 for each value out of range, so the whole run comes down to one number that
            // is checked on the test's own thread.
            count += value < 0 || value > zolt::util::standardRandMax;
        }
        return count;
    });
    EXPECT_EQ(outside, 0);
}

struct IntCase {
    int min;
    int max;
    std::uint32_t drawn;
    int expected;
};

class SecureRange : public ::testing::TestWithParam<IntCase> {};

// The drawn value is divided by 0xFFFFFFFF, multiplied by the width of the range and cut to an
// integer, so both ends can occur. For 0 to 10, 0x7FFFFFFF gives 4.99 and so 4, 0x80000000 gives
// just over 5 and so 5, and only the largest value gives 10.
TEST_P(SecureRange, ScalesTheDrawnValueIntoTheRange) {
    const IntCase c = GetParam();
    ScriptedRandomSource source{c.drawn};
    // Declared after the source so that it is uninstalled before the source is destroyed.
    platform::ScopedBackend<platform::system::RandomSource> installed(source);
    EXPECT_EQ(Random::nextInt(c.min, c.max), c.expected);
}

// The width from INT_MIN to INT_MAX is 0xFFFFFFFF and does not fit into int, so the last three
// cases fail if it is computed in that type.
INSTANTIATE_TEST_SUITE_P(Values, SecureRange,
                         ::testing::Values(IntCase{0, 10, 0, 0}, IntCase{0, 10, largest, 10},
                                           IntCase{0, 10, largest - 1, 9}, IntCase{0, 10, 0x7FFFFFFFu, 4},
                                           IntCase{0, 10, 0x80000000u, 5}, IntCase{-35, 35, 0, -35},
                                           IntCase{-35, 35, largest, 35}, IntCase{-65, 65, 0x80000000u, 0},
                                           IntCase{INT_MIN, INT_MAX, 0, INT_MIN},
                                           IntCase{INT_MIN, INT_MAX, largest, INT_MAX},
                                           IntCase{INT_MIN, INT_MAX, 0x80000000u, 0}));

TEST(Random, NextIntOfNScalesFromZeroToN) {
    ScriptedRandomSource source{0, largest, 0x80000000u, largest, 12345};
    platform::ScopedBackend<platform::system::RandomSource> installed(source);
    EXPECT_EQ(Random::nextInt(100), 0);
    // The argument itself is a possible result, unlike with the usual half-open range.
    EXPECT_EQ(Random::nextInt(100), 100);
    EXPECT_EQ(Random::nextInt(100), 50);
    // A negative argument scales downwards from 0, so the largest drawn value gives -8.
    EXPECT_EQ(Random::nextInt(-8), -8);
    EXPECT_EQ(Random::nextInt(0), 0);
}

TEST(Random, AnEmptyOrReversedRangeDrawsNothing) {
    ScriptedRandomSource source{7};
    platform::ScopedBackend<platform::system::RandomSource> installed(source);
    EXPECT_EQ(Random::nextInt(5, 5), 5);
    EXPECT_EQ(messageOf([] { Random::nextInt(6, 5); }), u"IllegalArgument:" + badRange);
    // The single scripted value is still there, so neither call above has taken it.
    EXPECT_EQ(source.next32(), 7u);
}

TEST(Random, AFailingGeneratorRaisesFromBothIntegerForms) {
    ScriptedRandomSource source{1, 2};
    source.failing(true);
    platform::ScopedBackend<platform::system::RandomSource> installed(source);
    // There is no prefix here: a failed draw raises another exception type than a bad argument
    // does.
    EXPECT_EQ(messageOf([] { Random::nextInt(10); }), u"乱数生成に失敗しました。");
    EXPECT_EQ(messageOf([] { Random::nextInt(0, 10); }), u"乱数生成に失敗しました。");
    source.failing(false);
    // Both scripted values are tiny compared with 0xFFFFFFFF, so either one scales to 0.
    EXPECT_EQ(Random::nextInt(0, 1), 0);
}

// A draw is divided by 32768, so the first value, 41, comes back unchanged over a range of that
// width. The range from 1.0 to 1.0 still uses up the second value, 18467, since the next result
// rests on 6334. Elements in braces are evaluated from left to right, which fixes this order.
TEST(Random, RealRangesScaleTheStandardSequence) {
    const auto draws = [] {
        return std::vector<double>{Random::nextDouble(0.0, 32768.0), Random::nextDouble(1.0, 1.0),
                                   Random::nextFloat(-1.0f, 1.0f), Random::nextDouble(10.0, 20.0)};
    };
    // The third value is cut to float precision first, because the result passes through a float
    // before it is stored as a double.
    const std::vector<double> expected{41.0, 1.0, static_cast<float>(-1.0 + 6334 / 32768.0 * 2.0),
                                       10.0 + 26500 / 32768.0 * 10.0};
    EXPECT_EQ(onFreshThread<std::vector<double>>(draws), expected);
}

// Equal bounds are accepted, as the test above shows, so only a maximum below the minimum raises.
TEST(Random, RealRangesRefuseAMaximumBelowTheMinimum) {
    EXPECT_EQ(messageOf([] { Random::nextDouble(2.0, 1.0); }), u"IllegalArgument:" + badRange);
    EXPECT_EQ(messageOf([] { Random::nextFloat(2.0f, 1.0f); }), u"IllegalArgument:" + badRange);
}

// A remainder equal to the percentage counts as a hit: 41 passes for 41, 67 fails for 66 and 34
// passes for 34. Had the calls with 0 and 100 drawn a value, the later ones would meet other
// remainders.
TEST(Random, PercentComparesTheRemainderAndDrawsNothingAtTheEnds) {
    // The sequence's remainders are 41, 67, 34, ...
    const auto answers = [] {
        std::vector<bool> results{Random::percent(0), Random::percent(100), Random::percent(41),
                                  Random::percent(66), Random::percent(34)};
        return results;
    };
    EXPECT_EQ(onFreshThread<std::vector<bool>>(answers), (std::vector<bool>{false, true, true, false, true}));
}

// The message names the bound that was broken, and both ends of the range are themselves valid.
TEST(Random, PercentRefusesValuesOutsideZeroToHundred) {
    EXPECT_EQ(messageOf([] { Random::percent(-1); }), u"IllegalArgument:引数の値が不正です。：percent < 0");
    EXPECT_EQ(messageOf([] { Random::percent(101); }),
              u"IllegalArgument:引数の値が不正です。：percent > 100");
}

} // namespace
