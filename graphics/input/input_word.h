// The input word: the directions and ten buttons of the current input device as bits of an int, and
// the small tests the framework applies to such values.
#pragma once

namespace zolt::dxt::event {

inline constexpr int INPUT_UP = 0x1;
inline constexpr int INPUT_DOWN = 0x2;
inline constexpr int INPUT_LEFT = 0x4;
inline constexpr int INPUT_RIGHT = 0x8;
inline constexpr int INPUT_BUTTON1 = 0x10;
inline constexpr int INPUT_BUTTON2 = 0x20;
inline constexpr int INPUT_BUTTON3 = 0x40;
inline constexpr int INPUT_BUTTON4 = 0x80;
inline constexpr int INPUT_BUTTON5 = 0x100;
inline constexpr int INPUT_BUTTON6 = 0x200;
inline constexpr int INPUT_BUTTON7 = 0x400;
inline constexpr int INPUT_BUTTON8 = 0x800;
inline constexpr int INPUT_BUTTON9 = 0x1000;
inline constexpr int INPUT_BUTTON10 = 0x2000;

// The four directions and ten buttons: the bits 1 << 0 to 1 << 13.
inline constexpr int INPUT_BIT_COUNT = 14;
inline constexpr int BUTTON_COUNT = 10;

// The bit of button n (1 to 10).
constexpr int buttonBit(int n) {
    return INPUT_BUTTON1 << (n - 1);
}

// The four direction bits of the word, also written to the debugger output.
int getDirectionBits(int word);
// True exactly for INPUT_UP, INPUT_DOWN, INPUT_LEFT and INPUT_RIGHT.
bool isDirection(int value);
// True when exactly one bit is set.
bool isSingleBit(int value);
// False for 0, -1 and the four direction bits, true for every other value.
bool isButtonBit(int value);

} // namespace zolt::dxt::event
