// Whether a window manager looks after the windows of an SDL window's display. Without one nothing
// gives a window the screen's size when it asks for full screen, whatever SDL records for it.
#pragma once

#include <SDL.h>

namespace platform::window::sdl {

// True where the video driver is not X11 (its full screen is SDL's own), and on an X display whose
// root window names a running window manager (_NET_SUPPORTING_WM_CHECK).
bool windowManagerRuns(SDL_Window* window);

} // namespace platform::window::sdl
