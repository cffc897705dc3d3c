/*
 * Checks sine, cosine, tangent and radian tables indexed by whole degrees and held by one shared
 * instance. The instance is created on demand, registered with the global object manager, and
 * filled either by initialize or by the first lookup. Because it outlives a single test, the
 * fixture releases it before and after each one; the tests of the empty state depend on that.
 */
#include "foundation/trigonometrical_function_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using zolt::manager::GlobalObjectManager;
using zolt::util::TrigonometricalFunctionList;

namespace {

class Tables : public ::testing::Test {
protected:
    void SetUp() override { TrigonometricalFunctionList::releaseInstance(); }
    void TearDown() override { TrigonometricalFunctionList::releaseInstance(); }
};

TEST_F(Tables, TheInstanceStartsEmptyAndRegistered) {
    TrigonometricalFunctionList* list = TrigonometricalFunctionList::getInstance();
    EXPECT_FALSE(list->isInitialized());
    EXPECT_TRUE(GlobalObjectManager::getInstance()->isRegistered(list));
    TrigonometricalFunctionList::initialize();
    EXPECT_TRUE(list->isInitialized());
    // Filling the tables keeps the same object, so a pointer taken earlier stays valid.
    EXPECT_EQ(TrigonometricalFunctionList::getInstance(), list);
}

TEST_F(Tables, ALookupBeforeInitialisationFillsTheTables) {
    EXPECT_FLOAT_EQ(TrigonometricalFunctionList::getSin(30), 0.5f);
    EXPECT_TRUE(TrigonometricalFunctionList::getInstance()->isInitialized());
}

// Exact comparison is used where the rounded result hits the value precisely. A sine of 180
// degrees would not be exactly 0: the single-precision pi lies slightly above the true one, which
// gives about -8.7e-8.
TEST_F(Tables, KnownAngles) {
    EXPECT_EQ(TrigonometricalFunctionList::getSin(90), 1.0f);
    EXPECT_EQ(TrigonometricalFunctionList::getCos(0), 1.0f);
    EXPECT_EQ(TrigonometricalFunctionList::getSin(0), 0.0f);
    EXPECT_EQ(TrigonometricalFunctionList::getCos(180), -1.0f);
    EXPECT_FLOAT_EQ(TrigonometricalFunctionList::getTan(45), 1.0f);
    EXPECT_EQ(TrigonometricalFunctionList::getRadian(180), 3.1415927410125732f);
}

TEST_F(Tables, EntriesAreTheFunctionsOfTheSinglePrecisionRadian) {
    for (int degrees = 0; degrees < TrigonometricalFunctionList::tableSize; ++degrees) {
        const float radians = TrigonometricalFunctionList::getRadian(degrees);
        // The order of rounding is part of the result: the product is computed in double, narrowed
        // to float, and that float goes into the double-precision functions. Using an unrounded
        // radian could change the last bits of an entry.
        ASSERT_EQ(radians, static_cast<float>(degrees * 3.1415927410125732 / 180.0)) << degrees;
        ASSERT_EQ(TrigonometricalFunctionList::getSin(degrees),
                  static_cast<float>(std::sin(double{radians})));
        ASSERT_EQ(TrigonometricalFunctionList::getCos(degrees),
                  static_cast<float>(std::cos(double{radians})));
    }
}

TEST_F(Tables, TheTangentAtARightAngleIsLargeButFinite) {
    for (const int degrees : {90, 270}) {
        const float tangent = TrigonometricalFunctionList::getTan(degrees);
        EXPECT_TRUE(std::isfinite(tangent));
        // The rounded radian for 90 degrees lies just past the right angle, where the cosine is
        // about -4.4e-8 rather than 0. The sign is therefore negative, and only the size is
        // checked.
        EXPECT_GT(std::fabs(tangent), 1e6f);
    }
}

TEST_F(Tables, AnyWholeDegreeReadsTheEntryOfItsAngleModulo360) {
    struct Case {
        int degrees;
        int entry;
    };
    // The remainder in C++ keeps the sign of the dividend, so negative angles need 360 added: -721
    // leaves -1 and reads entry 359. For -360 the remainder is 0 and must stay 0, as 360 lies
    // outside the table. INT_MAX leaves 127, and INT_MIN leaves -128, which reads entry 232.
    for (const Case c : {Case{-90, 270}, Case{-360, 0}, Case{-1, 359}, Case{360, 0}, Case{450, 90},
                         Case{-721, 359}, Case{INT_MAX, INT_MAX % 360}, Case{INT_MIN, 360 + INT_MIN % 360}}) {
        EXPECT_EQ(TrigonometricalFunctionList::getSin(c.degrees),
                  TrigonometricalFunctionList::getSin(c.entry))
            << c.degrees;
        EXPECT_EQ(TrigonometricalFunctionList::getCos(c.degrees),
                  TrigonometricalFunctionList::getCos(c.entry))
            << c.degrees;
    }
}

TEST_F(Tables, ReleaseThroughTheRegistryLeavesAFreshInstanceForTheNextUse) {
    TrigonometricalFunctionList::initialize();
    GlobalObjectManager::getInstance()->releaseAll();
    // exists asks without creating; getInstance would build a new instance and hide the release.
    // The lookup below then creates and fills one again without a call to initialize.
    EXPECT_FALSE(TrigonometricalFunctionList::exists());
    EXPECT_EQ(TrigonometricalFunctionList::getCos(0), 1.0f);
}

} // namespace
