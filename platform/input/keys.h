// DirectInput key codes: the index of each key in the 256-byte keyboard state.
#pragma once

#include <cstdint>

namespace platform::input {

using KeyCode = std::uint8_t;

// Code 0 belongs to no key, which lets keyCodeOf return 0 for a key without a mapping.
inline constexpr KeyCode DIK_ESCAPE = 0x01;
// The digits follow the keyboard row, so 1 to 9 are the digit plus one (DIK_5 is 0x06), while 0
// comes after 9 as 0x0B.
inline constexpr KeyCode DIK_1 = 0x02;
inline constexpr KeyCode DIK_2 = 0x03;
inline constexpr KeyCode DIK_3 = 0x04;
inline constexpr KeyCode DIK_4 = 0x05;
inline constexpr KeyCode DIK_5 = 0x06;
inline constexpr KeyCode DIK_6 = 0x07;
inline constexpr KeyCode DIK_7 = 0x08;
inline constexpr KeyCode DIK_8 = 0x09;
inline constexpr KeyCode DIK_9 = 0x0A;
inline constexpr KeyCode DIK_0 = 0x0B;
inline constexpr KeyCode DIK_MINUS = 0x0C;
inline constexpr KeyCode DIK_EQUALS = 0x0D;
// The Backspace key.
inline constexpr KeyCode DIK_BACK = 0x0E;
inline constexpr KeyCode DIK_TAB = 0x0F;
// Letters are numbered by their place on a US keyboard, row by row, not by alphabet: Q is 0x10 but
// A is 0x1E. A code cannot be computed from a character.
inline constexpr KeyCode DIK_Q = 0x10;
inline constexpr KeyCode DIK_W = 0x11;
inline constexpr KeyCode DIK_E = 0x12;
inline constexpr KeyCode DIK_R = 0x13;
inline constexpr KeyCode DIK_T = 0x14;
inline constexpr KeyCode DIK_Y = 0x15;
inline constexpr KeyCode DIK_U = 0x16;
inline constexpr KeyCode DIK_I = 0x17;
inline constexpr KeyCode DIK_O = 0x18;
inline constexpr KeyCode DIK_P = 0x19;
inline constexpr KeyCode DIK_LBRACKET = 0x1A;
inline constexpr KeyCode DIK_RBRACKET = 0x1B;
// The main Enter key; the keypad's has its own code, DIK_NUMPADENTER.
inline constexpr KeyCode DIK_RETURN = 0x1C;
inline constexpr KeyCode DIK_LCONTROL = 0x1D;
inline constexpr KeyCode DIK_A = 0x1E;
inline constexpr KeyCode DIK_S = 0x1F;
inline constexpr KeyCode DIK_D = 0x20;
inline constexpr KeyCode DIK_F = 0x21;
inline constexpr KeyCode DIK_G = 0x22;
inline constexpr KeyCode DIK_H = 0x23;
inline constexpr KeyCode DIK_J = 0x24;
inline constexpr KeyCode DIK_K = 0x25;
inline constexpr KeyCode DIK_L = 0x26;
inline constexpr KeyCode DIK_SEMICOLON = 0x27;
inline constexpr KeyCode DIK_APOSTROPHE = 0x28;
// The backquote key, left of 1 on a US keyboard.
inline constexpr KeyCode DIK_GRAVE = 0x29;
inline constexpr KeyCode DIK_LSHIFT = 0x2A;
inline constexpr KeyCode DIK_BACKSLASH = 0x2B;
inline constexpr KeyCode DIK_Z = 0x2C;
inline constexpr KeyCode DIK_X = 0x2D;
inline constexpr KeyCode DIK_C = 0x2E;
inline constexpr KeyCode DIK_V = 0x2F;
inline constexpr KeyCode DIK_B = 0x30;
inline constexpr KeyCode DIK_N = 0x31;
inline constexpr KeyCode DIK_M = 0x32;
inline constexpr KeyCode DIK_COMMA = 0x33;
inline constexpr KeyCode DIK_PERIOD = 0x34;
inline constexpr KeyCode DIK_SLASH = 0x35;
inline constexpr KeyCode DIK_RSHIFT = 0x36;
// The keypad's asterisk.
inline constexpr KeyCode DIK_MULTIPLY = 0x37;
// MENU is the Windows name for Alt, so this is left Alt and DIK_RMENU right Alt.
inline constexpr KeyCode DIK_LMENU = 0x38;
inline constexpr KeyCode DIK_SPACE = 0x39;
// Caps Lock.
inline constexpr KeyCode DIK_CAPITAL = 0x3A;
// F1 to F10 are consecutive, 0x3A plus the number, but F11 and F12 are not: they sit at 0x57 and
// 0x58.
inline constexpr KeyCode DIK_F1 = 0x3B;
inline constexpr KeyCode DIK_F2 = 0x3C;
inline constexpr KeyCode DIK_F3 = 0x3D;
inline constexpr KeyCode DIK_F4 = 0x3E;
inline constexpr KeyCode DIK_F5 = 0x3F;
inline constexpr KeyCode DIK_F6 = 0x40;
inline constexpr KeyCode DIK_F7 = 0x41;
inline constexpr KeyCode DIK_F8 = 0x42;
inline constexpr KeyCode DIK_F9 = 0x43;
inline constexpr KeyCode DIK_F10 = 0x44;
inline constexpr KeyCode DIK_NUMLOCK = 0x45;
inline constexpr KeyCode DIK_SCROLL = 0x46;
// The keypad is numbered from its top row down, with minus and plus closing the first two rows, so
// digits do not rise with their codes: 7 is 0x47, 1 is 0x4F and 0 is 0x52.
inline constexpr KeyCode DIK_NUMPAD7 = 0x47;
inline constexpr KeyCode DIK_NUMPAD8 = 0x48;
inline constexpr KeyCode DIK_NUMPAD9 = 0x49;
inline constexpr KeyCode DIK_SUBTRACT = 0x4A;
inline constexpr KeyCode DIK_NUMPAD4 = 0x4B;
inline constexpr KeyCode DIK_NUMPAD5 = 0x4C;
inline constexpr KeyCode DIK_NUMPAD6 = 0x4D;
inline constexpr KeyCode DIK_ADD = 0x4E;
inline constexpr KeyCode DIK_NUMPAD1 = 0x4F;
inline constexpr KeyCode DIK_NUMPAD2 = 0x50;
inline constexpr KeyCode DIK_NUMPAD3 = 0x51;
inline constexpr KeyCode DIK_NUMPAD0 = 0x52;
inline constexpr KeyCode DIK_DECIMAL = 0x53;
inline constexpr KeyCode DIK_F11 = 0x57;
inline constexpr KeyCode DIK_F12 = 0x58;
// From here on the codes have the high bit set. Many are the code of a related key plus 0x80:
// keypad Enter is 0x1C + 0x80 = 0x9C, right Control 0x1D + 0x80 = 0x9D. They exceed 127, so an
// index must stay unsigned.
inline constexpr KeyCode DIK_NUMPADENTER = 0x9C;
inline constexpr KeyCode DIK_RCONTROL = 0x9D;
inline constexpr KeyCode DIK_DIVIDE = 0xB5;
inline constexpr KeyCode DIK_RMENU = 0xB8;
inline constexpr KeyCode DIK_PAUSE = 0xC5;
// The navigation keys are the keypad keys of the same function plus 0x80: Home is 0x47 + 0x80 =
// 0xC7. The gaps at 0xCA, 0xCC and 0xCE fall where the keypad has minus, 5 and plus.
inline constexpr KeyCode DIK_HOME = 0xC7;
inline constexpr KeyCode DIK_UP = 0xC8;
// Page Up; DIK_NEXT is Page Down.
inline constexpr KeyCode DIK_PRIOR = 0xC9;
inline constexpr KeyCode DIK_LEFT = 0xCB;
inline constexpr KeyCode DIK_RIGHT = 0xCD;
inline constexpr KeyCode DIK_END = 0xCF;
inline constexpr KeyCode DIK_DOWN = 0xD0;
inline constexpr KeyCode DIK_NEXT = 0xD1;
inline constexpr KeyCode DIK_INSERT = 0xD2;
inline constexpr KeyCode DIK_DELETE = 0xD3;
inline constexpr KeyCode DIK_LWIN = 0xDB;
inline constexpr KeyCode DIK_RWIN = 0xDC;
// The application key, which opens a context menu.
inline constexpr KeyCode DIK_APPS = 0xDD;

// The high bit of a key's or button's state byte is set while it is held.
inline constexpr std::uint8_t KEY_HELD = 0x80;

} // namespace platform::input
