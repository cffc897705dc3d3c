// The loss of the X display (a crashed or ended X server, a dropped remote display, a logout) ends the
// process at once, from whichever thread notices it, without running exit handlers: they would
// destroy windows and renderers through the dead connection and wait for ever on Xlib's locks.
#pragma once

namespace platform::window::sdl {

// Makes Xlib's fatal I/O error end the process with exit code 1 (nothing else is written or saved).
// Does nothing without X11 support; safe to call again, from any thread.
void endProcessOnDisplayLoss();

} // namespace platform::window::sdl
