// The one palette and line weight that every picture of the game is drawn with.
#pragma once

namespace vesk::content::pictures {

struct Colour {
    double r;
    double g;
    double b;
};

constexpr Colour hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

namespace palette {
inline constexpr Colour outline = hex(0x1A1024);
inline constexpr Colour nightTop = hex(0x070B1E);
inline constexpr Colour nightBottom = hex(0x1C1236);
inline constexpr Colour mist = hex(0x8FA4D6);
inline constexpr Colour moon = hex(0xFFF4D2);
inline constexpr Colour goldLight = hex(0xFFF2BE);
inline constexpr Colour gold = hex(0xE2B04E);
inline constexpr Colour goldDark = hex(0x8A5418);
inline constexpr Colour leafLight = hex(0xB6EC7A);
inline constexpr Colour leaf = hex(0x4FA64A);
inline constexpr Colour leafDark = hex(0x1F5A34);
inline constexpr Colour steelLight = hex(0xF4F8FF);
inline constexpr Colour steel = hex(0xA9B6CC);
inline constexpr Colour steelDark = hex(0x56627A);
inline constexpr Colour grip = hex(0x5A2E36);
inline constexpr Colour forestFar = hex(0x1B2346);
inline constexpr Colour forestNear = hex(0x0A0E1E);
inline constexpr Colour paleText = hex(0xDCE4F6);
} // namespace palette

// Outline width at the game's 800 x 600 scale; small pictures scale it down with themselves.
inline constexpr double lineWeight = 3.0;

} // namespace vesk::content::pictures
