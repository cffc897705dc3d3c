// The processes in which SDL shows its message boxes under X11 (it forks one for each box). Each such
// child ends with the thread that opened the box, so a killed program leaves no box on the screen,
// and every open box can be ended from a signal handler.
#pragma once

namespace platform::window::sdl {

// Marks what the calling thread forks during its lifetime as a box child. The first scope makes
// endBoxChildren a hook of the end signals; a later scope, while no end was asked for, lets children
// start again after an earlier end.
class BoxChildScope {
public:
    BoxChildScope();
    ~BoxChildScope();
    BoxChildScope(const BoxChildScope&) = delete;
    BoxChildScope& operator=(const BoxChildScope&) = delete;

private:
    int slot_;
};

// Ends every open box child, and any box child that is still starting (async-signal-safe). The box
// then answers as a box that could not be shown.
void endBoxChildren();

} // namespace platform::window::sdl
