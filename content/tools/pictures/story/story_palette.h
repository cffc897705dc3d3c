// Colours of the story's people and places, chosen to sit with the game's palette (palette.h).
#pragma once

#include "content/tools/pictures/palette.h"

namespace vesk::content::pictures::story_palette {

// Where a name comes in light, plain and dark or shade forms, red, green and blue all fall from
// one to the next, as skin's red goes FF, F6, D9. Keep that order when changing a value, or
// shading built from the set turns inside out.
inline constexpr Colour skinLight = hex(0xFFE9D8);
inline constexpr Colour skin = hex(0xF6CDB0);
inline constexpr Colour skinShade = hex(0xD99C82);
inline constexpr Colour blush = hex(0xF07C84);
inline constexpr Colour mouth = hex(0x9C3442);
inline constexpr Colour eyeWhite = hex(0xFBFAFF);

inline constexpr Colour chestnutLight = hex(0xC9794A);
inline constexpr Colour chestnut = hex(0x8A4128);
inline constexpr Colour chestnutDark = hex(0x4A1E1A);
inline constexpr Colour silverLight = hex(0xF1EEF4);
inline constexpr Colour silver = hex(0xBDB7C8);
inline constexpr Colour silverDark = hex(0x7A7288);
inline constexpr Colour inkLight = hex(0x5C6C9A);
inline constexpr Colour ink = hex(0x2C3458);
inline constexpr Colour inkDark = hex(0x161A30);

inline constexpr Colour amber = hex(0xE8A23C);
inline constexpr Colour plumLight = hex(0xA77BB4);
inline constexpr Colour plum = hex(0x6E4680);
inline constexpr Colour plumDark = hex(0x3A2248);
inline constexpr Colour linenLight = hex(0xF4F0E4);
inline constexpr Colour linen = hex(0xD6D0BE);
inline constexpr Colour linenDark = hex(0x9A927E);
inline constexpr Colour scarf = hex(0xC8414A);
inline constexpr Colour scarfDark = hex(0x7E1E2C);

// The tree trunk in scenery.cpp runs woodDark, wood, woodDark from side to side, so these two need
// enough contrast for the bark to look round.
inline constexpr Colour woodLight = hex(0xB27A4C);
inline constexpr Colour wood = hex(0x7A4A2C);
inline constexpr Colour woodDark = hex(0x3E2216);
inline constexpr Colour lamp = hex(0xFFD98A);
// The dusk and dawn sets follow the top, middle, low order of Sky. In both, red and green rise
// towards the horizon, so the sky is brightest at the bottom.
inline constexpr Colour duskTop = hex(0x2B2050);
inline constexpr Colour duskMiddle = hex(0x8A4A78);
inline constexpr Colour duskLow = hex(0xF08A5A);
inline constexpr Colour dawnTop = hex(0x5E86C8);
inline constexpr Colour dawnMiddle = hex(0xF2B8A0);
inline constexpr Colour dawnLow = hex(0xFFE6A8);

} // namespace vesk::content::pictures::story_palette
