/*
 * Keeps colour components within 0..255 and converts them to and from one 32-bit ARGB value.
 * Construction, copying and assignment all run the same range check, while unpacking needs none.
 */
#include "graphics/draw/color.h"

#include "foundation/exceptions.h"

namespace zolt::dxt {
namespace {

void checkComponent(int value, const char16_t* message) {
    // Compared unsigned, so that a negative value is out of range as well.
    if (static_cast<unsigned>(value) > 255u) {
        throw excp::IllegalArgumentException(message);
    }
}

void checkComponents(int r, int g, int b, int a) {
    checkComponent(r, u"赤成分が0～255の値でありません。");
    checkComponent(g, u"緑成分が0～255の値でありません。");
    checkComponent(b, u"青成分が0～255の値でありません。");
    checkComponent(a, u"α成分が0～255の値でありません。");
}

} // namespace

Color::Color(int r, int g, int b, int a) : r_(r), g_(g), b_(b), a_(a) {
    checkComponents(r, g, b, a);
}

Color::Color(const Color& other) : Color(other.r_, other.g_, other.b_, other.a_) {}

Color& Color::operator=(const Color& other) {
    if (this != &other) {
        // Checked before the first write, so a throw leaves this colour unchanged.
        checkComponents(other.r_, other.g_, other.b_, other.a_);
        r_ = other.r_;
        g_ = other.g_;
        b_ = other.b_;
        a_ = other.a_;
    }
    return *this;
}

std::uint32_t Color::toARGB() const {
    // Each component is made unsigned before shifting, since 255 << 24 does not fit a signed int.
    // (255, 128, 0, 255) packs to 0xFFFF8000.
    return static_cast<std::uint32_t>(a_) << 24 | static_cast<std::uint32_t>(r_) << 16 |
           static_cast<std::uint32_t>(g_) << 8 | static_cast<std::uint32_t>(b_);
}

void Color::setARGB(std::uint32_t argb) {
    r_ = static_cast<int>(argb >> 16 & 0xFF);
    g_ = static_cast<int>(argb >> 8 & 0xFF);
    b_ = static_cast<int>(argb & 0xFF);
    // The shift leaves just the top eight bits, so no mask is needed.
    a_ = static_cast<int>(argb >> 24);
}

} // namespace zolt::dxt
