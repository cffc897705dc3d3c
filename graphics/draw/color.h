// Color: a red, green, blue and alpha colour with components checked to 0..255, packed as ARGB.
#pragma once

#include <cstdint>

namespace zolt::dxt {

class Color {
public:
    // Transparent black (0, 0, 0, 0).
    Color() = default;
    // Raises IllegalArgumentException naming the first component (r, g, b, a) outside 0..255.
    Color(int r, int g, int b, int a);
    Color(const Color& other);
    Color& operator=(const Color& other);
    ~Color() {}

    // (0, 0, 0, 255).
    static Color opaqueBlack() { return Color(0, 0, 0, 255); }

    int getRed() const { return r_; }
    int getGreen() const { return g_; }
    int getBlue() const { return b_; }
    int getAlpha() const { return a_; }

    // a << 24 | r << 16 | g << 8 | b.
    std::uint32_t toARGB() const;
    void setARGB(std::uint32_t argb);

private:
    int r_ = 0;
    int g_ = 0;
    int b_ = 0;
    int a_ = 0;
};

} // namespace zolt::dxt
