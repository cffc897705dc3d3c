/*
 * Checks the table of ten button entries that ButtonData keeps in one shared instance: its
 * defaults, its index limits, and that a release brings the defaults back.
 */
#include "graphics/input/button_data.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace zolt::dxt::event {
namespace {

class ButtonDataTest : public ::testing::Test {
protected:
    // The instance outlives a single test, so it is released here to keep stored entries from
    // reaching the next one.
    void TearDown() override { ButtonData::releaseInstance(); }
};

TEST_F(ButtonDataTest, EachEntryDefaultsToItsButtonsBit) {
    // Entry n is 0x10 shifted left by n - 1, so entry 10 is 0x2000.
    const int defaults[] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(ButtonData::getInstance()->get(n), defaults[n - 1]) << n;
    }
}

TEST_F(ButtonDataTest, AnIndexOutsideOneToTenThrowsWithTheIndexBelowIt) {
    // The message shows n - 1, so 0 gives -1 and 11 gives 10. For the smallest int the subtraction
    // wraps round to 2147483647.
    const std::pair<int, std::u16string> cases[] = {
        {0, u"-1"}, {11, u"10"}, {-2147483647 - 1, u"2147483647"}};
    for (const auto& [n, shown] : cases) {
        try {
            ButtonData::getInstance()->get(n);
            ADD_FAILURE() << "get(" << n << ") did not throw";
        } catch (const excp::ArrayIndexOutOfBoundsException& exception) {
            const std::u16string message = exception.getMessage();
            EXPECT_TRUE(message.ends_with(u"：" + shown)) << n;
        }
        EXPECT_THROW(ButtonData::getInstance()->set(n, 0x10), excp::ArrayIndexOutOfBoundsException);
    }
}

TEST_F(ButtonDataTest, SetStoresAndReleaseRestoresTheDefaults) {
    ButtonData::getInstance()->set(1, INPUT_BUTTON8);
    // Zero is stored like any other value and does not bring back the default.
    ButtonData::getInstance()->set(10, 0);
    EXPECT_EQ(ButtonData::getInstance()->get(1), INPUT_BUTTON8);
    EXPECT_EQ(ButtonData::getInstance()->get(10), 0);
    EXPECT_EQ(ButtonData::getInstance()->get(2), INPUT_BUTTON2);
    ButtonData::getInstance()->release();
    EXPECT_EQ(ButtonData::getInstance()->get(1), INPUT_BUTTON1);
}

} // namespace
} // namespace zolt::dxt::event
