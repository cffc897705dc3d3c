/*
 * Checks the range test on colour components, the packing into one 32-bit value, and copying. The
 * constructor takes red, green, blue, alpha, while the packed form has alpha in the top byte.
 */
#include "graphics/draw/color.h"

#include "foundation/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace zolt::dxt {
namespace {

// Returns an empty text when the colour is accepted, so one table can hold good and bad values.
std::u16string messageOf(int r, int g, int b, int a) {
    try {
        Color colour(r, g, b, a);
    } catch (const excp::IllegalArgumentException& error) {
        return error.getMessage();
    }
    return u"";
}

TEST(ColorTest, TheFirstComponentOutOfRangeIsNamed) {
    struct Case {
        int r, g, b, a;
        const char16_t* message;
    };
    // Components are tested in the order red, green, blue, alpha, and the first bad one decides:
    // with blue and alpha both 256, blue is named. The limits 0 and 255 are themselves accepted.
    const Case cases[] = {
        {256, 0, 0, 0, u"赤成分が0～255の値でありません。"},
        {0, 0, 0, -1, u"α成分が0～255の値でありません。"},
        {300, 300, 0, 0, u"赤成分が0～255の値でありません。"},
        {0, -5, 999, 0, u"緑成分が0～255の値でありません。"},
        {0, 0, 256, 256, u"青成分が0～255の値でありません。"},
        {255, 255, 255, 255, u""},
        {0, 0, 0, 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.r, c.g, c.b, c.a), c.message) << c.r << "," << c.g << "," << c.b << "," << c.a;
    }
}

TEST(ColorTest, PacksAsARGBBothWays) {
    Color colour;
    colour.setARGB(0x80FF0000u);
    EXPECT_EQ(colour.getRed(), 255);
    EXPECT_EQ(colour.getGreen(), 0);
    EXPECT_EQ(colour.getBlue(), 0);
    EXPECT_EQ(colour.getAlpha(), 128);
    EXPECT_EQ(colour.toARGB(), 0x80FF0000u);
    EXPECT_EQ(Color(1, 2, 3, 4).toARGB(), 0x04010203u);
}

TEST(ColorTest, DefaultsAreTransparentAndOpaqueBlack) {
    EXPECT_EQ(Color().toARGB(), 0u);
    EXPECT_EQ(Color::opaqueBlack().toARGB(), 0xFF000000u);
}

TEST(ColorTest, CopiesAndAssignmentsKeepTheComponents) {
    const Color source(10, 20, 30, 40);
    Color copy(source);
    Color assigned;
    assigned = source;
    EXPECT_EQ(copy.toARGB(), source.toARGB());
    EXPECT_EQ(assigned.toARGB(), source.toARGB());
    // The reference makes this an assignment to itself, which must leave 10, 20, 30, 40 in place.
    Color& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.toARGB(), source.toARGB());
}

} // namespace
} // namespace zolt::dxt
