// The locale of SDL's message boxes. Under X11 a box sets the locale that the environment names
// (LC_ALL, then each category's own variable, then LANG) and draws its text in that locale's character
// set: under C, or a locale that is not installed, every Japanese character is left out of the box.
#pragma once

namespace platform::window::sdl {

// When the environment names no installed UTF-8 locale, makes it name C.UTF-8 for every category
// (the program formats nothing by locale, so only the character set changes). Changes the
// environment: call it before any other thread starts.
void selectUtf8Locale();

} // namespace platform::window::sdl
