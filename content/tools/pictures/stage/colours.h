// The action stage's own tones, mixed to sit with the game's palette: skin, hair, cloth and the
// creatures' colours.
#pragma once

#include "content/tools/pictures/palette.h"

namespace vesk::content::pictures::tone {

// hex() splits the number into red, green and blue and scales each to 0..1 at compile time: 255,
// 230, 208 here become 1.0, about 0.90 and about 0.82.
inline constexpr Colour skinLight = hex(0xFFE6D0);
inline constexpr Colour skin = hex(0xF4C9A6);
inline constexpr Colour skinDark = hex(0xC98F6E);
inline constexpr Colour hairLight = hex(0xB4505E);
inline constexpr Colour hair = hex(0x7A2E3A);
inline constexpr Colour hairDark = hex(0x45172A);
inline constexpr Colour bootLight = hex(0x8A5E44);
inline constexpr Colour boot = hex(0x5A3A2A);
inline constexpr Colour scarf = hex(0xD8434B);
inline constexpr Colour scarfLight = hex(0xF27C72);
// An off-white of 241, 236, 224, which leaves room for the full white of hurt to stand out against
// it.
inline constexpr Colour cloth = hex(0xF1ECE0);
inline constexpr Colour jellyLight = hex(0xC8F2FF);
inline constexpr Colour jelly = hex(0x5FB8E6);
inline constexpr Colour jellyDark = hex(0x2A5A9A);
inline constexpr Colour beeYellow = hex(0xFFD23E);
// A little lighter and warmer than palette::outline, 42, 30, 26 against 26, 16, 36, so dark areas
// don't quite merge with an outline around them.
inline constexpr Colour beeDark = hex(0x2A1E1A);
inline constexpr Colour wing = hex(0xE6F4FF);
inline constexpr Colour snakeLight = hex(0xC9D86A);
inline constexpr Colour snake = hex(0x7F9A34);
inline constexpr Colour snakeDark = hex(0x3F5220);
inline constexpr Colour belly = hex(0xF0E2A8);
inline constexpr Colour shellLight = hex(0xE38A5A);
inline constexpr Colour shell = hex(0xA8452E);
inline constexpr Colour shellDark = hex(0x5A1E1A);
inline constexpr Colour hurt = hex(0xFFFFFF);
inline constexpr Colour spirit = hex(0xB07CF0);
inline constexpr Colour spiritDark = hex(0x4A2A8A);
inline constexpr Colour cherry = hex(0xE03A4A);
inline constexpr Colour cherryDark = hex(0x7A1020);
// Near jellyLight but stronger: red is 159 against 200, with blue at 255 in both.
inline constexpr Colour power = hex(0x9FE8FF);

} // namespace vesk::content::pictures::tone
